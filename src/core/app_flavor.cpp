/*
 * Holds the flavor of the process and derives the display name, language and script from it.
 * setAppFlavor must run first, because these readers go through appFlavor, which throws while
 * nothing is set.
 */
#include "core/app_flavor.h"

#include <optional>
#include <stdexcept>

namespace {
std::optional<AppFlavor> g_flavor;
}

void setAppFlavor(AppFlavor flavor)
{
    // Setting the same flavor again is accepted; a different one throws and leaves the stored
    // value unchanged.
    if (g_flavor && *g_flavor != flavor)
        throw std::logic_error("AppFlavor is set once");
    g_flavor = flavor;
}

AppFlavor appFlavor()
{
    if (!g_flavor)
        throw std::logic_error("AppFlavor read before it was set");
    return *g_flavor;
}

QString appFlavorText(AppFlavor flavor)
{
    switch (flavor) {
    case AppFlavor::cn:
        return QStringLiteral("AppFlavor.cn");
    }
    return {};
}

QString appDisplayName()
{
    switch (appFlavor()) {
    case AppFlavor::cn:
        return QStringLiteral("Orvessa");
    }
    return {};
}

QString appLanguageCode()
{
    switch (appFlavor()) {
    case AppFlavor::cn:
        return QStringLiteral("zh");
    }
    return {};
}

QString appScriptCode()
{
    switch (appFlavor()) {
    case AppFlavor::cn:
        return {};
    }
    return {};
}
