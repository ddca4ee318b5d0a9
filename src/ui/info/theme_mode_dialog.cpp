#include "ui/info/theme_mode_dialog.h"

#include "app/texts/localization_scope.h"
#include "ui/widgets/live_theme.h"
#include "ui/widgets/material_icons.h"

#include <QToolButton>
#include <QVBoxLayout>

ThemeModeDialog::ThemeModeDialog(ThemeMode current, QWidget *parent) : QDialog(parent)
{
    const AppLocalizations &texts = textsOf(parent);
    setWindowTitle(texts.theme());
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    const QList<std::pair<ThemeMode, QString>> choices = {
        {ThemeMode::none, texts.followSystem()},
        {ThemeMode::light, texts.lightTheme()},
        {ThemeMode::dark, texts.darkTheme()},
    };
    for (const auto &[mode, label] : choices) {
        auto *row = new QToolButton(this);
        row->setText(label);
        row->setAutoRaise(true);
        row->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        row->setLayoutDirection(Qt::RightToLeft);
        row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        if (mode == current)
            followTheme(row, [row](const AppTheme &theme) { row->setIcon(material::icon(0xE876, theme.primary, 18)); });
        connect(row, &QToolButton::clicked, this, [this, mode] {
            chosen_ = mode;
            accept();
        });
        layout->addWidget(row);
    }
}
