/*
 * Lets the user pick a birth place from a region list through three dependent combo boxes and
 * shows the result as one row of text. A click on the row opens a dialog; accepting it turns the
 * chosen entries into a PickedPlace, while the clear button makes an empty one. Both end in
 * report(), which stores the name, redraws the row and then calls the owner's callback. The local
 * helpers read the decoded list tolerantly, so a missing or mistyped list counts as empty and an
 * unusable coordinate as none.
 */
#include "ui/profile/place_picker.h"

#include "ui/widgets/click_handler.h"
#include "ui/widgets/form_field.h"
#include "ui/widgets/material_icons.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {


// Returns a reference so that no part of the region list is copied. The static empty array
// outlives the call and stands in for a missing key or a value that is not an array.
const Json &listAt(const Json &object, const char *key)
{
    static const Json empty = Json::array();
    const auto it = object.is_object() ? object.find(key) : object.end();
    return it != object.end() && it->is_array() ? *it : empty;
}

QString textAt(const Json &object, const char *key)
{
    return json::stringAt(object, key).value_or(QString());
}

// Coordinates come as numbers or as numeric texts.
std::optional<double> numberAt(const Json &object, const char *key)
{
    const auto it = object.is_object() ? object.find(key) : object.end();
    if (it == object.end())
        return std::nullopt;
    if (it->is_number())
        return it->get<double>();
    // The text "116.4" gives 116.4. An empty text, "abc", null or a boolean leaves ok false and
    // gives none, so a bad coordinate is not mistaken for 0.
    bool ok = false;
    const double value = it->is_string() ? json::toQString(it->get<std::string>()).toDouble(&ok) : 0;
    return ok ? std::optional<double>(value) : std::nullopt;
}

// The entry of `items` that `box` shows, an empty map when none.
const Json &chosen(const Json &items, const QComboBox *box)
{
    static const Json none = Json::object();
    // The index is -1 while the box is empty. It fits `items` only if the box was filled from that
    // same list, so a box must be refilled whenever the choice above it changes.
    const int index = box->currentIndex();
    return items.is_array() && index >= 0 && index < int(items.size()) ? items[size_t(index)] : none;
}

void fill(QComboBox *box, const Json &items, const char *nameKey)
{
    // Keeps clear() and the first addItem() from firing currentIndexChanged halfway through the
    // refill. The caller must therefore refill the dependent boxes itself.
    const QSignalBlocker quiet(box);
    box->clear();
    // An entry without a usable name still gets a row, so that row numbers keep matching the array
    // positions chosen() looks up.
    for (const Json &item : items.is_array() ? items : Json::array())
        box->addItem(textAt(item, nameKey));
    box->setEnabled(box->count() > 0);
}

}  // namespace

PlacePicker::PlacePicker(const std::optional<QString> &name, Json regions, const QString &emptyText, std::function<void(const PickedPlace &)> onChange,
                         QWidget *parent)
    : QFrame(parent), name_(name), regions_(std::move(regions)), emptyText_(emptyText),
      onChange_(std::move(onChange)), label_(new QLabel(this)), clear_(new QToolButton(this))
{
    setObjectName(QStringLiteral("placePicker"));
    setStyleSheet(outlinedStyle(QStringLiteral("PlacePicker"), palette()));
    onClick(this, [this] { openChoice(); });
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 10, 4, 10);
    auto *icon = new QLabel(this);
    icon->setPixmap(material::icon(material::place, palette().color(QPalette::PlaceholderText), 20).pixmap(20, 20));
    layout->addWidget(icon);
    label_->setTextFormat(Qt::PlainText);
    layout->addWidget(label_, 1);
    clear_->setObjectName(QStringLiteral("clearPlace"));
    clear_->setAutoRaise(true);
    clear_->setIcon(material::icon(material::close, palette().color(QPalette::PlaceholderText), 18));
    connect(clear_, &QToolButton::clicked, this, [this] { report(PickedPlace{}); });
    layout->addWidget(clear_);
    refresh();
}

// The stored name is not preselected. Qt makes the first added item current, so accepting at once
// picks the first province, its first city and that city's first county.
void PlacePicker::openChoice()
{
    auto *dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("regionChoice"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(emptyText_);
    auto *provinces = new QComboBox(dialog);
    auto *cities = new QComboBox(dialog);
    auto *counties = new QComboBox(dialog);
    provinces->setObjectName(QStringLiteral("province"));
    cities->setObjectName(QStringLiteral("city"));
    counties->setObjectName(QStringLiteral("county"));

    // These three look their entry up anew on every call and return references into regions_,
    // which must not change while the dialog is open.
    const auto province = [this, provinces]() -> const Json & { return chosen(regions_, provinces); };
    const auto city = [province, cities]() -> const Json & { return chosen(listAt(province(), "cities"), cities); };
    const auto county = [city, counties]() -> const Json & {
        return chosen(listAt(city(), "counties"), counties);
    };
    const auto fillCounties = [city, counties] { fill(counties, listAt(city(), "counties"), "county"); };
    // Cities come first, because the counties are read from the city that is current after the
    // refill.
    const auto fillCities = [province, cities, fillCounties] {
        fill(cities, listAt(province(), "cities"), "city");
        fillCounties();
    };
    fill(provinces, regions_, "province");
    fillCities();
    connect(provinces, &QComboBox::currentIndexChanged, dialog, fillCities);
    connect(cities, &QComboBox::currentIndexChanged, dialog, fillCounties);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // The boxes can still be read here, as Qt defers the deletion on close to the event loop.
    // Cancel reports nothing.
    connect(dialog, &QDialog::accepted, this, [this, province, city, county] {
        // A city without counties supplies its own coordinates. A chosen county supplies its own,
        // and if it lacks them the place gets none rather than the city's.
        const Json &chosen = county().empty() ? city() : county();
        PickedPlace place;
        const QString name = textAt(province(), "province") + textAt(city(), "city") + textAt(county(), "county");
        if (!name.isEmpty())
            place.name = name;
        place.longitude = numberAt(chosen, "longitude");
        place.latitude = numberAt(chosen, "latitude");
        report(place);
    });

    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(provinces);
    layout->addWidget(cities);
    layout->addWidget(counties);
    layout->addWidget(buttons);
    dialog->open();
}

// The row already shows the new state when the callback runs. onChange_ must hold a function, as
// it is called without a check.
void PlacePicker::report(const PickedPlace &place)
{
    name_ = place.name;
    refresh();
    onChange_(place);
}

void PlacePicker::refresh()
{
    label_->setText(name_.value_or(emptyText_));
    label_->setForegroundRole(name_ ? QPalette::WindowText : QPalette::PlaceholderText);
    clear_->setVisible(name_.has_value());
}
