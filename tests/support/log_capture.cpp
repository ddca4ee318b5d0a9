/*
 * Installs a Qt message handler that stores each message in the live object's list and then passes
 * it on. The handler is static, so it finds that list through a file-level pointer, and one mutex
 * guards both.
 */
#include "log_capture.h"

#include <QMutex>

namespace {
QStringList *g_lines = nullptr;
QtMessageHandler g_previous = nullptr;
// Lines also come from the store's checkpoint thread.
QMutex g_mutex;
}  // namespace

LogCapture::LogCapture() : previous_(qInstallMessageHandler(&LogCapture::handler))
{
    const QMutexLocker lock(&g_mutex);
    g_lines = &lines_;
    g_previous = previous_;
}

LogCapture::~LogCapture()
{
    // The old handler returns first, then the pointer is cleared under the lock, so a handler call
    // still running finds null and not a destroyed list.
    qInstallMessageHandler(previous_);
    const QMutexLocker lock(&g_mutex);
    g_lines = nullptr;
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        const QMutexLocker lock(&g_mutex);
        if (g_lines)
            g_lines->append(message);
    }
    if (g_previous)
        g_previous(type, context, message);
}

QStringList LogCapture::lines() const
{
    const QMutexLocker lock(&g_mutex);
    return lines_;
}

bool LogCapture::contains(const QString &fragment) const
{
    return count(fragment) > 0;
}

int LogCapture::count(const QString &fragment) const
{
    int n = 0;
    // lines() returns a copy, so the matching runs without the lock.
    for (const QString &line : lines())
        n += line.contains(fragment) ? 1 : 0;
    return n;
}

void LogCapture::clear()
{
    const QMutexLocker lock(&g_mutex);
    lines_.clear();
}
