#include "ui/charts/bazi/bazi_chart.h"

#include "ui/charts/common/chart_header_lines.h"
#include "ui/charts/common/chart_value.h"


namespace {

constexpr int kMaxPillars = 4;

// A pillar in list form.
BaziPillar listPillar(const ChartValue &v)
{
    BaziPillar p;
    p.label = v["label"].text();
    p.gan = v["gan"].text();
    p.ganWuXing = v["ganWuXing"].text();
    p.ganShiShen = v["ganShiShen"].text();
    p.zhi = v["zhi"].text();
    p.zhiWuXing = v["zhiWuXing"].text();
    p.hideGan = v.list("hideGan").texts();
    p.hideShiShen = v.list("hideShiShen").texts();
    p.diShi = v["diShi"].text();
    p.naYin = v["naYin"].text();
    p.xunKong = v["xunKong"].text();
    p.shenSha = v.list("shenSha").texts();
    return p;
}

// The Chinese key of the older form, else the list form's key.
ChartValue either(const ChartValue &v, const char *chinese, const char *key)
{
    const ChartValue named = v[chinese];
    return named.present() ? named : v[key];
}

ChartValue eitherList(const ChartValue &v, const char *chinese, const char *key)
{
    return v[chinese].present() ? v.list(chinese) : v.list(key);
}

// A pillar of the older map form, keyed by its name.
BaziPillar mapPillar(const QString &name, const ChartValue &v)
{
    BaziPillar p;
    p.label = name;
    p.gan = either(v, "天干", "gan").text();
    p.ganWuXing = v["ganWuXing"].text();
    p.ganShiShen = either(v, "十神", "ganShiShen").text();
    p.zhi = either(v, "地支", "zhi").text();
    p.zhiWuXing = v["zhiWuXing"].text();
    p.hideGan = eitherList(v, "藏干", "hideGan").texts();
    p.hideShiShen = v.list("hideShiShen").texts();
    p.diShi = v["diShi"].text();
    p.naYin = either(v, "纳音", "naYin").text();
    p.xunKong = either(v, "空亡", "xunKong").text();
    p.shenSha = v.list("shenSha").texts();
    return p;
}

QList<BaziPillar> readPillars(const ChartValue &pillars, ChartReading &reading)
{
    QList<BaziPillar> out;
    if (pillars.isList()) {
        for (const ChartValue &pillar : pillars.elements()) {
            if (out.size() == kMaxPillars)
                break;
            if (!pillar.isMap()) {
                reading.wrongKind = true;
                break;
            }
            out << listPillar(pillar);
        }
    } else if (pillars.isMap()) {
        for (const char *name : {"年柱", "月柱", "日柱", "时柱"}) {
            if (const ChartValue pillar = pillars[name]; pillar.isMap())
                out << mapPillar(QString::fromUtf8(name), pillar);
        }
    }
    return out;
}

QString headCellFor(const ChartValue &sex)
{
    const QString text = sex.isText() ? sex.text() : QString();
    if (text == QStringLiteral("男"))
        return QStringLiteral("乾\n造");
    if (text == QStringLiteral("女"))
        return QStringLiteral("坤\n造");
    return QStringLiteral("命\n造");
}

}  // namespace

std::optional<BaziChart> readBaziChart(const Json &data)
{
    ChartReading reading;
    const ChartValue chart(data, &reading);
    const ChartValue header = chart.map("header");

    BaziChart out;
    ChartHeaderLines lines(header);
    lines.whenPresent("公历", "公历：");
    lines.whenPresent("农历", "农历：");
    lines.whenPresent("起运时间", "起运：");
    const ChartValue sex = header["性别"];
    if (sex.present())
        lines.add(sex.textForm() + QStringLiteral("命"));
    lines.whenPresent("真太阳时", "真太阳时：");
    out.headerLines = lines.lines();
    out.headCell = headCellFor(sex);

    out.pillars = readPillars(chart["pillars"], reading);
    for (const char *key : {"命宫", "身宫", "胎元", "胎息"}) {
        const QString value = chart[key].textForm();
        if (!value.isEmpty())
            out.extraLines << QString::fromUtf8(key) + QStringLiteral("：") + value;
    }
    if (reading.wrongKind)
        return std::nullopt;
    return out;
}
