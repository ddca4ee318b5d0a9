/*
 * Keeps view choices in JSON objects held by shared pointers, so a write through one
 * ChartViewState is seen by the others made for the same message and entry.
 */
#include "ui/charts/common/chart_view_state.h"

ChartViewState::ChartViewState() : map_(std::make_shared<Json>(Json::object())) {}

ChartViewState::ChartViewState(std::shared_ptr<Json> map) : map_(std::move(map)) {}

Json ChartViewState::value(std::string_view key) const
{
    const auto it = map_->find(key);
    return it == map_->end() ? Json() : *it;
}

void ChartViewState::setValue(std::string_view key, Json value)
{
    (*map_)[std::string(key)] = std::move(value);
}

ChartViewState ChartViewStates::stateFor(const QString &messageId, int entryIndex)
{
    // The first request inserts a null pointer, filled below; later ones find the same object.
    std::shared_ptr<Json> &map = states_[{messageId, entryIndex}];
    if (!map)
        map = std::make_shared<Json>(Json::object());
    return ChartViewState(map);
}
