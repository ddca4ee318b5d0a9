#pragma once

#include <QObject>

class BackendClient;

// The daily sky report's holder as the root places it. The report itself,
// its load and its pages come with the daily sky work.
class SkyReportHolder : public QObject
{
    Q_OBJECT
public:
    enum class LoadState { idle, loading, loaded, notGenerated, error };

    explicit SkyReportHolder(BackendClient &backend, QObject *parent = nullptr);

    LoadState state() const { return state_; }

signals:
    void changed();

private:
    BackendClient &backend_;
    LoadState state_ = LoadState::idle;
};
