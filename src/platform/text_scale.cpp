#include "platform/text_scale.h"

#include <QByteArray>
#ifdef Q_OS_WIN
#include <QSettings>
#endif

#include <algorithm>
#include <cmath>
#include <optional>

namespace TextScale {

namespace {

qreal &testFactor()
{
    static qreal factor = 0;
    return factor;
}

std::optional<qreal> environmentFactor()
{
    bool ok = false;
    const qreal value = qgetenv("ORVESSA_TEXT_SCALE").toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0)
        return std::nullopt;
    return value;
}

qreal systemFactor()
{
#ifdef Q_OS_WIN
    // Settings > Accessibility > Text size, in percent (100 to 225). Views ask
    // on every paint, so the registry is read once per run.
    static const qreal factor = [] {
        const QSettings accessibility(QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Accessibility"),
                                      QSettings::NativeFormat);
        const int percent = accessibility.value(QStringLiteral("TextScaleFactor"), 100).toInt();
        return percent >= 100 && percent <= 225 ? percent / 100.0 : 1.0;
    }();
    return factor;
#else
    // Linux desktops scale pixel-sized text through the device pixel ratio
    // only, which Qt already applies.
    return 1.0;
#endif
}

}  // namespace

qreal factor()
{
    if (testFactor() > 0)
        return testFactor();
    return environmentFactor().value_or(systemFactor());
}

qreal factorUpTo(qreal limit)
{
    return std::min(factor(), limit);
}

void setFactorForTests(qreal factor)
{
    testFactor() = factor;
}

}  // namespace TextScale
