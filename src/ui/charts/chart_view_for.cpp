/*
 * Chooses a chart widget by comparing the entry's type with a fixed set of names. The shape checks
 * come first, so a chart view is only built from data that is a JSON object. An entry that fails
 * them or matches no name gets a zero-size box, which spares the caller a null check.
 */
#include "ui/charts/chart_view_for.h"

#include "ui/charts/bazi/bazi_chart_view.h"
#include "ui/charts/jyotish/jyotish_chart_view.h"
#include "ui/charts/liuren/liuren_chart_view.h"
#include "ui/charts/liuyao/liuyao_chart_view.h"
#include "ui/charts/qimen/qimen_chart_view.h"
#include "ui/charts/qizheng/qizheng_chart_card.h"
#include "ui/charts/tieban/tieban_chart_view.h"

#include <optional>

namespace {

QWidget *emptyBox(QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setFixedSize(0, 0);
    return box;
}

}  // namespace

QWidget *chartViewFor(const Json &entry, QWidget *parent, ChartViewState state)
{
    if (!entry.is_object())
        return emptyBox(parent);
    const auto data = entry.find("data");
    const auto type = entry.find("type");
    // The comparisons with end() must stand before the dereferences, as a missing key has no value
    // to look at.
    if (data == entry.end() || !data->is_object() || type == entry.end() || !type->is_string())
        return emptyBox(parent);
    const std::string &name = type->get_ref<const std::string &>();
    if (name == "bazi")
        return new BaziChartView(*data, parent);
    if (name == "qimen")
        return new QimenChartView(*data, parent);
    if (name == "liuren")
        return new LiurenChartView(*data, parent);
    if (name == "liuyao")
        return new LiuyaoChartView(*data, parent);
    // Moving state is fine here because each branch that does so returns at once.
    if (name == "jyotish")
        return new JyotishChartView(*data, std::move(state), parent);
    if (name == "tieban")
        return new TiebanChartView(*data, std::move(state), parent);
    if (name == "qizheng") {
        // A detail that is missing or not an object is passed on as no value.
        std::optional<Json> detail;
        if (const auto d = entry.find("detail"); d != entry.end() && d->is_object())
            detail = *d;
        return new QiZhengChartCard(*data, detail, parent, std::move(state));
    }
    return emptyBox(parent);
}
