/*
 * Owns the shared services and wires them to one another by reference. Members are built from top
 * to bottom and destroyed in reverse, so a member may use only those declared above it, and it
 * goes before they do. Moving a declaration can therefore hand a service an object that is not
 * built yet.
 */
#pragma once

#include "app/theme/theme_mode.h"
#include "assistant/agent_service.h"
#include "assistant/analysis_rules.h"
#include "assistant/model_config_service.h"
#include "core/clock.h"
#include "core/http_transport.h"
#include "core/preference_store.h"
#include "data/store/chat_database.h"
#include "data/store/chat_sync_service.h"
#include "platform/app_lifecycle.h"
#include "platform/keychain_secret_store.h"
#include "platform/machine_id.h"
#include "platform/system_theme_probe.h"
#include "platform/wake_lock.h"
#include "services/auth/current_user.h"
#include "services/auth/device_id_util.h"
#include "services/auth/event_tracker.h"
#include "services/auth/pending_usage.h"
#include "services/auth/token_store.h"
#include "services/backend/backend_client.h"
#include "ui/daily/daily_sky_service.h"

#include <memory>

// The long-lived services of the process, created once, in dependency order,
// after the application object exists.
struct AppServices
{
    AppServices(const QString &serverBaseUrl, std::unique_ptr<PreferenceStore> preferenceStore,
                std::unique_ptr<SecretStore> secretStore, const QString &dataDirectory);

    RealClock clock;
    HttpTransport transport{clock};
    // The constructor dereferences this pointer to build the backend below, so it must not be null
    // and must stay above it.
    std::unique_ptr<PreferenceStore> preferences;
    QString serverAddress;
    BackendClient backend;
    SystemMachineId machineId;
    DeviceIdUtil deviceIds{backend, machineId};
    EventTracker events{backend, deviceIds};
    // Dereferenced by the token store's initialiser on the next line, so a null store must not be
    // passed in.
    std::unique_ptr<SecretStore> secrets;
    TokenStore tokens{*secrets, backend};
    CurrentUser currentUser;
    ModelConfigService modelConfig{backend};
    PendingUsage pendingUsage{backend, clock};
    ChatDatabase database;
    ChatSyncService sync{backend, database, clock};
    AnalysisRules analysisRules;
    // Declared after everything it is given, from the transport to the event tracker.
    AgentService agent{backend, database, sync, clock,
                       AgentService::Services{transport, modelConfig, analysisRules, pendingUsage, currentUser, events}};
    SystemWakeLock wakeLock;
    SystemThemeProbe themeProbe;
    ThemeModeSettings themeMode{backend, themeProbe};
    DailySkyService dailySky;
    AppLifecycle lifecycle;
};
