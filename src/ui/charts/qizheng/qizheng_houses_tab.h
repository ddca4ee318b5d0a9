#pragma once

#include "ui/charts/qizheng/qizheng_detail.h"

class QWidget;

// The "宫位" tab: the twelve houses (or the life periods with ages, years
// and rulers), the house states and the limit degrees; a notice when the
// result has none of them.
QWidget *buildQiZhengHousesTab(const QiZhengDetail &detail, QWidget *parent);
// The "宫位状态" section, which the chart tab shows too; null without data.
QWidget *qiZhengHouseStateSection(const QiZhengHouseStatus &status, QWidget *parent);
