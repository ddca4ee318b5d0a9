/*
 * Loads the sky report through the service and announces each state change. Every load takes a
 * number, and only the answer to the latest one changes the state and releases the waiting
 * callbacks.
 */
#include "ui/daily/sky_report_holder.h"

#include "ui/daily/daily_sky_service.h"

#include <exception>

SkyReportHolder::SkyReportHolder(DailySkyService &service, QObject *parent) : QObject(parent), service_(service) {}

void SkyReportHolder::loadSkyReport(std::function<void()> done)
{
    const quint64 load = ++latestLoad_;
    if (done)
        waiting_.push_back(std::move(done));
    state_ = FortuneState::loading;
    emit changed();
    try {
        service_.fetchSkyReport(this, [this, load](std::optional<SkyReport> report) {
            // A newer load has begun; its end also serves this load's waiter, which is still in
            // the list.
            if (load != latestLoad_)
                return;
            if (report) {
                report_ = std::move(report);
                state_ = FortuneState::loaded;
            } else {
                state_ = FortuneState::notGenerated;
            }
            finish(load);
        });
    } catch (const std::exception &error) {
        // A fetch that throws ends here, so its waiters are released too.
        state_ = FortuneState::error;
        errorMessage_ = QString::fromUtf8(error.what());
        finish(load);
    }
}

void SkyReportHolder::finish(quint64 load)
{
    emit changed();
    if (load != latestLoad_)
        return;  // a listener started another load, which the waiters now wait for
    // Moved out first, so that a callback which starts a new load adds to a fresh list, not the
    // one being walked.
    std::vector<std::function<void()>> waiting = std::move(waiting_);
    waiting_.clear();
    for (const auto &done : waiting)
        done();
}
