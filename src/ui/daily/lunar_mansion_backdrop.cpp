/*
 * Paints the lunar mansion's picture for a date, with a veil over it and a small label of vertical
 * text. Loading has two steps, first the day's record and then its picture file, and each repaints
 * when it arrives, so the label can appear before the picture. Both answers are checked against
 * the current date, since setDate may have moved on. pictureFor keeps the decoded image, its dark
 * variant and one scaled pixmap, so that a repaint at the same size and theme does no image work.
 */
#include "ui/daily/lunar_mansion_backdrop.h"

#include "app/theme/app_theme.h"
#include "ui/charts/common/chart_text.h"
#include "ui/daily/daily_sky_service.h"
#include "ui/daily/mansion_backdrop_drawing.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

#include <QStringList>

#include <algorithm>

namespace {

constexpr qreal kLabelInset = 15;
constexpr qreal kLabelPadding = 8;
constexpr qreal kLabelRadius = 7;
constexpr qreal kColumnGap = 6;

// Splits by code point, so a character stored as a surrogate pair stays whole.
QStringList charactersOf(const QString &text)
{
    QStringList characters;
    for (const char32_t codePoint : text.toUcs4())
        characters << QString::fromUcs4(&codePoint, 1);
    return characters;
}

// Text written downwards, one character under the other.
struct VerticalText
{
    QStringList characters;
    ChartFont font;
    qreal lineHeight;
    qreal letterSpacing;

    qreal width() const
    {
        qreal widest = 0;
        for (const QString &character : characters)
            widest = std::max(widest, lineSize(character, font).width());
        // The spacing is added once, because each line holds a single character.
        return widest + letterSpacing;
    }
    qreal height() const { return lineHeight * characters.size(); }

    // Each character centred in the column.
    void draw(QPainter &painter, QPointF topLeft, qreal columnWidth, const QColor &colour) const
    {
        for (qsizetype i = 0; i < characters.size(); ++i) {
            const QRectF line(topLeft.x(), topLeft.y() + i * lineHeight, columnWidth, lineHeight);
            drawFittedText(painter, line, characters[i], font, colour, Qt::AlignCenter);
        }
    }
};

// Sets the opacity outright, whereas daily::faded multiplies the one the colour already has.
QColor faded(QColor colour, qreal alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

QString fileKey(const QString &file)
{
    const QFileInfo info(file);
    if (!info.exists())
        return {};
    // Modification time and size stand in for the content, so a replaced file gets a new key if
    // either differs. A missing file gives an empty key.
    return QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char('-') + QString::number(info.size());
}

}  // namespace

LunarMansionBackdrop::LunarMansionBackdrop(DailySkyService &service, const QString &date, QWidget *parent)
    : QWidget(parent), service_(service), date_(date)
{
    setObjectName(QStringLiteral("LunarMansionBackdrop"));
    // Qt no longer clears the background for this widget, so paintEvent has to cover the whole
    // rectangle itself, which it does first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&service_, &DailySkyService::mansionImageReplaced, this, [this](const QString &file) {
        if (pictureFile_ == file) {
            // Resetting the picture empties its key. pictureFor compares with a text that starts
            // with "xingxiu-", so the next paint decodes the file again even though pictureKey_ is
            // unchanged.
            picture_ = {};
            scaledFor_.clear();
            update();
        }
    });
    loadLunarMansion();
}

void LunarMansionBackdrop::setDate(const QString &date)
{
    if (date == date_)
        return;
    date_ = date;
    // Dropped before the new request, so the old day's label and picture are not shown while the
    // new one loads.
    dayInfo_.reset();
    pictureFile_.reset();
    pictureKey_.clear();
    update();
    loadLunarMansion();
}

void LunarMansionBackdrop::loadLunarMansion()
{
    const QString date = date_;
    service_.getLunarMansionDay(date, this, [this, date](std::optional<LunarMansionDay> day) {
        // An answer for an earlier date is dropped without emitting loaded; the load started by
        // setDate reports for itself.
        if (date != date_)
            return;
        dayInfo_ = day;
        update();
        if (!day || day->name.isEmpty()) {
            emit loaded();
            return;
        }
        service_.ensureMansionImage(day->name, this, [this, date](std::optional<QString> file) {
            // Checked a second time because the date can also change while the picture is being
            // fetched.
            if (date != date_)
                return;
            pictureFile_ = file;
            // Worked out once per load, which spares paintEvent from asking the file system.
            pictureKey_ = file ? fileKey(*file) : QString();
            update();
            emit loaded();
        });
    });
}

// Must be called only with pictureFile_ set, as it is dereferenced here. The decoded image depends
// on the file alone; the scaled pixmap also depends on theme and size, so a resize scales again
// without decoding.
const QPixmap &LunarMansionBackdrop::pictureFor(bool dark, QSize box)
{
    // The key names the file's content: a replaced file decodes afresh.
    const QString identity = QStringLiteral("xingxiu-") + pictureKey_;
    if (picture_.key != identity) {
        picture_ = Picture{identity, QImage(*pictureFile_), QImage()};
        scaledFor_.clear();
    }
    const QString wanted = QStringLiteral("%1 %2 %3x%4").arg(identity).arg(dark).arg(box.width()).arg(box.height());
    if (scaledFor_ != wanted) {
        scaledFor_ = wanted;
        // Emptied first, so a file that cannot be decoded gives a null pixmap, which paintEvent
        // skips. scaledFor_ is already set, so the attempt is not repeated at each paint.
        scaled_ = QPixmap();
        if (!picture_.image.isNull()) {
            // The dark variant is made at the first dark paint and kept for later sizes.
            if (dark && picture_.duotone.isNull())
                picture_.duotone = mansionDuotone(picture_.image);
            const QImage &source = dark ? picture_.duotone : picture_.image;
            scaled_ = QPixmap::fromImage(source.scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
    }
    return scaled_;
}

void LunarMansionBackdrop::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool dark = themeOf(palette()).dark;
    const MansionPalette colours = mansionPalette(dark);
    const QRectF card = rect();
    painter.fillRect(card, colours.background);
    if (card.width() <= 0 || card.height() <= 0)
        return;
    painter.setClipRect(card);

    if (pictureFile_) {
        const QRectF box = mansionPictureBox(card.size());
        const qreal ratio = devicePixelRatioF();
        // Scaled in device pixels: a box of 300 by 400 at ratio 2 gets a pixmap of 600 by 800,
        // drawn back into the logical box without losing sharpness.
        const QPixmap &picture = pictureFor(dark, (box.size() * ratio).toSize());
        if (!picture.isNull())
            painter.drawPixmap(box, picture, QRectF(picture.rect()));
    }

    QLinearGradient veil(0, 0, 0, card.height());
    // Pairs of height fraction and opacity. On a card 1000 high the veil falls from 0.72 at the
    // top to 0.02 at 260, stays there until 820 and rises to 0.45 at the bottom, leaving the
    // middle of the picture almost untouched.
    const std::pair<qreal, qreal> stops[] = {{0.0, 0.72}, {0.11, 0.28}, {0.26, 0.02}, {0.82, 0.02}, {1.0, 0.45}};
    for (const auto &[at, alpha] : stops)
        veil.setColorAt(at, faded(colours.background, alpha));
    painter.fillRect(card, veil);

    // On a card 500 high the band covers the last 80 pixels, from clear at 420 to the full
    // background colour at 500, so the picture has no hard lower edge.
    const qreal bandHeight = card.height() * 0.16;
    QLinearGradient band(0, card.height() - bandHeight, 0, card.height());
    band.setColorAt(0, faded(colours.background, 0));
    band.setColorAt(1, colours.background);
    painter.fillRect(QRectF(0, card.height() - bandHeight, card.width(), bandHeight), band);

    // Drawn last, so that neither the veil nor the band dims the label.
    if (dayInfo_ && !dayInfo_->name.isEmpty())
        paintLabel(painter, dark);
}

void LunarMansionBackdrop::paintLabel(QPainter &painter, bool dark)
{
    const AppTheme theme = themeFor(dark);
    const MansionPalette colours = mansionPalette(dark);
    const VerticalText caption{charactersOf(QStringLiteral("值日星宿")), chartFont(theme, 10.5, QFont::Normal),
                               10.5 * 1.3, 0};
    const VerticalText name{charactersOf(dayInfo_->name), chartFont(theme, 15, QFont::Bold), 15 * 1.35, 1};
    const qreal captionWidth = caption.width();
    const qreal nameWidth = name.width();
    const qreal contentHeight = std::max(caption.height(), name.height());
    // The box is sized from the measured columns, so it widens with the font and grows taller when
    // the name has more lines than the caption.
    const QRectF box(kLabelInset, kLabelInset, captionWidth + kColumnGap + nameWidth + 2 * kLabelPadding,
                     contentHeight + 2 * kLabelPadding);

    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kLabelRadius, kLabelRadius);
    painter.fillPath(outline, colours.labelBox);
    painter.setPen(QPen(colours.labelBorder, 1));
    painter.drawPath(outline);

    // Side by side, each column centred on the box's middle line.
    const qreal top = box.top() + kLabelPadding;
    const qreal left = box.left() + kLabelPadding;
    // The shorter column is moved down by half the difference. The four caption characters take 4
    // × 13.65 = 54.6; a name of one character takes 20.25 and starts 17.175 lower.
    caption.draw(painter, QPointF(left, top + (contentHeight - caption.height()) / 2), captionWidth, colours.caption);
    name.draw(painter, QPointF(left + captionWidth + kColumnGap, top + (contentHeight - name.height()) / 2), nameWidth,
              colours.name);
}
