// Throughput of the stream reader over an event stream of chat-completion
// chunks, fed in small and in network-sized pieces without copying them. The
// time per megabyte should stay flat as the stream grows; the headline
// figures are those of the larger answer stream.
#include "assistant/stream_reader.h"
#include "core/app_flavor.h"
#include "core/clock.h"
#include "core/json.h"

#include <QElapsedTimer>
#include <QLoggingCategory>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

QByteArray event(const Json &delta)
{
    const Json chunk = {{"id", "chatcmpl-bench"},
                        {"object", "chat.completion.chunk"},
                        {"choices", Json::array({{{"index", 0}, {"delta", delta}, {"finish_reason", nullptr}}})}};
    return "data: " + json::toBytes(chunk) + "\n\n";
}

// Answer text with Chinese, emoji and the model name, a reasoning piece now
// and then, and a tool-call markup block spread over many events.
QByteArray answerStream(qsizetype size)
{
    const char *const pieces[] = {"根据你的八字，", "日主偏弱，", "DeepSeek 认为", "今年😀运势",
                                  "平稳向好。\n\n", "- 事业：",   "稳中有进\n",    "**注意**健康。"};
    QByteArray stream;
    for (int n = 0; stream.size() < size; ++n) {
        if (n % 400 == 399) {
            stream += event({{"content", "<｜｜DSML｜｜tool_calls><｜｜DSML｜｜invoke name=\"calculate_bazi\">"}});
            for (int i = 0; i < 100; ++i)
                stream += event({{"content", "<｜｜DSML｜｜parameter name=\"p" + std::to_string(i) + "\">值" +
                                                 std::to_string(i) + "</｜｜DSML｜｜parameter>"}});
            stream += event({{"content", "</｜｜DSML｜｜invoke></｜｜DSML｜｜tool_calls>"}});
        } else if (n % 50 == 7) {
            stream += event({{"reasoning_content", "先看日主强弱。"}});
        } else {
            stream += event({{"content", pieces[n % std::size(pieces)]}});
        }
    }
    return stream + "data: [DONE]\n\n";
}

// One markup block over the whole stream: the reader waits for its closing
// tag all along, which must not make it rescan the growing block.
QByteArray oneBlockStream(qsizetype size)
{
    QByteArray stream = event({{"content", "<｜｜DSML｜｜tool_calls><｜｜DSML｜｜invoke name=\"calculate_bazi\">"}});
    for (int i = 0; stream.size() < size; ++i)
        stream += event({{"content", "<｜｜DSML｜｜parameter name=\"p" + std::to_string(i % 50) + "\">值" +
                                         std::to_string(i) + "</｜｜DSML｜｜parameter>"}});
    return stream + event({{"content", "</｜｜DSML｜｜invoke></｜｜DSML｜｜tool_calls>"}}) + "data: [DONE]\n\n";
}

double run(const QByteArray &stream, qsizetype chunkSize, qint64 &shown)
{
    RealClock clock;
    shown = 0;
    QElapsedTimer timer;
    timer.start();
    StreamReader reader(clock, clock.now(), [&shown](const QString &piece) { shown += piece.size(); });
    const QByteArrayView bytes(stream);
    for (qsizetype offset = 0; offset < bytes.size(); offset += chunkSize)
        reader.feed(bytes.sliced(offset, std::min(chunkSize, bytes.size() - offset)));
    reader.finish();
    return double(timer.nsecsElapsed()) / 1e9;
}

}  // namespace

int main()
{
    setAppFlavor(AppFlavor::cn);
    QLoggingCategory::setFilterRules(QStringLiteral("orvessa=false"));

    std::printf("%-10s %-8s %-8s %10s %10s %12s\n", "kind", "stream", "chunk", "seconds", "MB/s", "chars shown");
    const std::pair<const char *, QByteArray (*)(qsizetype)> kinds[] = {{"answer", answerStream},
                                                                        {"one block", oneBlockStream}};
    std::map<qsizetype, double> headline;  // MB/s of the 8 MB answer stream by chunk size
    for (const auto &[kind, make] : kinds) {
        for (const qsizetype megabytes : {1, 8}) {
            const QByteArray stream = make(megabytes * 1024 * 1024);
            for (const qsizetype chunkSize : {7, 1500}) {
                qint64 shown = 0;
                const double seconds = run(stream, chunkSize, shown);
                const double rate = double(stream.size()) / (1024 * 1024) / seconds;
                std::printf("%-10s %-8s %-8s %10.3f %10.1f %12lld\n", kind,
                            qPrintable(QStringLiteral("%1 MB").arg(megabytes)),
                            qPrintable(QStringLiteral("%1 B").arg(chunkSize)), seconds, rate,
                            static_cast<long long>(shown));
                if (kind == kinds[0].first && megabytes == 8)
                    headline[chunkSize] = rate;
            }
        }
    }
    std::printf("stream reader, 7-byte chunks: %.1f MB/s\n", headline[7]);
    std::printf("stream reader, 1,500-byte chunks: %.1f MB/s\n", headline[1500]);
    return 0;
}
