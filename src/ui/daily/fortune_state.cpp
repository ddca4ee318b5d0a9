/*
 * Gives each load state a fixed text, its qualified enumerator name.
 */
#include "ui/daily/fortune_state.h"

QString fortuneStateText(FortuneState state)
{
    switch (state) {
    case FortuneState::idle:
        return QStringLiteral("FortuneState.idle");
    case FortuneState::loading:
        return QStringLiteral("FortuneState.loading");
    case FortuneState::loaded:
        return QStringLiteral("FortuneState.loaded");
    case FortuneState::notGenerated:
        return QStringLiteral("FortuneState.notGenerated");
    case FortuneState::error:
        return QStringLiteral("FortuneState.error");
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return {};
}
