#pragma once

#include "ui/charts/qizheng/qizheng_detail.h"

class QWidget;

// The "星曜" tab: the star table (312 pixels wide, scrolling sideways in a
// narrower dialog), each star's coordinates and attributes as chips, and the
// notes on the columns; a notice when there are no stars.
QWidget *buildQiZhengStarsTab(const QiZhengDetail &detail, QWidget *parent);
