#pragma once

#include "core/json.h"

#include <QFrame>

#include <functional>
#include <optional>

class QLabel;
class QToolButton;

// A place as the region choice reports it.
struct PickedPlace
{
    std::optional<QString> name;  // province, city and district joined; none after a clear
    std::optional<double> longitude;
    std::optional<double> latitude;
    QString timeZone = QStringLiteral("Asia/Shanghai");
};

// The birth place row: shows the current place name and offers the region choice
// (province, city, district) and a clear button. Reports every pick and
// every clear once.
class PlacePicker : public QFrame
{
    Q_OBJECT
public:
    // regions: the decoded region list ("province", "cities" with "city",
    // "longitude", "latitude", "counties" with "county", "longitude",
    // "latitude").
    PlacePicker(const std::optional<QString> &name, Json regions, const QString &emptyText, std::function<void(const PickedPlace &)> onChange,
                QWidget *parent = nullptr);

    // Opens the region choice; the dialog is named "regionChoice".
    void openChoice();

private:
    void report(const PickedPlace &place);
    void refresh();

    std::optional<QString> name_;
    Json regions_;
    QString emptyText_;
    std::function<void(const PickedPlace &)> onChange_;
    QLabel *label_;
    QToolButton *clear_;
};
