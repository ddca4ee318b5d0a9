/*
 * Assembles the course page as one scrolling column of blocks, with an enquiry bar laid over its
 * lower edge. The constructor fills the column from top to bottom, ends it with an empty spacer,
 * then creates the bar. The bar belongs to no layout: placeBar positions it, at first from the
 * constructor and then on each resize, and gives the spacer the same height so that the last block
 * can be scrolled clear of the bar. The bar's button copies the organiser's id and confirms with a
 * message.
 */
#include "ui/info/course_page.h"

#include "app/texts/site_address.h"
#include "ui/info/course_blocks.h"
#include "ui/info/info_page_parts.h"
#include "ui/widgets/text_labels.h"
#include "ui/widgets/button_style.h"
#include "ui/widgets/clipboard.h"
#include "ui/widgets/material_icons.h"
#include "ui/widgets/message_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <array>

namespace {

constexpr int kCopyMessageMs = 3000;

// The enquiry bar: an almost opaque surface with a thin accent line along
// its top and a soft shadow above it.
class EnquiryBar : public QWidget
{
public:
    // Height of the strip at the top of the bar that holds only the shadow. It is part of the
    // widget, so the page shows through there and the surface starts below it.
    static constexpr int kShadow = 10;

    explicit EnquiryBar(QWidget *parent) : QWidget(parent) { setContentsMargins(0, kShadow, 0, 0); }

protected:
    // Paints from back to front: the shadow in the top strip, the surface from y = 10 down, then
    // the accent line over the surface's first 2 pixels. Painted earlier, the line would be
    // covered by the surface.
    void paintEvent(QPaintEvent *) override
    {
        // Read at each paint, so a changed palette shows at the next repaint without any stored
        // colour.
        const AppTheme theme = themeOf(palette());
        QPainter painter(this);
        const QColor shade = theme.dark ? QColor(0, 0, 0) : QColor(20, 30, 60);
        QLinearGradient shadow(0, 0, 0, kShadow);
        shadow.setColorAt(0, withAlpha(shade, 0));
        // The shadow grows from nothing at the top to its full strength where the surface begins.
        // A dark theme needs 0.35, since a shade of 0.10 would hardly show on a dark page.
        shadow.setColorAt(1, withAlpha(shade, theme.dark ? 0.35 : 0.10));
        painter.fillRect(QRect(0, 0, width(), kShadow), shadow);
        painter.fillRect(QRect(0, kShadow, width(), height() - kShadow), theme.surface);
        painter.fillRect(QRect(0, kShadow, width(), 2), withAlpha(theme.primary, 0.8));
    }
};

// Plain pointers to string literals, which live as long as the program; the text helper in the
// constructor turns them into QString.
struct Feature
{
    const char *badge, *title, *description;
};

}  // namespace

CoursePage::CoursePage(Clock &clock, Clipboard &clipboard, QWidget *parent)
    : QWidget(parent), clock_(clock), clipboard_(clipboard)
{
    setObjectName(QStringLiteral("CoursePage"));
    setAutoFillBackground(true);
    // Also sets scroll_, which scrollArea hands out. The returned column is the one inside the
    // scrolled body.
    QVBoxLayout *column = info::scrollingPage(this, QStringLiteral("大六壬培训课程"), &scroll_);
    QWidget *body = column->parentWidget();
    auto text = [](const char *utf8) { return QString::fromUtf8(utf8); };
    // Adds one card per entry, in the order given. It captures locals by reference, so it is for
    // use inside this constructor only.
    auto features = [&](std::initializer_list<Feature> list) {
        for (const Feature &f : list)
            column->addWidget(course::featureCard(text(f.badge), text(f.title), text(f.description), body));
    };

    // headerCard and feeCard create their panels under the page; adding them to the column moves
    // them to the scrolled body, as Qt layouts do with their widgets.
    column->addWidget(headerCard());

    column->addWidget(course::heading(QStringLiteral("课程缘起"), body));
    column->addWidget(course::paragraph(
        QStringLiteral("大六壬被誉为“三式之首”，是传统术数中体系最为严谨的一门。学习的难点从来不在起课排盘，"
                       "而在于如何由课象一步步推出判断，建立从取象到断语的完整推理。"),
        body));
    column->addWidget(course::paragraph(
        QStringLiteral("许多学习者读书背诀多年，面对一课仍难以独立下断，根源在于缺少一条系统的进阶路径。"
                       "本课程循序渐进地搭建这套体系，目标可以概括为：会排盘、懂取象、能断课、善应验。"),
        body));

    column->addWidget(course::heading(QStringLiteral("课程特色"), body));
    features({
        {"①", "系统化教学", "由浅入深、层层递进，建立完整的知识框架，而不是零散的知识碎片。"},
        {"②", "理论与实践并重", "讲清每种课体与断法背后的道理，不靠死记口诀。"},
        {"③", "真实案例解析", "精选大量不同占问类型的真实课例，逐一拆解分析。"},
        {"④", "内容持续更新", "新的案例与专题会不断补充进课程。"},
    });

    column->addWidget(course::heading(QStringLiteral("教学方式"), body));
    column->addWidget(course::paragraph(QStringLiteral("本课程采用「直播教学 + 录播学习」相结合的多元化模式："), body));
    features({
        {"🎥", "线上直播课程", "定期开设直播课，课上可实时提问、即时解答。"},
        {"📺", "高清录播复习", "每节课均有高清录播，随时回看、反复学习。"},
        {"💬", "专属直播答疑", "定期举办线上答疑，围绕真实课例答疑解惑。"},
        {"👥", "学习社群陪伴", "专属学习社群，与同学和老师随时交流。"},
    });

    column->addWidget(course::heading(QStringLiteral("课程内容"), body));
    // Each row holds numeral, title, description and goal, in the order the loop below unpacks
    // them. All four are of the same type, so a swapped pair would compile and show up in the
    // wrong place. A further module also needs the outer size raised.
    const std::array<std::array<const char *, 4>, 4> modules = {{
        {"一", "大六壬基础理论",
         "大六壬的源流与发展，阴阳五行，天干地支，河图洛书，八卦，以及大六壬的基本概念与断课方法。",
         "学习目标：深刻理解大六壬的理论基础，为后续学习打下坚实根基。"},
        {"二", "大六壬排盘体系",
         "月将、天地盘、四课、三传、十二天将、九宗门、贵人、空亡、遁干、神煞，以及完整的起课流程。",
         "学习目标：能够独立完成各种课式的起课与排盘。"},
        {"三", "核心断课体系",
         "四课与三传的分析、初传的意义、旺衰、生克、天将、六亲、课格、吉凶与应期的判断。",
         "学习目标：建立完整的断课逻辑，能够针对不同课例进行综合分析。"},
        {"四", "专题预测应用",
         "婚姻、学业、事业、求财、生意、合同、官司、疾病、房产、出行、寻人寻物与择时等专题的课例方法。",
         "学习目标：掌握不同类型预测事项的分析思路，提高实际应用能力。"},
    }};
    for (const auto &[numeral, title, description, goal] : modules)
        column->addWidget(course::moduleCard(text(numeral), text(title), text(description), text(goal), body));

    column->addWidget(course::heading(QStringLiteral("适合人群"), body));
    for (const char *line : {"希望系统学习大六壬的零基础爱好者。",
                             "已学习八字、奇门遁甲、六爻等术数，希望进一步提升预测能力的学习者。",
                             "希望建立完整大六壬知识体系的研究者。",
                             "从事传统文化、易学咨询及教学工作的专业人士。",
                             "希望长期深入研究大六壬实战应用的进阶学习者。"})
        column->addWidget(course::bulletLine(text(line), body));

    column->addWidget(course::heading(QStringLiteral("授课人简介"), body));
    column->addWidget(course::paragraph(
        QStringLiteral("授课老师多年潜心研习传统术数，尤以大六壬见长，长期从事课例研究与教学，积累了大量实占经验。"),
        body));
    column->addWidget(course::paragraph(
        QStringLiteral("老师同时也是随课附赠的排盘软件与本应用的开发者，将多年的研习心得融入了程序之中。"), body));

    column->addWidget(course::heading(QStringLiteral("课程费用与学习期限"), body));
    column->addWidget(feeCard());
    column->addWidget(course::paragraph(
        QStringLiteral("一次报名即可在两年内学习全部课程内容，期间课程更新、直播答疑与学习社群均可享有。"), body));

    column->addWidget(course::heading(QStringLiteral("报名专属福利"), body));
    column->addWidget(course::benefitCard(
        QStringLiteral("1. 大六壬排盘软件使用权"),
        QStringLiteral("赠送配套的大六壬排盘计算程序，起课排盘一键完成，便于课后练习与复盘。"), body));
    column->addWidget(course::benefitCard(
        QStringLiteral("2. Orvessa AI 软件使用权"),
        QStringLiteral("开通本应用的 AI 功能，用于课后问答、知识检索与学习辅助。"), body));

    column->addWidget(course::paragraph(QStringLiteral("以上两款软件均由本课程授课老师开发。"), body, true, true));
    QWidget *footer = course::paragraph(QStringLiteral("Morrowick易学工作室 · Morrowick　|　2026 年 7 月"), body, true);
    footer->setObjectName(QStringLiteral("courseFooter"));
    column->addWidget(footer);

    // The spacer must remain the last item in the column: text added after it would end up behind
    // the bar when scrolled to the end.
    barRoom_ = new QWidget(body);
    column->addWidget(barRoom_);
    bar_ = makeEnquiryBar();
    // The bar and the scroll area overlap, so the stacking order decides which is seen and gets
    // the clicks.
    bar_->raise();
    // Comes last because placeBar uses bar_ and barRoom_ without a check, and both are null until
    // the lines above have run.
    placeBar();
}

QWidget *CoursePage::headerCard()
{
    auto *card = new info::Panel({&AppTheme::primaryContainer, std::nullopt, 0.6, 16}, this);
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(20, 18, 20, 18);
    layout->setSpacing(8);
    auto *tag = new info::Panel({&AppTheme::primary, std::nullopt, 1.0, 10}, card);
    auto *tagLayout = new QHBoxLayout(tag);
    tagLayout->setContentsMargins(10, 3, 10, 3);
    tagLayout->addWidget(info::label(QStringLiteral("Morrowick易学 · 系统实战课程"), 12, 600, &AppTheme::onPrimary, tag, false));
    // The left alignment keeps the tag as wide as its text; without it the coloured panel would
    // stretch across the card.
    layout->addWidget(tag, 0, Qt::AlignLeft);
    layout->addWidget(info::label(QStringLiteral("大六壬系统实战课程"), 24, 800, &AppTheme::onSurface, card));
    layout->addWidget(info::label(QStringLiteral("从理论基础到实战断课的进阶之路"), 14, 400, &AppTheme::onSurfaceVariant, card));
    layout->addSpacing(4);
    auto *row = new QHBoxLayout;
    // The price takes the spare width, which pushes the study period to the right edge. Both are
    // aligned to the bottom, since the price is much taller.
    row->addWidget(course::priceRow(30, false, card), 1, Qt::AlignBottom);
    row->addWidget(info::label(QStringLiteral("学习期限：2 年"), 13, 500, &AppTheme::onSurfaceVariant, card, false), 0,
                   Qt::AlignBottom);
    layout->addLayout(row);
    return card;
}

// Differs from the header card in its accent outline and in a larger price, 40 px and centred
// instead of 30 px at the left.
QWidget *CoursePage::feeCard()
{
    auto *card = new info::Panel({&AppTheme::surfaceContainer, &AppTheme::primary, 1.0, 14}, this);
    card->setObjectName(QStringLiteral("feeCard"));
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(20, 18, 20, 18);
    layout->setSpacing(8);
    layout->addWidget(course::priceRow(40, true, card));
    auto *inclusions = info::label(QStringLiteral("直播 + 录播 + 长期答疑 + 学习社群"), 14, 500, &AppTheme::onSurface, card);
    inclusions->setAlignment(Qt::AlignCenter);
    layout->addWidget(inclusions);
    return card;
}

QWidget *CoursePage::makeEnquiryBar()
{
    auto *bar = new EnquiryBar(this);
    bar->setObjectName(QStringLiteral("enquiryBar"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(24, EnquiryBar::kShadow + 12, 24, 12);
    row->setSpacing(16);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(info::label(QStringLiteral("咨询报名 · 微信"), 12, 400, &AppTheme::onSurfaceVariant, bar, false));
    QLabel *id = info::label(courseOrganiserWeChatId(), 20, 800, &AppTheme::primary, bar, false);
    id->setObjectName(QStringLiteral("organiserId"));
    // Starts from a copy of the label's font, so that size and weight stay as info::label set them
    // and only the letter spacing changes.
    QFont spaced = id->font();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    id->setFont(spaced);
    texts->addWidget(id);
    row->addLayout(texts, 1);
    auto *copy = new QPushButton(QStringLiteral("复制微信号"), bar);
    copy->setObjectName(QStringLiteral("copyWeChatButton"));
    copy->setIcon(material::icon(material::copy, &AppTheme::onPrimary));
    copy->setCursor(Qt::PointingHandCursor);
    copy->setMinimumHeight(40);
    buttonStyleOf(*copy, std::nullopt, std::nullopt, QMargins(18, 8, 18, 8));
    // Uses the clipboard and clock given to the constructor. The page keeps them as references, so
    // both must outlive it.
    connect(copy, &QPushButton::clicked, this, [this] {
        const QString wechat = courseOrganiserWeChatId();
        clipboard_.setText(wechat);
        MessageBar::show(this, QStringLiteral("已复制微信号 ") + wechat + QStringLiteral("，请打开微信添加好友咨询"),
                         kCopyMessageMs, clock_, QStringLiteral("知道了"));
    });
    row->addWidget(copy, 0, Qt::AlignVCenter);
    return bar;
}

void CoursePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout moves the bar, so without this call it would keep its old place and width when the
    // page changes size.
    placeBar();
}

// Takes the height the bar asks for and sets it against the page's lower edge at full width. On a
// page of 400 × 800 with a bar 80 high, the bar goes to y = 720 and the spacer becomes 80 high as
// well. The height is asked for anew each time, so a changed font is taken into account at the
// next resize.
void CoursePage::placeBar()
{
    const int height = bar_->sizeHint().height();
    bar_->setGeometry(0, this->height() - height, width(), height);
    barRoom_->setFixedHeight(height);
}
