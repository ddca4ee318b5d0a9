// Times the chat's drawing: a 1,000-message conversation (questions and
// replies with mixed markdown, tables and code) built, laid out and painted
// once, then a 20,000-character reply streamed in pushes of 200 characters
// as they would arrive ten times a second, each push laid out and its
// 800-pixel viewport painted at the bottom of the reply. Prints the time to the first
// paint, the cost of one push and the peak memory of the process. A third
// conversation of 20 replies, each with a BaZi chart above its text, is built
// and painted once, then repainted in the other theme.

#include "app/theme/app_theme.h"
#include "assistant/model_config_service.h"
#include "core/clock.h"
#include "core/http_transport.h"
#include "core/preference_store.h"
#include "platform/secret_store.h"
#include "services/auth/auth_provider.h"
#include "services/auth/current_user.h"
#include "services/auth/token_store.h"
#include "services/backend/backend_client.h"
#include "ui/chat/chat_message_view.h"

#include "sample_charts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const char *const kReplies[] = {
    "## 运势概览\n\n根据你的**八字**，今年整体*平稳上升*。\n\n- 上半年宜稳守\n- 下半年有贵人相助，可以考虑 `跳槽`\n"
    "  - 尤其是九月前后\n\n> 命理只是参考，选择在你自己手中。\n",
    "| 月份 | 运势 | 建议 |\n|---|---|---|\n| 一月 | 平 | 静观其变 |\n| 五月 | 吉 | 主动出击，把握机会 |\n"
    "| 九月 | 大吉 | 贵人运旺，适合谈合作 |\n\n总体而言，**五月**和**九月**最值得把握。\n",
    "Here is the calculation:\n\n```python\ndef lucky(month):\n    return month in (5, 9)\n\nprint([m for m in range(1, 13) "
    "if lucky(m)])\n```\n\n1. Run it\n2. Read the **months**\n3. See [the docs](https://example.com/docs)\n",
    "### 小结\n\n今年的关键词是*耐心*与**行动**。遇事先想清楚再动手，不必急于一时；该出手时就果断出手。"
    "这样既能守住基本盘，也能抓住机会。\n\n---\n\n祝你一切顺利！\n",
};

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

long peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

ChatMessage messageAt(int i, const QDateTime &now)
{
    ChatMessage message;
    message.id = QString::number(i);
    message.createdAt = now.addSecs(i - 1000);
    if (i % 2 == 0) {
        message.role = MessageRole::user;
        message.content = QStringLiteral("第 %1 个问题：我今年的运势如何？事业和感情分别要注意什么？").arg(i);
    } else {
        message.role = MessageRole::assistant;
        message.content = QString::fromUtf8(kReplies[(i / 2) % 4]);
        message.metadata = Json{{"token_usage", {{"prompt", 900}, {"completion", 300}, {"total", 1200}}}};
    }
    return message;
}

// Paints the widget as it stands into an image.
void paintOnce(QWidget &widget, QImage &target)
{
    QPainter painter(&target);
    widget.render(&painter);
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    RealClock clock;
    HttpTransport transport(clock);
    PreferenceStore preferences(dir.filePath(QStringLiteral("prefs.ini")));
    BackendClient backend(transport, preferences, QString());
    MemorySecretStore secrets;
    TokenStore tokens(secrets, backend);
    ModelConfigService modelConfig(backend);
    CurrentUser currentUser;
    AuthProvider auth(backend, tokens, modelConfig, currentUser, clock);
    const QDateTime now = clock.now();
    constexpr int kWidth = 900;
    constexpr int kViewport = 800;

    // The whole conversation: build every view, lay out, paint the first screen.
    {
        QElapsedTimer timer;
        timer.start();
        QScrollArea area;
        area.setWidgetResizable(true);
        area.resize(kWidth, kViewport);
        auto *list = new QWidget;
        auto *column = new QVBoxLayout(list);
        for (int i = 0; i < 1000; ++i)
            column->addWidget(new ChatMessageView({messageAt(i, now)}, auth, clock, list));
        area.setWidget(list);
        const double buildMs = elapsedMs(timer);
        area.show();
        QCoreApplication::sendPostedEvents();  // polish and layout requests
        QImage screen(area.size(), QImage::Format_ARGB32_Premultiplied);
        paintOnce(area, screen);
        const double firstPaintMs = elapsedMs(timer);
        std::printf("1,000 messages: built in %.0f ms, first paint at %.0f ms (list height %d px)\n", buildMs,
                    firstPaintMs, list->height());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();

    // One reply streamed: 100 pushes of 200 characters, each laid out and painted.
    QString reply;
    while (reply.size() < 20000) {
        for (const char *part : kReplies)
            reply += QString::fromUtf8(part);
    }
    reply.truncate(20000);
    ChatMessage inFlight;
    inFlight.id = QStringLiteral("1_assistant");
    inFlight.role = MessageRole::assistant;
    QScrollArea streamArea;
    streamArea.setWidgetResizable(true);
    streamArea.resize(kWidth, kViewport);
    auto *streaming = new ChatMessageView({inFlight, QString()}, auth, clock);
    streamArea.setWidget(streaming);
    streamArea.show();
    QCoreApplication::sendPostedEvents();
    std::vector<double> costs;
    QImage viewport(streamArea.size(), QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer timer;
    for (qsizetype shown = 200; shown <= reply.size(); shown += 200) {
        timer.start();
        streaming->setStreamedText(reply.left(shown));
        QCoreApplication::sendPostedEvents();  // the layout request of the grown reply
        streamArea.verticalScrollBar()->setValue(streamArea.verticalScrollBar()->maximum());
        paintOnce(streamArea, viewport);
        costs.push_back(elapsedMs(timer));
    }
    std::vector<double> sorted = costs;
    std::sort(sorted.begin(), sorted.end());
    double total = 0;
    for (double cost : costs)
        total += cost;
    std::printf("stream of 20,000 characters, %zu pushes: first %.2f ms, mean %.2f ms, median %.2f ms, "
                "95th %.2f ms, slowest %.2f ms, last (20,000 characters) %.2f ms per push; "
                "budget at 10 pushes a second: 100 ms\n",
                costs.size(), costs.front(), total / double(costs.size()), sorted[sorted.size() / 2],
                sorted[sorted.size() * 95 / 100], sorted.back(), costs.back());

    // Twenty replies with a BaZi chart each.
    {
        const Json chart = sampleChart("bazi_chart");
        QElapsedTimer chartTimer;
        chartTimer.start();
        QScrollArea area;
        area.setWidgetResizable(true);
        area.resize(kWidth, kViewport);
        area.setPalette(lightTheme().palette());
        auto *list = new QWidget;
        auto *column = new QVBoxLayout(list);
        for (int i = 0; i < 20; ++i) {
            ChatMessage message = messageAt(2 * i + 1, now);
            message.metadata = Json{{"charts", Json::array({{{"type", "bazi"}, {"data", chart}}})}};
            column->addWidget(new ChatMessageView({message}, auth, clock, list));
        }
        area.setWidget(list);
        area.show();
        QCoreApplication::sendPostedEvents();
        QImage screen(area.size(), QImage::Format_ARGB32_Premultiplied);
        paintOnce(area, screen);
        const double firstPaintMs = elapsedMs(chartTimer);
        chartTimer.start();
        area.setPalette(darkTheme().palette());
        QCoreApplication::sendPostedEvents();
        paintOnce(area, screen);
        std::printf("first paint, 20 BaZi charts: %.1f ms\n", firstPaintMs);
        std::printf("theme switch, 20 BaZi charts: %.1f ms\n", elapsedMs(chartTimer));
    }
    std::printf("peak memory: %.1f MB resident\n", double(peakResidentKb()) / 1024.0);
    return 0;
}
