#include "ui/profile/chart_settings_page.h"

#include "app/texts/app_localizations.h"
#include "app/texts/pick_by_locale.h"
#include "app/theme/app_theme.h"
#include "assistant/agent_service.h"
#include "core/log.h"
#include "ui/profile/chart_settings_rows.h"
#include "ui/profile/section_header.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/choice_chip.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/loading_view.h"
#include "ui/widgets/material_icons.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/page_title_bar.h"
#include "ui/widgets/text_labels.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstring>

namespace {

constexpr int kMessageMs = 4000;

// A rounded card whose colours follow the palette at paint time.
class Card : public QWidget
{
public:
    Card(bool accent, QWidget *parent) : QWidget(parent), accent_(accent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppTheme theme = themeOf(palette());
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = accent_ ? theme.primaryContainer : theme.surfaceContainer;
        painter.setPen(accent_ ? Qt::NoPen : QPen(theme.outlineVariant, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }

private:
    bool accent_;
};

// The variant a variant-dependent row belongs to; none for the other rows.
std::optional<int> variantOf(const char *key)
{
    for (const auto &[rowKey, variant] : {std::pair{"yearJiaJu", 0}, {"yueJiaQiJuType", 1}, {"dayJiaJu", 2}}) {
        if (std::strcmp(rowKey, key) == 0)
            return variant;
    }
    return std::nullopt;
}

QString forms(const char *simplified, const char *traditional, const char *english)
{
    return ThreeForms{simplified, traditional, english}.text();
}

}  // namespace

ChartSettingsPage::ChartSettingsPage(AgentService &agent, Clock &clock, const AppLocalizations &texts,
                                     QWidget *parent)
    : QWidget(parent), agent_(agent), clock_(clock)
{
    setObjectName(QStringLiteral("ChartSettingsPage"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);

    QHBoxLayout *bar = pageTitleBar(this, texts.chartSettings());
    save_ = new BusyButton(texts.save(), 16, 2, this);
    save_->setObjectName(QStringLiteral("saveButton"));
    save_->setFlat(true);
    connect(save_, &QPushButton::clicked, this, &ChartSettingsPage::save);
    bar->addWidget(save_);

    body_ = new QStackedWidget(this);
    body_->addWidget(loadingView(body_));
    auto *scroll = new QScrollArea(body_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(buildContent());
    body_->addWidget(scroll);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addLayout(bar);
    outer->addWidget(body_, 1);
    refresh();
    QTimer::singleShot(0, this, &ChartSettingsPage::load);
}

QWidget *ChartSettingsPage::buildContent()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 16, 16, 32);
    layout->setSpacing(0);

    auto *intro = new Card(true, content);
    auto *introLayout = new QHBoxLayout(intro);
    introLayout->setContentsMargins(12, 12, 12, 12);
    introLayout->setSpacing(10);
    auto *icon = new QLabel(intro);
    icon->setPixmap(material::icon(material::infoOutline, themeOf(palette()).primary, 20).pixmap(20, 20));
    introLayout->addWidget(icon, 0, Qt::AlignTop);
    auto *introText = noteLabel(
        forms("以下为排盘默认参数。聊天时若未特别指定，将使用此处的设置；若在对话中明确要求某一参数（如\"用恒星制排盘\"），"
              "则以对话中的要求为准。一般用户无需理解各项含义，保留默认值即可。",
              "以下為排盤預設參數。聊天時若未特別指定，將使用此處的設定；若在對話中明確要求某一參數（如「用恆星制排盤」），"
              "則以對話中的要求為準。一般使用者無需理解各項含義，保留預設值即可。",
              "These are the default charting parameters. Unless you specify otherwise in a conversation, these "
              "settings are used; if you explicitly request a parameter in the conversation (e.g. \"use the sidereal "
              "system\"), the conversation wins. Most users can simply keep the defaults."),
        13, intro);
    introText->setForegroundRole(QPalette::WindowText);
    introLayout->addWidget(introText, 1);
    layout->addWidget(intro);

    const auto section = [this, layout, content](const QString &title, const std::optional<QString> &subtitle) {
        layout->addSpacing(24);
        layout->addWidget(sectionHeader(title, subtitle, content));
        QWidget *card = sectionCard(content);
        layout->addWidget(card);
        return card;
    };

    QWidget *general = section(forms("通用设置", "通用設定", "General"),
                               forms("所有术数门类共用的参数", "所有術數門類共用的參數", "Parameters shared by all systems"));
    general->layout()->addWidget(optionRow("sect", general));
    general->layout()->addWidget(noteLabel(
        forms("传统派：23:00即换日柱，子时整体属次日\n新派：00:00才换日柱，23:00-00:00仍属当日（称夜子时）",
              "傳統派：23:00即換日柱，子時整體屬次日\n新派：00:00才換日柱，23:00-00:00仍屬當日（稱夜子時）",
              "Traditional: the day pillar changes at 23:00 — the whole Zi hour belongs to the next day.\n"
              "Modern: the day pillar changes at 00:00 — 23:00–00:00 still belongs to the current day (the \"night "
              "Zi hour\")."),
        12, general));

    QWidget *bazi = section(forms("四柱八字", "四柱八字", "Four Pillars (BaZi)"), std::nullopt);
    auto *switchRow = new QHBoxLayout;
    auto *switchLabel = new QLabel(forms("真太阳时校正", "真太陽時校正", "True solar time correction"), bazi);
    switchLabel->setTextFormat(Qt::PlainText);
    switchRow->addWidget(switchLabel, 1);
    solarTime_ = new ToggleSwitch(bazi);
    solarTime_->setObjectName(QStringLiteral("solarTimeSwitch"));
    connect(solarTime_, &ToggleSwitch::clicked, this, [this](bool on) {
        values_.set("is_truesolartime", on);
        refresh();
    });
    switchRow->addWidget(solarTime_);
    static_cast<QVBoxLayout *>(bazi->layout())->addLayout(switchRow);

    QWidget *qizheng = section(forms("七政四余", "七政四餘", "Seven Luminaries & Four Remnants"), std::nullopt);
    for (const char *key : {"mansion_mode", "life_mode", "self_mode", "adjust_mode"})
        qizheng->layout()->addWidget(optionRow(key, qizheng));

    QWidget *liuren = section(forms("大六壬", "大六壬", "Da Liu Ren"), std::nullopt);
    for (const char *key : {"guirenpaifa", "sehaifa"})
        liuren->layout()->addWidget(optionRow(key, liuren));

    QWidget *qimen = section(forms("奇门遁甲", "奇門遁甲", "Qi Men Dun Jia"), std::nullopt);
    qimen->layout()->addWidget(optionRow("jia", qimen));
    qimen->layout()->addWidget(noteLabel(
        forms("年家以年柱、月家以月柱、日家以日柱为排盘锚点；三家定局各自独立，下方「起局方式」只对时家有效。",
              "年家以年柱、月家以月柱、日家以日柱為排盤錨點；三家定局各自獨立，下方「起局方式」只對時家有效。",
              "The year / month / day variants use the year, month and day pillar as their anchor. Each determines "
              "its own ju independently; the \"Ju method\" below applies only to the hour variant."),
        12, qimen));
    for (const char *key : {"yearJiaJu", "yueJiaQiJuType", "dayJiaJu", "qijuFangshi", "paipanFangshi", "jigongFangshi"})
        qimen->layout()->addWidget(optionRow(key, qimen));
    qimen->layout()->addWidget(advancedGroup(qimen));
    layout->addStretch(1);
    return content;
}

QWidget *ChartSettingsPage::sectionCard(QWidget *parent)
{
    auto *card = new Card(false, parent);
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(16, 12, 16, 16);
    layout->setSpacing(12);
    return card;
}

QWidget *ChartSettingsPage::optionRow(const char *key, QWidget *parent)
{
    const OptionRow &row = ::optionRow(key);
    auto *widget = new QWidget(parent);
    widget->setObjectName(QString::fromLatin1(key) + QStringLiteral("Row"));
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(noteLabel(row.label.text(), 13, widget));
    auto *chips = new FlowLayout(nullptr, 8);
    layout->addLayout(chips);
    RowView view{&row, widget, new QButtonGroup(widget), {}};
    for (size_t i = 0; i < row.chips.size(); ++i) {
        auto *chip = new ChoiceChip(row.chips[i].label.text(), widget);
        view.group->addButton(chip, int(i));
        chips->addWidget(chip);
        view.chips.push_back(chip);
    }
    connect(view.group, &QButtonGroup::idClicked, this, [this, &row](int index) {
        values_.set(row.key, row.chips[size_t(index)].value);
        refresh();
    });
    rows_.push_back(view);
    return widget;
}

QWidget *ChartSettingsPage::advancedGroup(QWidget *parent)
{
    auto *group = new QWidget(parent);
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto *toggle = new QToolButton(group);
    toggle->setObjectName(QStringLiteral("advancedToggle"));
    toggle->setText(forms("高级设置（飞盘相关）", "高級設定（飛盤相關）", "Advanced (flying chart)"));
    toggle->setCheckable(true);
    toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toggle->setLayoutDirection(Qt::RightToLeft);
    toggle->setCursor(Qt::PointingHandCursor);
    toggle->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; font-weight: 600; "
                                         "padding: 4px 0; }"));
    auto *rows = new QWidget(group);
    rows->setObjectName(QStringLiteral("advancedRows"));
    auto *rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(12);
    for (const char *key : {"usezhongmen", "feipanxingmenfeigongFangshi", "feipantianpanfeigongFangshi", "anganqufa"})
        rowsLayout->addWidget(optionRow(key, rows));
    rows->setVisible(false);
    const auto showOpen = [toggle, rows](bool open) {
        rows->setVisible(open);
        toggle->setIcon(material::icon(open ? material::expandLess : material::expandMore,
                                       toggle->palette().color(QPalette::WindowText), 20));
    };
    showOpen(false);
    connect(toggle, &QToolButton::toggled, group, showOpen);
    layout->addWidget(toggle, 0, Qt::AlignLeft | Qt::AlignAbsolute);
    layout->addWidget(rows);
    return group;
}

void ChartSettingsPage::load()
{
    try {
        values_.apply(agent_.readToolPreferences());
    } catch (const std::exception &error) {
        logline::warn(pickByLocale(QStringLiteral("加载排盘偏好失败: "), QStringLiteral("載入排盤偏好失敗: "),
                                   QStringLiteral("Failed to load chart preferences: ")) +
                      QString::fromUtf8(error.what()));
    }
    loading_ = false;
    refresh();
}

void ChartSettingsPage::save()
{
    if (loading_ || saving_)
        return;
    saving_ = true;
    refresh();
    // The save completes also when the page closes meanwhile; only what the
    // page shows stops.
    const Json members = {{"tool_preferences", values_.toJson()}};
    QPointer<ChartSettingsPage> self(this);
    AgentService &agent = agent_;
    QTimer::singleShot(0, &agent, [self, &agent, members] {
        std::optional<QString> failure;
        try {
            agent.mergeUserPreferences(members);
        } catch (const std::exception &error) {
            failure = QString::fromUtf8(error.what());
        }
        if (self && self->open_)
            self->saveEnded(failure);
    });
}

void ChartSettingsPage::saveEnded(const std::optional<QString> &failure)
{
    if (!failure) {
        showMessage(parentWidget() ? parentWidget() : this,
                    forms("排盘设置已保存", "排盤設定已儲存", "Chart settings saved"));
        close();
        return;
    }
    showMessage(this, forms("保存失败: ", "儲存失敗: ", "Save failed: ") + shownErrorText(*failure));
    saving_ = false;
    refresh();
}

void ChartSettingsPage::showMessage(QWidget *host, const QString &text)
{
    MessageBar::show(host, text, kMessageMs, clock_);
}

void ChartSettingsPage::refresh()
{
    body_->setCurrentIndex(loading_ ? 0 : 1);
    save_->setVisible(!loading_);
    save_->setBusy(saving_);
    save_->setEnabled(!saving_);
    solarTime_->setChecked(values_.value("is_truesolartime").get<bool>());
    const Json &variant = values_.value("jia");
    for (const RowView &view : rows_) {
        const int selected = selectedChip(*view.row, values_.value(view.row->key));
        view.group->setExclusive(false);
        for (size_t i = 0; i < view.chips.size(); ++i)
            view.chips[i]->setChecked(int(i) == selected);
        view.group->setExclusive(true);
        if (const std::optional<int> only = variantOf(view.row->key))
            view.widget->setVisible(variant == *only);
    }
}

void ChartSettingsPage::closeEvent(QCloseEvent *event)
{
    if (open_) {
        open_ = false;
        emit closed();
    }
    QWidget::closeEvent(event);
}
