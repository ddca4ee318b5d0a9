#pragma once

#include "core/json.h"

#include <QString>

#include <functional>

// A queue is a JSON array of usage records, oldest first:
// {"mid", "model", "p", "pc", "c", "t", "ts"}.

struct AddOutcome
{
    bool added = false;
    Json queue = Json::array();

    // "AddOutcome(added: true, len: 3)"
    QString toString() const;
};

struct FlushOutcome
{
    int sent = 0;
    Json remaining = Json::array();

    // "FlushOutcome(sent: 20, remain: 5)"
    QString toString() const;
};

// Appends `record` unless one with the same "mid" and "t" is queued; keeps
// at most the newest 100 records.
AddOutcome addQueued(Json queue, const Json &record);

// Sends one record and reports whether the server took it.
using UsageSender = std::function<void(const Json &record, std::function<void(bool sent)> done)>;

// Resends the queue oldest first, one record at a time: records older than
// seven days are dropped unsent, at most 20 sends are tried, and the walk
// stops at the third failure in a row; whatever is not sent stays, in order.
void resendQueued(Json queue, qint64 nowMs, UsageSender sender, std::function<void(FlushOutcome)> done);
