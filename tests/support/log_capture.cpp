#include "log_capture.h"

namespace {
QStringList *g_lines = nullptr;
QtMessageHandler g_previous = nullptr;
}  // namespace

LogCapture::LogCapture() : previous_(qInstallMessageHandler(&LogCapture::handler))
{
    g_lines = &lines_;
    g_previous = previous_;
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(previous_);
    g_lines = nullptr;
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (g_lines)
        g_lines->append(message);
    if (g_previous)
        g_previous(type, context, message);
}

QStringList LogCapture::lines() const
{
    return lines_;
}

bool LogCapture::contains(const QString &fragment) const
{
    return count(fragment) > 0;
}

int LogCapture::count(const QString &fragment) const
{
    int n = 0;
    for (const QString &line : lines_)
        n += line.contains(fragment) ? 1 : 0;
    return n;
}

void LogCapture::clear()
{
    lines_.clear();
}
