/*
 * Shows a chart's wheel and tables on a surface centred over the parent window. The constructor
 * builds the bars, the scroll area and the first page but stays hidden; open() places and shows
 * the layer, and closeDialog() hides it and has it deleted. Changing the tab makes buildContent
 * replace the scrolled page, after which place() must run, because the surface's height follows
 * the page. Both ring toggles meet in layLayers, which passes the two flags to the chips, the
 * wheel and the owner's callback.
 */
#include "ui/charts/qizheng/qizheng_detail_dialog.h"

#include "app/texts/localization_scope.h"
#include "app/theme/app_theme.h"
#include "ui/charts/common/chart_card.h"
#include "ui/charts/common/chart_chips.h"
#include "ui/charts/qizheng/qizheng_chart_tab.h"
#include "ui/charts/qizheng/qizheng_houses_tab.h"
#include "ui/charts/qizheng/qizheng_patterns_tab.h"
#include "ui/charts/qizheng/qizheng_stars_tab.h"
#include "ui/charts/qizheng/qizheng_wheel_view.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/material_icons.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The least gap between surface and window edge on each side: a window of 400 × 800 leaves at most
// 380 × 772.
constexpr int kInsetX = 10;
constexpr int kInsetY = 14;
constexpr qreal kRadius = 14;
constexpr qreal kBarrierOpacity = 0.86;

// Indexed by the value of Tab, so the labels must keep the order of that enum.
const QString kTabLabels[] = {QStringLiteral("星盘"), QStringLiteral("星曜"), QStringLiteral("宫位"),
                              QStringLiteral("格局"), QStringLiteral("神煞")};

// The height a widget wants at this width.
int heightAt(QWidget *widget, int width)
{
    // Wrapping content such as the tab bar gets taller as it gets narrower, so its plain size hint
    // would not fit this width.
    return widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
}

}  // namespace

// scroll_ is created as a child of surface_, so surface_ must stay declared before it in the
// class.
QiZhengDetailDialog::QiZhengDetailDialog(std::shared_ptr<const QiZhengWheelData> wheel,
                                         std::shared_ptr<const QiZhengDetail> detail, bool showShensha,
                                         bool showMansions, DisplayChanged onDisplayChanged, QWidget *window)
    : QWidget(window), wheel_(std::move(wheel)), detail_(std::move(detail)), showShensha_(showShensha),
      showMansions_(showMansions), onDisplayChanged_(std::move(onDisplayChanged)),
      surface_(new ChartCard([](const AppTheme &t) { return t.surface; }, {}, kRadius, 0, this)),
      scroll_(new QScrollArea(surface_))
{
    setObjectName(QStringLiteral("QiZhengDetailDialog"));
    setFocusPolicy(Qt::StrongFocus);
    surface_->setObjectName(QStringLiteral("QiZhengDetailSurface"));
    auto *column = new QVBoxLayout(surface_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Must stay the first item, since place() measures the top bar as item 0. It also creates the
    // chips that buildContent shows or hides.
    column->addWidget(buildTopBar());
    // Without content tabBar_ stays null, and selectTab and place() check for that.
    if (detail_ && detail_->hasContent())
        column->addWidget(tabBar_ = buildTabBar());
    scroll_->setObjectName(QStringLiteral("QiZhengDetailScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    column->addWidget(scroll_, 1);
    buildContent();
    // The dialog is no part of the window's layout, so it watches the window's resizes to keep
    // covering it.
    window->installEventFilter(this);
    hide();
}

QWidget *QiZhengDetailDialog::surface() const
{
    return surface_;
}

QWidget *QiZhengDetailDialog::buildTopBar()
{
    auto *bar = new QWidget(surface_);
    bar->setObjectName(QStringLiteral("QiZhengDetailTopBar"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 8, 4, 0);
    row->setSpacing(0);
    const AppLocalizations &texts = textsOf(parentWidget());
    shenshaChip_ = new ToggleChip(texts.shenshaRing(), showShensha_, [this] { toggleShensha(); }, bar);
    shenshaChip_->setObjectName(QStringLiteral("ShenshaToggle"));
    mansionChip_ = new ToggleChip(texts.mansionRing(), showMansions_, [this] { toggleMansions(); }, bar);
    mansionChip_->setObjectName(QStringLiteral("MansionToggle"));
    row->addWidget(shenshaChip_, 0, Qt::AlignVCenter);
    row->addSpacing(6);
    row->addWidget(mansionChip_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    close_ = new QToolButton(bar);
    close_->setObjectName(QStringLiteral("QiZhengDetailClose"));
    close_->setAutoRaise(true);
    close_->setIconSize(QSize(20, 20));
    close_->setIcon(material::icon(material::closeDialog, &AppTheme::onSurface));
    close_->setToolTip(texts.closeChartDetail());
    close_->setCursor(Qt::PointingHandCursor);
    connect(close_, &QToolButton::clicked, this, &QiZhengDetailDialog::closeDialog);
    row->addWidget(close_, 0, Qt::AlignVCenter);
    return bar;
}

QWidget *QiZhengDetailDialog::buildTabBar()
{
    auto *bar = new QWidget(surface_);
    bar->setObjectName(QStringLiteral("QiZhengDetailTabs"));
    auto *flow = new FlowLayout(bar, 6, 4);
    flow->setContentsMargins(10, 6, 10, 0);
    for (int i = 0; i < 5; ++i) {
        const auto tab = Tab(i);
        auto *button = new ToggleChip(kTabLabels[i], i == 0, [this, tab] { selectTab(tab); }, bar,
                                      ToggleChip::Look::tab);
        // The number is the Tab value, by which selectTab finds the chip to mark: housesTab is 2,
        // so its chip is QiZhengTab2.
        button->setObjectName(QStringLiteral("QiZhengTab%1").arg(i));
        flow->addWidget(button);
    }
    return bar;
}

void QiZhengDetailDialog::selectTab(Tab tab)
{
    // Choosing the current tab again keeps the page, with its zoom and scroll position.
    if (tab == tab_)
        return;
    tab_ = tab;
    for (ToggleChip *button : tabBar_ ? tabBar_->findChildren<ToggleChip *>() : QList<ToggleChip *>())
        button->setSelected(button->objectName() == QStringLiteral("QiZhengTab%1").arg(int(tab)));
    // The chips sit outside the page, so a click on one can replace the page without deleting the
    // chip that sent it.
    buildContent();
    place();
}

void QiZhengDetailDialog::buildContent()
{
    // The view of the last tab goes with its zoom; the chart tab starts unzoomed.
    delete scroll_->takeWidget();
    // Both pointed into the page just deleted. On the first call there was no page, and deleting
    // null does nothing.
    tabView_ = nullptr;
    chartTab_ = nullptr;
    auto *page = new QWidget(scroll_->viewport());
    auto *layout = new QVBoxLayout(page);
    layout->setSpacing(0);
    const bool chart = tab_ == Tab::chartTab;
    // The toggles act on the wheel only. Their flags outlive the page, and the next chart tab is
    // built with them.
    shenshaChip_->setVisible(chart);
    mansionChip_->setVisible(chart);
    if (chart) {
        layout->setContentsMargins(10, 4, 10, 10);
        tabView_ = chartTab_ = new QiZhengChartTab(wheel_, detail_.get(), showShensha_, showMansions_, page);
    } else if (detail_) {
        layout->setContentsMargins(10, 6, 10, 12);
        switch (tab_) {
        case Tab::starsTab:
            tabView_ = buildQiZhengStarsTab(*detail_, page);
            break;
        case Tab::housesTab:
            tabView_ = buildQiZhengHousesTab(*detail_, page);
            break;
        case Tab::patternsTab:
            tabView_ = buildQiZhengPatternsTab(*detail_, page);
            break;
        // Only shenshaTab is left here, as the chart tab was handled above.
        default:
            tabView_ = buildQiZhengShenshaTab(*detail_, page);
        }
    } else {
        // Another tab chosen without details gives an empty page and leaves tabView_ null.
        layout->setContentsMargins(0, 0, 0, 0);
    }
    if (tabView_)
        layout->addWidget(tabView_);
    // Takes up spare height, so a short view stays at the top.
    layout->addStretch(1);
    scroll_->setWidget(page);
    // The surface's rounded corners show through: setWidget turns the page's fill on.
    page->setAutoFillBackground(false);
}

void QiZhengDetailDialog::toggleShensha()
{
    showShensha_ = !showShensha_;
    layLayers();
}

void QiZhengDetailDialog::toggleMansions()
{
    showMansions_ = !showMansions_;
    layLayers();
}

void QiZhengDetailDialog::layLayers()
{
    shenshaChip_->setSelected(showShensha_);
    mansionChip_->setSelected(showMansions_);
    // On the other tabs there is no wheel to update; the new flags wait for the next buildContent.
    if (chartTab_)
        chartTab_->wheelView()->setLayers(showShensha_, showMansions_);
    // The callback may be empty, and calling an empty std::function throws.
    if (onDisplayChanged_)
        onDisplayChanged_(showShensha_, showMansions_);
}

void QiZhengDetailDialog::open()
{
    // Placed before it is shown, so it never appears at an old size. The focus taken last is what
    // brings Escape to keyPressEvent.
    place();
    show();
    raise();
    setFocus();
}

void QiZhengDetailDialog::closeDialog()
{
    hide();
    // Deletion waits for the event loop, because this runs inside the close button's signal and
    // the dialog's own key and mouse handlers. Callers must not keep the pointer afterwards.
    deleteLater();
}

void QiZhengDetailDialog::place()
{
    setGeometry(parentWidget()->rect());
    // Clamped at 0, as a window smaller than the insets would give negative sizes.
    const int width = std::max(0, this->width() - 2 * kInsetX);
    const int maxHeight = std::max(0, height() - 2 * kInsetY);
    // The surface shrinks to its content, up to the largest height.
    int bars = surface_->layout()->itemAt(0)->widget()->sizeHint().height();
    if (tabBar_)
        bars += heightAt(tabBar_, width);
    QWidget *page = scroll_->widget();
    if (chartTab_) {
        // The wheel is sized first, because the page's height depends on it.
        chartTab_->fitBody(width, maxHeight);
        // A wheel that scrolls leaves room for the scroll bar beside it.
        if (bars + heightAt(page, width) > maxHeight)
            chartTab_->fitBody(width - scroll_->verticalScrollBar()->sizeHint().width(), maxHeight);
    }
    // Measured afresh, since the second fit may have changed the page's height.
    const int wanted = bars + heightAt(page, width);
    const int height = std::min(wanted, maxHeight);
    // Centres what is left over: with 772 available and 500 wanted, the top lies at 14 + 136 =
    // 150.
    surface_->setGeometry(kInsetX, kInsetY + (maxHeight - height) / 2, width, height);
}

bool QiZhengDetailDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    // The base class returns false, so the window still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

bool QiZhengDetailDialog::focusNextPrevChild(bool next)
{
    // The dialog itself is the first stop, so the list is never empty and the remainder below
    // never divides by 0.
    QList<QWidget *> stops{this};
    for (QWidget *child : findChildren<QWidget *>())
        if ((child->focusPolicy() & Qt::TabFocus) && child->isVisibleTo(this) && child->isEnabled())
            stops << child;
    // Focus outside the list gives -1 and counts as stop 0. With four stops, forward from 3 leads
    // to (3 + 1) % 4 = 0, and backward from 0 to (0 + 3) % 4 = 3.
    const qsizetype at = stops.indexOf(QApplication::focusWidget());
    const qsizetype count = stops.size();
    stops[((at < 0 ? 0 : at) + (next ? 1 : count - 1)) % count]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Tells Qt that the focus has moved, so it does not look for a next widget outside the dialog.
    return true;
}

void QiZhengDetailDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        closeDialog();
    else
        QWidget::keyPressEvent(event);
}

void QiZhengDetailDialog::mousePressEvent(QMouseEvent *event)
{
    // Presses that the surface's children ignore arrive here as well, hence the test. The event
    // stays accepted either way, so it does not reach the window beneath.
    if (!surface_->geometry().contains(event->position().toPoint()))
        closeDialog();
}

void QiZhengDetailDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The alpha is int(255 × 0.86) = 219. The surface is a child and is painted over this fill.
    painter.fillRect(rect(), QColor(0, 0, 0, int(255 * kBarrierOpacity)));
}
