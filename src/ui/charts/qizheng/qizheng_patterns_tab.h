#pragma once

#include "ui/charts/qizheng/qizheng_detail.h"

class QWidget;

// The "格局" tab: the favourable and unfavourable patterns, the 恩用仇难
// relations in server order and the role stars; a notice without any.
QWidget *buildQiZhengPatternsTab(const QiZhengDetail &detail, QWidget *parent);
// The "神煞" tab: one card per branch with its spirits and killers as notes.
QWidget *buildQiZhengShenshaTab(const QiZhengDetail &detail, QWidget *parent);
// "喜 2 · 忌 0".
QString qiZhengPatternCount(const QiZhengPatterns &patterns);
