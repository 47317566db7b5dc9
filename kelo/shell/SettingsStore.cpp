#include "kelo/shell/SettingsStore.h"

namespace kelo {
namespace {
SettingsStore* g_store = nullptr;
}
SettingsStore* settings() { return g_store; }
void setSettings(SettingsStore* store) { g_store = store; }
} // namespace kelo
