#pragma once

#include "ui/charts/qizheng/qizheng_palette.h"
#include "ui/charts/qizheng/qizheng_wheel_data.h"

#include <QSizeF>
#include <QStringList>

#include <memory>

class QPainter;

// Paints the Qi Zheng Si Yu wheel into a square, from the rim in: degree
// ticks, the shensha ring (optional), the sign ring, the mansion ring
// (optional), the planets, the house ring and the centre disc with the
// pillars and the life and body signs. Every size is a multiple of the
// radius, apart from the shensha names, whose size is clamped. It keeps no
// state between paints.
class QiZhengWheelPainter
{
public:
    QiZhengWheelPainter(std::shared_ptr<const QiZhengWheelData> data, const QiZhengPalette &palette,
                        QStringList fontFamilies, bool showShensha, bool showMansions);

    void paint(QPainter &painter, const QSizeF &size) const;

    // False only when this would paint what `previous` painted: the same
    // data and palette objects, equal font families and equal layers.
    bool shouldRepaint(const QiZhengWheelPainter &previous) const;

    const std::shared_ptr<const QiZhengWheelData> &data() const { return data_; }
    const QiZhengPalette &palette() const { return *palette_; }
    bool showShensha() const { return showShensha_; }
    bool showMansions() const { return showMansions_; }

private:
    std::shared_ptr<const QiZhengWheelData> data_;
    const QiZhengPalette *palette_;
    QStringList fontFamilies_;
    bool showShensha_;
    bool showMansions_;
};
