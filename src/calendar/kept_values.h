#pragma once

#include <functional>
#include <map>
#include <mutex>

namespace calendar {

// Values computed once per key (a year, a lunation, a term of a year) and
// kept for the life of the process. The returned reference stays valid (map
// nodes do not move); access is locked so that the values may be asked for
// from several threads. A computation must not ask its own KeptValues.
template <typename Key, typename Value>
class KeptValues
{
public:
    explicit KeptValues(std::function<Value(const Key &)> compute) : m_compute(std::move(compute)) {}

    const Value &at(const Key &key)
    {
        std::lock_guard lock(m_mutex);
        auto found = m_values.find(key);
        if (found == m_values.end())
            found = m_values.emplace(key, m_compute(key)).first;
        return found->second;
    }

private:
    std::function<Value(const Key &)> m_compute;
    std::mutex m_mutex;
    std::map<Key, Value> m_values;
};

}  // namespace calendar
