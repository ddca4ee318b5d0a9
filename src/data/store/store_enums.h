#pragma once

#include <QString>

#include <array>
#include <optional>

enum class MessageRole { user, assistant, system, tool };
enum class MemoryType { working, episodic, semantic };
enum class SyncStatus { synced, notSynced };

// The names of each enumeration's values, in declaration order.
template <typename E>
struct EnumNames;

template <>
struct EnumNames<MessageRole>
{
    static constexpr const char *type = "MessageRole";
    static constexpr std::array<const char *, 4> values{"user", "assistant", "system", "tool"};
};

template <>
struct EnumNames<MemoryType>
{
    static constexpr const char *type = "MemoryType";
    static constexpr std::array<const char *, 3> values{"working", "episodic", "semantic"};
};

template <>
struct EnumNames<SyncStatus>
{
    static constexpr const char *type = "SyncStatus";
    static constexpr std::array<const char *, 2> values{"synced", "notSynced"};
};

// The stored and transmitted form: the value name alone ("assistant").
template <typename E>
QString valueName(E value)
{
    return QString::fromLatin1(EnumNames<E>::values.at(static_cast<std::size_t>(value)));
}

// The form used in logs: "MessageRole.assistant".
template <typename E>
QString enumTextForm(E value)
{
    return QString::fromLatin1(EnumNames<E>::type) + QLatin1Char('.') + valueName(value);
}

// The value with that name; none when no value has it.
template <typename E>
std::optional<E> fromValueName(const QString &name)
{
    const auto &values = EnumNames<E>::values;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (name == QLatin1String(values[i]))
            return static_cast<E>(i);
    }
    return std::nullopt;
}
