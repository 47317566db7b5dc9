#include "kelo/shell/Application.h"

namespace kelo {
namespace {
SettingsStore* g_store = nullptr;
}

SettingsStore* settings() { return g_store; }
void setSettings(SettingsStore* store) { g_store = store; }

AppSettings& appSettings() {
    static AppSettings settings;
    return settings;
}

} // namespace kelo
