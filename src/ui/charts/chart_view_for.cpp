#include "ui/charts/chart_view_for.h"

#include "app/theme/app_theme.h"
#include "ui/charts/bazi/bazi_chart_view.h"
#include "ui/charts/qizheng/qizheng_chart_card.h"
#include "ui/widgets/text_labels.h"
#include "ui/widgets/rounded_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <array>
#include <utility>

namespace {

// The chart systems in the order their types are compared.
constexpr std::array<std::pair<const char *, const char *>, 7> kSystems{{
    {"qimen", "奇门遁甲"},
    {"liuren", "大六壬"},
    {"bazi", "四柱八字"},
    {"liuyao", "六爻"},
    {"tieban", "铁板神数"},
    {"jyotish", "Jyotish"},
    {"qizheng", "七政四余"},
}};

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
    if (data == entry.end() || !data->is_object() || type == entry.end() || !type->is_string())
        return emptyBox(parent);
    const QString name = json::toQString(type->get<std::string>());
    for (const auto &[system, label] : kSystems) {
        if (name != QLatin1String(system))
            continue;
        if (name == QLatin1String("bazi"))
            return new BaziChartView(*data, parent);
        if (name == QLatin1String("qizheng")) {
            std::optional<Json> detail;
            if (const auto d = entry.find("detail"); d != entry.end() && d->is_object())
                detail = *d;
            return new QiZhengChartCard(*data, detail, parent, std::move(state));
        }
        return new ChartPlaceholderView(name, *data, std::move(state), parent);
    }
    return emptyBox(parent);
}

ChartPlaceholderView::ChartPlaceholderView(const QString &type, Json data, ChartViewState state, QWidget *parent)
    : QWidget(parent), type_(type), data_(std::move(data)), state_(std::move(state))
{
    setObjectName(QStringLiteral("ChartView_") + type);
    const AppTheme theme = themeOf(palette());
    QString label = type;
    for (const auto &[system, name] : kSystems) {
        if (type == QLatin1String(system))
            label = QString::fromUtf8(name);
    }
    auto *card = new RoundedBox(withAlpha(theme.primary, 0.06), withAlpha(theme.primary, 0.25), 10, this);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    row->addWidget(iconLabel(0xEE35, 20, theme.primary, card));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(textLabel(label, 14, QFont::DemiBold, theme.onSurface, card));
    texts->addWidget(textLabel(type, 11, QFont::Normal, theme.onSurfaceVariant, card));
    row->addLayout(texts, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
}
