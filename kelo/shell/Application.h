#pragma once
// What the running editor holds once per process: the settings store in use
// and the settings read from it. Only the application reaches these; the
// libraries below it are handed what they need (a store, an option record).
#include "kelo/base/AppSettings.h"
#include "kelo/base/SettingsStore.h"

namespace kelo {

// The store in use by the running program (set by the application at start;
// tests set their own). Never null once the application has started.
SettingsStore* settings();
void setSettings(SettingsStore* store);

// The application's settings (one per process).
AppSettings& appSettings();

} // namespace kelo
