#pragma once

#include "core/json.h"

#include <QString>

#include <map>
#include <memory>
#include <string_view>
#include <utility>

// The choices a user makes inside one chart view (a varga, a tab, a wheel
// layer), kept apart from the view so that a view built again for the same
// chart starts where the last one was. A view reads and writes its own keys.
// Copies share the same state.
class ChartViewState
{
public:
    // A state of its own, for a view shown outside a conversation.
    ChartViewState();

    // Null when the key was never set.
    Json value(std::string_view key) const;
    void setValue(std::string_view key, Json value);

private:
    friend class ChartViewStates;
    explicit ChartViewState(std::shared_ptr<Json> map);

    std::shared_ptr<Json> map_;
};

// The chart view states of the charts a message list shows, by message id and
// chart entry index. The message list owns it and hands each chart view its
// state, so that rebuilding an entry (a palette change, the end of a turn)
// keeps what the user chose.
class ChartViewStates
{
public:
    ChartViewState stateFor(const QString &messageId, int entryIndex);

private:
    std::map<std::pair<QString, int>, std::shared_ptr<Json>> states_;
};
