/*
 * Shows a modal sheet with one button per report reason and hands back the value of the one
 * clicked. A click goes through choose(), which stores the value and closes the dialog, and ask()
 * reads it once exec() has returned. Closing the sheet in another way leaves the value unset.
 */
#include "ui/chat/report_reason_sheet.h"

#include "app/texts/localization_scope.h"
#include "ui/chat/dialog_buttons.h"
#include "ui/widgets/material_icons.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ReportReasonSheet::ReportReasonSheet(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ReportReasonSheet"));
    const AppLocalizations &texts = textsOf(parent);
    setWindowTitle(texts.reportResponse());
    setModal(true);
    setMinimumWidth(380);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 20, 8, 8);
    layout->setSpacing(0);
    auto *title = dialogHeading(texts.reportResponse(), this);
    title->setContentsMargins(16, 0, 16, 12);
    layout->addWidget(title);
    // `value` is the fixed identifier that is returned and that names the button, as in
    // "Reason_offensive"; only `label` depends on the language.
    const struct
    {
        const char *value;
        char32_t icon;
        QString label;
    } reasons[] = {
        {"offensive", 0xF30D, texts.offensiveOrInappropriate()},
        {"misleading", 0xE238, texts.misleadingOrFalse()},
        {"other", 0xE402, texts.other()},
    };
    const QColor iconColor = palette().color(QPalette::PlaceholderText);
    for (const auto &reason : reasons) {
        auto *tile = new QPushButton(material::icon(reason.icon, iconColor, 22), reason.label, this);
        tile->setObjectName(QStringLiteral("Reason_") + QLatin1String(reason.value));
        tile->setIconSize(QSize(22, 22));
        tile->setFlat(true);
        // Buttons in a QDialog are auto-default otherwise, and pressing Enter could then pick a
        // reason unasked.
        tile->setAutoDefault(false);
        tile->setCursor(Qt::PointingHandCursor);
        tile->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 12px 16px; border: none;"
                                           " border-radius: 10px; }"
                                           "QPushButton:hover { background: palette(button); }"));
        // Captured by value, since the `reasons` array is gone when the constructor returns.
        const QString value = QLatin1String(reason.value);
        connect(tile, &QPushButton::clicked, this, [this, value] { choose(value); });
        layout->addWidget(tile);
    }
    layout->addSpacing(8);
}

void ReportReasonSheet::choose(const QString &reason)
{
    reason_ = reason;
    accept();
}

void ReportReasonSheet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A sheet rising from the bottom of the window it belongs to.
    if (const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr) {
        // For an owner at 0,0 of 1000 by 800 and a sheet of 380 by 250, x is 499 - 190 = 309 and y
        // is 799 - 250 - 24 = 525.
        const QRect frame = owner->geometry();
        move(frame.center().x() - width() / 2, frame.bottom() - height() - 24);
    }
}

std::optional<QString> ReportReasonSheet::ask(QWidget *parent)
{
    ReportReasonSheet sheet(parent);
    sheet.exec();
    return sheet.reason_;
}
