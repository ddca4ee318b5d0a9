/*
 * Shows the day's sky report and rebuilds its widgets whenever the holder signals a change. The
 * constructor lays down the title bar and an empty body layout; refresh() then empties that layout
 * and puts one widget in it, chosen by the holder's state. For a loaded report reportBody() stacks
 * the cards in a scrolling column and leaves out the optional sections that have no data. Colours
 * are passed around as ColourRole functions of a theme rather than as fixed values, so a widget
 * can work out its colour at paint time from its current palette.
 */
#include "ui/daily/sky_report_page.h"

#include "app/texts/localization_scope.h"
#include "app/theme/app_theme.h"
#include "services/auth/auth_provider.h"
#include "ui/charts/common/chart_label.h"
#include "ui/charts/common/chart_lines.h"
#include "ui/daily/daily_colours.h"
#include "ui/daily/daily_widgets.h"
#include "ui/daily/mingong_impact_selector.h"
#include "ui/daily/sky_report_holder.h"
#include "ui/daily/sky_report_texts.h"
#include "ui/widgets/button_style.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/live_theme.h"
#include "ui/widgets/material_icons.h"
#include "ui/widgets/page_stack.h"
#include "ui/widgets/page_title_bar.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

using namespace daily;

namespace {

// Refers to the theme's member instead of a colour, so the result stays valid when the theme
// changes.
ColourRole secondAccent()
{
    return role(&AppTheme::secondary);
}

ColourRole warning()
{
    return role(&AppTheme::warning);
}

// A bordered section: an icon and a semi-bold title in the section's colour,
// then, 10 below, its content.
TintedCard *section(char32_t icon, const QString &title, ColourRole colour, QWidget *parent)
{
    auto *card = sectionCard(parent);
    // Has to stay a QVBoxLayout: starStatusSection() casts card->layout() back to that type
    // without checking.
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);
    layout->addWidget(headerRow(icon, title, std::move(colour), QFont::DemiBold, card));
    return card;
}

// The section for a single block of text. The body lands under the header because section() has
// already put the header row into the card's layout.
TintedCard *textSection(char32_t icon, const QString &title, ColourRole colour, const QString &body,
                        QWidget *parent)
{
    TintedCard *card = section(icon, title, std::move(colour), parent);
    card->layout()->addWidget(text(body, {14, QFont::Normal, bodyText(), 1.7}, card));
    return card;
}

// The left column of a key-hour entry: a dot in the entry's colour and a
// line under it to the entry's end.
class TimelineRail : public QWidget
{
public:
    TimelineRail(ColourRole colour, QWidget *parent) : QWidget(parent), colour_(std::move(colour))
    {
        // As wide as the dot drawn in paintEvent(). The expanding height below lets the rail grow
        // with the text column beside it, which is what gives the line its length.
        setFixedWidth(10);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppTheme theme = themeOf(palette());
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour_(theme));
        painter.drawEllipse(QRectF(0, 4, 10, 10));
        // The dot covers y 4 to 14, so the line starts 2 below it, at the dot's centre x of 5. In
        // an entry 60 high it runs from 16 to 60.
        drawRule(painter, QLineF(5, 16, 5, height()), withAlpha(theme.lineVariant(), 0.5), 2);
    }

private:
    ColourRole colour_;
};

// One advice entry as a paragraph: the item in semi-bold, then the reason,
// both plain text.
class AdviceParagraph : public QWidget
{
public:
    // Both runs go in through insertText(), which takes no markup, so a "<" in the report shows as
    // typed. The formats carry a font but no colour; paintEvent() supplies that.
    AdviceParagraph(const QString &item, const QString &rest, QWidget *parent) : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        QTextCursor cursor(&document_);
        QTextBlockFormat block;
        block.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
        // Set before any text goes in: a line break inside the text opens a new block, and that
        // block takes over this line height.
        cursor.setBlockFormat(block);
        QTextCharFormat format;
        QFont bold = font();
        bold.setPixelSize(14);
        bold.setWeight(QFont::DemiBold);
        format.setFont(bold);
        cursor.insertText(item, format);
        // The same font object serves the second run with its weight changed, so family and size
        // match in both.
        bold.setWeight(QFont::Normal);
        format.setFont(bold);
        cursor.insertText(rest, format);
        // The default margin of a QTextDocument would indent the paragraph against its icon and
        // add to the height reported to the layout.
        document_.setDocumentMargin(0);
        text_ = item + rest;
    }

    const QString &text() const { return text_; }
    // The size policy set in the constructor carries no height-for-width flag, so without this
    // override layouts would not ask heightForWidth() and wrapped lines could be cut off.
    bool hasHeightForWidth() const override { return true; }
    // Wraps the document at the offered width and measures it. The height is rounded up, 41.3 to
    // 42 for example, so the last line keeps its lowest pixels.
    int heightForWidth(int width) const override
    {
        document_.setTextWidth(width);
        return int(std::ceil(document_.size().height()));
    }
    // Measures at the current width, or wraps at 200 when the widget has no width.
    QSize sizeHint() const override { return QSize(200, heightForWidth(width() > 0 ? width() : 200)); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // A layout may have asked heightForWidth() about another width since the last paint, and
        // that call leaves the document wrapped at the width it tried.
        document_.setTextWidth(width());
        QAbstractTextDocumentLayout::PaintContext context;
        // Text without a colour of its own is drawn in the palette's Text colour. Taking it from
        // the theme here lets a theme change show at the next repaint, without rebuilding the
        // document.
        context.palette.setColor(QPalette::Text, themeOf(palette()).onSurface);
        document_.documentLayout()->draw(&painter, context);
    }

private:
    // Mutable because heightForWidth() is const yet has to wrap the text again in order to measure
    // it.
    mutable QTextDocument document_;
    QString text_;
};

}  // namespace

// The page keeps references to the holder and the auth provider, so both must outlive it.
SkyReportPage::SkyReportPage(SkyReportHolder &holder, AuthProvider &auth, QWidget *parent)
    : QWidget(parent), holder_(holder), auth_(auth)
{
    setObjectName(QStringLiteral("SkyReportPage"));
    // A child widget paints no background by default, and whatever lies beneath the page would
    // show through.
    setAutoFillBackground(true);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addLayout(pageTitleBar(this, textsOf(parent ? parent : this).dailyCelestial()));
    body_ = new QVBoxLayout;
    body_->setContentsMargins(0, 0, 0, 0);
    page->addLayout(body_, 1);
    connect(&holder_, &SkyReportHolder::changed, this, &SkyReportPage::refresh);
    // The signal reports later changes only; this call shows the state the holder is already in.
    refresh();
}

// Replaces the whole body on each change instead of updating it in place, so nothing may keep a
// pointer to a section across calls.
void SkyReportPage::refresh()
{
    while (QLayoutItem *item = body_->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // Deletion waits for the event loop, so the old widget is hidden at once or it would
            // be seen together with its successor. Deferring it also lets a widget finish an event
            // it is still handling.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt() gives up ownership of the item, and deleting an item does not delete the widget
        // it held; that is why the two are released separately.
        delete item;
    }
    const AppLocalizations &texts = textsOf(this);
    // Each case has to set this. A state added to the enum without a case here would reach
    // addWidget() as null.
    QWidget *shown = nullptr;
    switch (holder_.state()) {
    case FortuneState::idle:
        shown = new QWidget(this);
        break;
    case FortuneState::loading: {
        shown = new QWidget(this);
        auto *centre = new QVBoxLayout(shown);
        auto *spinner = new QProgressBar(shown);
        spinner->setObjectName(QStringLiteral("SkyReportLoading"));
        // An empty range turns the bar into a busy indicator that shows no progress value.
        spinner->setRange(0, 0);
        spinner->setTextVisible(false);
        spinner->setFixedSize(160, 4);
        centre->addWidget(spinner, 0, Qt::AlignCenter);
        break;
    }
    case FortuneState::loaded:
        // A loaded state without a report gives an empty page instead of dereferencing nothing.
        shown = holder_.report() ? reportBody(*holder_.report()) : new QWidget(this);
        break;
    case FortuneState::notGenerated:
        shown = notice(material::hourglass, texts.reportGenerating(), texts.reportUpdatedDaily());
        break;
    case FortuneState::error: {
        // A missing message and an empty one are treated alike: both fall back to the general
        // loading-failed text.
        const QString message = holder_.errorMessage().value_or(QString());
        shown = notice(material::remark, message.isEmpty() ? texts.loadingFailed() : message, QString());
        break;
    }
    }
    body_->addWidget(shown, 1);
}

// An icon, a title and an optional line, placed above the middle: the stretches of 1 and 2 split
// 300 spare pixels into 100 above and 200 below. The last parameter must not be called text here,
// since that would hide the text() helper.
QWidget *SkyReportPage::notice(char32_t icon, const QString &title, const QString &body)
{
    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("SkyReportNotice"));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->setSpacing(12);
    layout->addStretch(1);
    layout->addWidget(new GlyphIcon(icon, 64, faded(accent(), 0.5), box), 0, Qt::AlignHCenter);
    auto *heading = text(title, {17, QFont::DemiBold, bodyText()}, box);
    heading->setObjectName(QStringLiteral("noticeTitle"));
    heading->setAlignment(Qt::AlignHCenter);
    layout->addWidget(heading);
    if (!body.isEmpty()) {
        auto *line = text(body, {14, QFont::Normal, mutedText(), 1.5}, box);
        line->setObjectName(QStringLiteral("noticeText"));
        line->setAlignment(Qt::AlignHCenter);
        layout->addWidget(line);
    }
    layout->addStretch(2);
    return box;
}

QWidget *SkyReportPage::reportBody(const SkyReport &report)
{
    const AppLocalizations &texts = textsOf(this);
    QVBoxLayout *column = nullptr;
    // scrollingColumn() sets column as well as returning the scroller, so it has to run before the
    // lambda below copies the pointer. The sections are parented to the widget that column lays
    // out, not to the page.
    QWidget *scroll = scrollingColumn(this, column);
    scroll->setObjectName(QStringLiteral("SkyReportBody"));
    QWidget *body = column->parentWidget();
    // The gap is added after its section, so a section that is left out takes its gap with it.
    const auto add = [column](QWidget *item, int gap) {
        column->addWidget(item);
        column->addSpacing(gap);
    };

    add(headerCard(report, body), 16);
    add(textSection(material::web, texts.celestialOverview(), accent(), report.overview, body), 12);
    add(textSection(material::moon, texts.moonTrajectory(), secondAccent(), report.moonAnalysis, body), 12);
    if (report.specialEvents && !report.specialEvents->isEmpty())
        add(textSection(material::starIcon, texts.specialCelestialEvents(), role(&AppTheme::tertiary),
                        *report.specialEvents, body),
            12);
    if (report.starStatus && !report.starStatus->isEmpty())
        add(starStatusSection(*report.starStatus, body), 12);
    if (!report.mingongImpacts.isEmpty())
        add(new MingongImpactSelector(report.mingongImpacts, texts, body), 12);
    if (report.generalAdvice && !report.generalAdvice->isEmpty())
        add(textSection(material::lightbulb, texts.todaysAdvice(), secondAccent(), *report.generalAdvice, body), 12);
    if (report.dosAndDonts)
        add(dosAndDontsCard(*report.dosAndDonts, body), 12);
    if (!report.keyHours.isEmpty())
        add(keyHoursTimeline(report.keyHours, body), 16);

    auto *ask = new QPushButton(texts.chatAboutTodayHint(), body);
    ask->setObjectName(QStringLiteral("AskAboutTheSkyButton"));
    ask->setIcon(material::icon(material::forum, &AppTheme::onPrimary));
    QFont font = ask->font();
    font.setPixelSize(15);
    buttonStyleOf(*ask, std::nullopt, font, QMargins(24, 14, 24, 14));
    // Captures the page and not the report parameter, which refers to data the holder may have
    // replaced by the time of the click. Report and user are both read afresh, and without a
    // report the click does nothing.
    connect(ask, &QPushButton::clicked, this, [this] {
        if (!holder_.report())
            return;
        closePageWith(this, buildSkyReportPrompt(*holder_.report(), auth_.user(), textsOf(this).unknown()));
    });
    add(ask, 24);
    column->addStretch(1);
    return scroll;
}

QWidget *SkyReportPage::headerCard(const SkyReport &report, QWidget *parent)
{
    auto *card = new TintedCard({accent(), faded(accent(), 0.8), {}, TintedCard::Fade::diagonal, 16,
                                 faded(accent(), 0.3)},
                                parent);
    card->setObjectName(QStringLiteral("SkyReportHeader"));
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(20, 20, 20, 26);
    layout->setSpacing(6);
    // The card is tinted with the accent, so its texts use the theme's onPrimary instead of the
    // usual body colour; the date is the fainter of the two.
    const ColourRole onAccent = [](const AppTheme &t) { return t.onPrimary; };
    layout->addWidget(text(report.date, {13, QFont::Normal, faded(onAccent, 0.85)}, card));
    layout->addWidget(text(report.title, {22, QFont::Bold, onAccent}, card));
    return card;
}

// One row per entry, in the order the status holds them. Keys may be English or Chinese, since
// planetDisplayName() accepts both.
QWidget *SkyReportPage::starStatusSection(const StarStatus &status, QWidget *parent)
{
    TintedCard *card = section(material::wbSunny, textsOf(this).starStatus(), secondAccent(), parent);
    card->setObjectName(QStringLiteral("SkyStarStatus"));
    auto *rows = new QVBoxLayout;
    rows->setSpacing(8);
    for (const auto &[key, state] : status) {
        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        auto *name = chip(planetDisplayName(key), {12, QFont::DemiBold, secondAccent()}, faded(secondAccent(), 0.12),
                          {}, card);
        name->setObjectName(QStringLiteral("PlanetChip"));
        // Keeps the chip beside the first line when the state text wraps.
        row->addWidget(name, 0, Qt::AlignTop);
        row->addWidget(text(state, {14, QFont::Normal, bodyText(), 1.6}, card), 1);
        rows->addLayout(row);
    }
    // QLayout itself has no addLayout(), hence the cast; it relies on section() having given the
    // card a QVBoxLayout.
    static_cast<QVBoxLayout *>(card->layout())->addLayout(rows);
    return card;
}

QWidget *SkyReportPage::dosAndDontsCard(const SkyDosAndDonts &advice, QWidget *parent)
{
    const AppLocalizations &texts = textsOf(this);
    auto *card = sectionCard(parent);
    card->setObjectName(QStringLiteral("SkyDosAndDonts"));
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(16, 16, 16, 16);
    // No automatic spacing: the gaps differ from place to place and are added by hand below.
    layout->setSpacing(0);
    layout->addWidget(headerRow(material::eventList, texts.dosAndDonts(), accent(), QFont::DemiBold, card));
    layout->addSpacing(12);
    // Adds a label and one row per item. Callers skip it for an empty list, so no label stands
    // without entries.
    const auto list = [&](const QString &label, char32_t icon, const ColourRole &colour,
                          const QList<SkyAdviceItem> &items) {
        layout->addWidget(text(label, {14, QFont::DemiBold, colour}, card));
        layout->addSpacing(6);
        for (const SkyAdviceItem &item : items) {
            auto *row = new QHBoxLayout;
            row->setSpacing(8);
            row->addWidget(new GlyphIcon(icon, 16, colour, card), 0, Qt::AlignTop);
            auto *line = new AdviceParagraph(item.item, QStringLiteral(" — ") + item.reason, card);
            line->setObjectName(QStringLiteral("AdviceRow"));
            row->addWidget(line, 1);
            layout->addLayout(row);
            layout->addSpacing(6);
        }
        // Comes on top of the 6 after the last item, which makes 14 before the next label or the
        // divider.
        layout->addSpacing(8);
    };
    if (!advice.doList.isEmpty())
        list(texts.favourable(), material::checkCircle, accent(), advice.doList);
    if (!advice.dontList.isEmpty())
        list(texts.unfavourable(), material::blockCircle, warning(), advice.dontList);
    // The divider belongs to the lucky chips and appears only when there is at least one of them.
    if (advice.luckyColor || advice.luckyDirection) {
        layout->addWidget(divider(card));
        layout->addSpacing(12);
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        const ColourRole neutral = faded([](const AppTheme &t) { return t.raisedSurface; }, 0.7);
        const auto lucky = [&](char32_t icon, const QString &name) {
            auto *box = new TintedCard({neutral, {}, {}, TintedCard::Fade::none, 14}, card);
            box->setObjectName(QStringLiteral("LuckyChip"));
            auto *inner = new QHBoxLayout(box);
            inner->setContentsMargins(10, 5, 12, 5);
            inner->setSpacing(6);
            inner->addWidget(new GlyphIcon(icon, 16, accent(), box));
            auto *label = text(name, {13, QFont::Medium, bodyText()}, box);
            label->setFit(ChartLabel::Fit::shrink);
            inner->addWidget(label);
            row->addWidget(box);
        };
        if (advice.luckyColor)
            lucky(material::palette, advice.luckyColor->name);
        // The gap is needed only between two chips; a lone direction chip starts at the left edge.
        if (advice.luckyColor && advice.luckyDirection)
            row->addSpacing(12);
        if (advice.luckyDirection)
            lucky(material::explore, advice.luckyDirection->name);
        // Takes up the spare width so the chips stay at the left instead of being spread across
        // the row.
        row->addStretch(1);
        layout->addLayout(row);
    }
    return card;
}

QWidget *SkyReportPage::keyHoursTimeline(const QList<KeyHour> &hours, QWidget *parent)
{
    auto *card = sectionCard(parent);
    card->setObjectName(QStringLiteral("SkyKeyHours"));
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    layout->addWidget(headerRow(material::schedule, textsOf(this).keyHours(), accent(), QFont::DemiBold, card));
    for (const KeyHour &hour : hours) {
        // Copied so that the colour function owns its string: the rail keeps that function and
        // calls it at each paint, when the list behind hour may no longer exist.
        const QString type = hour.type;
        const ColourRole colour = [type](const AppTheme &t) { return keyHourColour(type, t); };
        auto *entry = new QWidget(card);
        entry->setObjectName(QStringLiteral("KeyHourEntry"));
        auto *columns = new QHBoxLayout(entry);
        // Without margins the rail spans the entry's full height. The card's spacing of 12 still
        // separates the line of one entry from the next entry.
        columns->setContentsMargins(0, 0, 0, 0);
        columns->setSpacing(12);
        columns->addWidget(new TimelineRail(colour, entry));
        auto *right = new QVBoxLayout;
        right->setSpacing(4);
        auto *top = new QHBoxLayout;
        top->setSpacing(8);
        top->addWidget(text(hour.time, {14, QFont::DemiBold, bodyText()}, entry));
        auto *typeChip = chip(hour.type, {11, QFont::Medium, colour}, faded(colour, 0.10), {}, entry,
                              QMargins(6, 1, 6, 1));
        typeChip->setObjectName(QStringLiteral("KeyHourType"));
        top->addWidget(typeChip);
        top->addStretch(1);
        right->addLayout(top);
        right->addWidget(text(hour.event, {12, QFont::Normal, mutedText()}, entry));
        right->addWidget(text(hour.advice, {14, QFont::Normal, bodyText(), 1.5}, entry));
        // The text column takes the remaining width and starts 22 from the entry's left edge,
        // after the rail's 10 and the spacing of 12.
        columns->addLayout(right, 1);
        layout->addWidget(entry);
    }
    return card;
}
