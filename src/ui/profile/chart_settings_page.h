#pragma once

#include "ui/profile/chart_preferences.h"

#include <QWidget>

#include <vector>

class AgentService;
class AppLocalizations;
class BusyButton;
class ChoiceChip;
class Clock;
class QButtonGroup;
class QStackedWidget;
class ToggleSwitch;
struct OptionRow;

// The page of default chart parameters, system by system. It reads the
// stored "tool_preferences" when it opens and merges its 19 values into the
// user preferences on save, then closes; leaving by the back action
// discards the changes.
class ChartSettingsPage : public QWidget
{
    Q_OBJECT
public:
    ChartSettingsPage(AgentService &agent, Clock &clock, const AppLocalizations &texts, QWidget *parent = nullptr);

    const ChartPreferences &values() const { return values_; }

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    struct RowView
    {
        const OptionRow *row;
        QWidget *widget;
        QButtonGroup *group;
        std::vector<ChoiceChip *> chips;
    };

    void load();
    void save();
    void saveEnded(const std::optional<QString> &failure);
    void refresh();
    void showMessage(QWidget *host, const QString &text);

    QWidget *buildContent();
    QWidget *sectionCard(QWidget *parent);
    QWidget *optionRow(const char *key, QWidget *parent);
    QWidget *advancedGroup(QWidget *parent);

    AgentService &agent_;
    Clock &clock_;
    ChartPreferences values_;
    bool loading_ = true;
    bool saving_ = false;
    bool open_ = true;

    BusyButton *save_;
    QStackedWidget *body_;
    ToggleSwitch *solarTime_ = nullptr;
    std::vector<RowView> rows_;
};
