#pragma once

#include "core/json.h"

#include <QWidget>

#include <functional>
#include <optional>

class AppLocalizations;
class QLabel;
class QToolButton;
struct RegionPick;

// A place as the birth-place field reports it.
struct PickedPlace
{
    std::optional<QString> place;  // province, city and county joined; none after a clear
    std::optional<double> longitude;
    std::optional<double> latitude;
    QString timeZone = QStringLiteral("Asia/Shanghai");
};

// The birth place of the profile editor: loads the region list, recognises
// the place the profile holds, shows the choice as "省 / 市 / 区" with a clear
// button, and opens the region picker on a click. Reports every pick and
// every clear; the initial place only preselects and is not reported.
class BirthPlaceField : public QWidget
{
    Q_OBJECT
public:
    BirthPlaceField(const AppLocalizations &texts, const std::optional<QString> &initialPlace,
                    std::function<void(const PickedPlace &)> onChange, QWidget *parent = nullptr);

    bool isLoaded() const { return !provinces_.empty(); }
    // The line the input shows: the choice, or the hint.
    QString shownText() const;
    void openPicker();

private:
    void loadRegionData();
    void pick(const RegionPick &pick);
    void clear();
    void report();
    void refresh();

    const AppLocalizations &texts_;
    std::optional<QString> initialPlace_;
    std::function<void(const PickedPlace &)> onChange_;
    Json provinces_ = Json::array();
    std::optional<QString> province_;
    std::optional<QString> city_;
    std::optional<QString> county_;
    std::optional<double> longitude_;
    std::optional<double> latitude_;

    QLabel *loading_;
    QWidget *input_;
    QLabel *value_;
    QToolButton *clear_;
    QLabel *dropDown_;
};
