/*
 * Builds a modal list of three theme rows and records which one was activated. The constructor
 * creates a row per mode and marks the one equal to the current mode. Activating a row stores its
 * mode in chosen_ and accepts the dialog, so the caller reads chosen() once the dialog has
 * finished. Dismissing the dialog leaves chosen_ empty, which differs from picking the current
 * mode again: that returns the mode.
 */
#include "ui/info/theme_mode_dialog.h"

#include "app/texts/localization_scope.h"
#include "ui/widgets/live_theme.h"
#include "ui/widgets/material_icons.h"
#include "ui/widgets/text_labels.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kRowHeight = 44;
constexpr int kInset = 24;
constexpr int kCheckSize = 18;

// One choice: its text on the left, the check mark of the current mode at
// the end of the row.
class ThemeChoiceRow : public QAbstractButton
{
public:
    ThemeChoiceRow(const QString &text, bool current, QWidget *parent) : QAbstractButton(parent), current_(current)
    {
        // The base class stores the text but paints nothing itself, so paintEvent reads it back
        // through text().
        setText(text);
        setCursor(Qt::PointingHandCursor);
        // Makes Qt repaint the row when the pointer enters or leaves; paintEvent tests
        // underMouse() and would otherwise show a stale highlight.
        setAttribute(Qt::WA_Hover);
        setFocusPolicy(Qt::TabFocus);
        setFixedHeight(kRowHeight);
        setMinimumWidth(260);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppTheme theme = themeOf(palette());
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (underMouse() || keyboardFocus_)
            painter.fillRect(rect(), withAlpha(theme.onSurface, 0.06));
        QFont font = this->font();
        font.setPixelSize(14);
        painter.setFont(font);
        painter.setPen(theme.onSurface);
        // The right edge leaves room for the check mark and an 8 px gap, whether or not the row is
        // current. In a 260 px row the text spans x 24 to 210 and the mark 218 to 236.
        painter.drawText(QRectF(rect()).adjusted(kInset, 0, -(kInset + kCheckSize + 8), 0),
                         Qt::AlignLeft | Qt::AlignVCenter, text());
        if (current_)
            material::paint(painter,
                            QRectF(width() - kInset - kCheckSize, (height() - kCheckSize) / 2.0, kCheckSize,
                                   kCheckSize),
                            material::check, theme.primary);
    }

    // The focus a dialog gives its first row on opening is not shown; a
    // row reached with the keyboard is.
    void focusInEvent(QFocusEvent *event) override
    {
        keyboardFocus_ = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
        QAbstractButton::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        keyboardFocus_ = false;
        QAbstractButton::focusOutEvent(event);
    }

private:
    bool current_;
    bool keyboardFocus_ = false;
};

}  // namespace

ThemeModeDialog::ThemeModeDialog(ThemeMode current, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ThemeModeDialog"));
    const AppLocalizations &texts = textsOf(parent);
    setWindowTitle(texts.theme());
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    // No side margins here, so a row's highlight reaches both dialog edges; the title and the rows
    // apply kInset themselves.
    layout->setContentsMargins(0, 20, 0, 12);
    layout->setSpacing(0);
    auto *title = new QLabel(texts.theme(), this);
    title->setObjectName(QStringLiteral("ThemeDialogTitle"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(18);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    title->setContentsMargins(kInset, 0, kInset, 12);
    layout->addWidget(title);
    const QList<std::pair<ThemeMode, QString>> choices = {
        {ThemeMode::none, texts.followSystem()},
        {ThemeMode::light, texts.lightTheme()},
        {ThemeMode::dark, texts.darkTheme()},
    };
    for (const auto &[mode, label] : choices) {
        auto *row = new ThemeChoiceRow(label, mode == current, this);
        connect(row, &QAbstractButton::clicked, this, [this, mode] {
            // Stored before accept(), because code reacting to the accepted signal may already
            // read chosen().
            chosen_ = mode;
            accept();
        });
        layout->addWidget(row);
    }
}
