#pragma once

#include "ui/daily/fortune_state.h"
#include "ui/daily/sky_report.h"

#include <QObject>

#include <functional>
#include <optional>
#include <vector>

class DailySkyService;

// The application's one holder of the day's sky report, which pages read
// and follow through changed().
class SkyReportHolder : public QObject
{
    Q_OBJECT
public:
    explicit SkyReportHolder(DailySkyService &service, QObject *parent = nullptr);

    FortuneState state() const { return state_; }
    // The last report loaded; a load that brings none keeps it.
    const std::optional<SkyReport> &report() const { return report_; }
    const std::optional<QString> &errorMessage() const { return errorMessage_; }

    // `done` runs once the holder has its new state. Loads that overlap end
    // with the result of the latest one, and every caller's `done` waits
    // for it.
    void loadSkyReport(std::function<void()> done = {});

signals:
    void changed();

private:
    void finish(quint64 load);

    DailySkyService &service_;
    FortuneState state_ = FortuneState::idle;
    std::optional<SkyReport> report_;
    std::optional<QString> errorMessage_;
    quint64 latestLoad_ = 0;
    std::vector<std::function<void()>> waiting_;
};
