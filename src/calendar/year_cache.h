#pragma once

#include <functional>
#include <map>
#include <mutex>

namespace calendar {

// Values computed once per year and kept for the life of the process. The
// returned reference stays valid (map nodes do not move); access is locked so
// that the cache may be used from several threads.
template <typename Value>
class YearCache
{
public:
    explicit YearCache(std::function<Value(int)> compute) : m_compute(std::move(compute)) {}

    const Value &at(int year)
    {
        std::lock_guard lock(m_mutex);
        auto found = m_values.find(year);
        if (found == m_values.end())
            found = m_values.emplace(year, m_compute(year)).first;
        return found->second;
    }

private:
    std::function<Value(int)> m_compute;
    std::mutex m_mutex;
    std::map<int, Value> m_values;
};

}  // namespace calendar
