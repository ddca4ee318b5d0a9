/*
 * Shows and edits a birth place through a small state of three names and two coordinates. The
 * constructor builds a loading line and an input box, and loadRegionData() runs afterwards to
 * switch from one to the other. pick() and clear() then change the state, redraw it with refresh()
 * and pass it on with report(). Loading ends in refresh() alone, so the owner hears nothing until
 * the user acts.
 */
#include "ui/profile/birth_place_field.h"

#include "app/texts/app_localizations.h"
#include "core/log.h"
#include "tools/region_data.h"
#include "ui/profile/region_lists.h"
#include "ui/profile/region_picker_sheet.h"
#include "ui/widgets/click_handler.h"
#include "ui/widgets/form_field.h"
#include "ui/widgets/material_icons.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The present names, joined by `separator`.
QString joined(const std::initializer_list<std::optional<QString>> &names, const QString &separator)
{
    QStringList present;
    for (const std::optional<QString> &name : names) {
        if (name && !name->isEmpty())
            present << *name;
    }
    return present.join(separator);
}

}  // namespace

BirthPlaceField::BirthPlaceField(const AppLocalizations &texts, const std::optional<QString> &initialPlace,
                                 std::function<void(const PickedPlace &)> onChange, QWidget *parent)
    : QWidget(parent), texts_(texts), initialPlace_(initialPlace), onChange_(std::move(onChange))
{
    setObjectName(QStringLiteral("BirthPlaceField"));
    const QColor muted = palette().color(QPalette::PlaceholderText);

    loading_ = noteLabel(texts.loadingRegionData(), 14, this);
    loading_->setContentsMargins(0, 8, 0, 8);

    input_ = new QWidget(this);
    auto *inputLayout = new QVBoxLayout(input_);
    inputLayout->setContentsMargins(0, 0, 0, 0);
    inputLayout->setSpacing(4);
    auto *caption = noteLabel(texts.birthPlace(), 14, input_);
    inputLayout->addWidget(caption);
    auto *box = new QFrame(input_);
    box->setObjectName(QStringLiteral("birthPlaceInput"));
    box->setStyleSheet(outlinedStyle(QStringLiteral("QFrame#birthPlaceInput"), palette()));
    box->setMinimumHeight(44);
    onClick(box, [this] { openPicker(); });
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(12, 6, 4, 6);
    row->addWidget(iconLabel(material::place, 20, muted, box));
    value_ = new QLabel(box);
    value_->setTextFormat(Qt::PlainText);
    QFont valueFont = value_->font();
    valueFont.setPixelSize(16);
    value_->setFont(valueFont);
    row->addWidget(value_, 1);
    clear_ = new QToolButton(box);
    clear_->setObjectName(QStringLiteral("clearPlace"));
    clear_->setAutoRaise(true);
    clear_->setIcon(material::icon(material::close, muted, 18));
    connect(clear_, &QToolButton::clicked, this, &BirthPlaceField::clear);
    row->addWidget(clear_);
    dropDown_ = iconLabel(material::arrowDropDown, 24, muted, box);
    row->addWidget(dropDown_);
    inputLayout->addWidget(box);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(loading_);
    layout->addWidget(input_);
    // Must come after the widgets above are created, as refresh() uses all five member pointers.
    // The region list is still empty here, so this shows the loading line.
    refresh();
    // Waits for the event loop, so the constructor returns before the list is read. Passing this
    // as context drops the call if the field is destroyed first.
    QTimer::singleShot(0, this, &BirthPlaceField::loadRegionData);
}

void BirthPlaceField::loadRegionData()
{
    try {
        // The leading :: selects the free function; without it the name would mean this member.
        provinces_ = ::loadRegionData();
    } catch (const std::exception &error) {
        // The field stays on its loading text; the caller's place stands.
        logline::warn(QStringLiteral("⚠️ [BirthPlaceField] 地区数据加载失败: ") + QString::fromUtf8(error.what()));
        return;
    }
    if (initialPlace_ && !initialPlace_->isEmpty()) {
        // A match fills in the names but no coordinates. A place that matches nothing leaves the
        // hint showing, and the owner's stored value is untouched because nothing is reported.
        if (const std::optional<PlaceNames> match = matchPlaceName(provinces_, *initialPlace_)) {
            province_ = match->province;
            city_ = match->city;
            county_ = match->county;
        }
    }
    refresh();
}

QString BirthPlaceField::shownText() const
{
    return value_->text();
}

void BirthPlaceField::openPicker()
{
    // An empty region list counts as not loaded, so the picker stays shut before loading and after
    // a failed load.
    if (!isLoaded())
        return;
    RegionPickerSheet::open(this, texts_, provinces_, {province_, city_, county_},
                            [self = QPointer(this)](const RegionPick &pick) {
                                if (self)
                                    self->pick(pick);
                            });
}

void BirthPlaceField::pick(const RegionPick &pick)
{
    // All five values are replaced together, so coordinates from an earlier pick cannot stay
    // beside new names.
    province_ = pick.province;
    city_ = pick.city;
    county_ = pick.county;
    longitude_ = pick.longitude;
    latitude_ = pick.latitude;
    refresh();
    report();
}

void BirthPlaceField::clear()
{
    province_.reset();
    city_.reset();
    county_.reset();
    longitude_.reset();
    latitude_.reset();
    refresh();
    report();
}

void BirthPlaceField::report()
{
    // The time zone keeps its default from PickedPlace. After a clear, the place and both
    // coordinates are unset but the zone is still sent.
    PickedPlace place;
    const QString name = joined({province_, city_, county_}, QString());
    if (!name.isEmpty())
        place.place = name;
    place.longitude = longitude_;
    place.latitude = latitude_;
    // Called without a check, so the constructor must be given a callable function.
    onChange_(place);
}

void BirthPlaceField::refresh()
{
    loading_->setVisible(!isLoaded());
    input_->setVisible(isLoaded());
    const QString shown = joined({province_, city_, county_}, QStringLiteral(" / "));
    const bool chosen = !shown.isEmpty();
    value_->setText(chosen ? shown : texts_.selectBirthPlace());
    value_->setForegroundRole(chosen ? QPalette::WindowText : QPalette::PlaceholderText);
    // The clear button and the drop-down arrow share the end of the row: exactly one is meant to
    // show, depending on whether a name is present.
    clear_->setVisible(chosen);
    dropDown_->setVisible(!chosen);
}
