#pragma once
// Everything the application reads from the settings store at start-up and
// writes back when the main frame closes.
#include "kelo/base/AnimationWindowSettings.h"
#include "kelo/base/Options.h"
#include "kelo/base/ToolWindowSettings.h"

namespace kelo {

// Options that take effect only at the next start: the values in effect for
// this run, copied right after loading. The rest of the program reads these;
// the options dialog changes only the stored options.
struct StartupCopies {
    bool enable_fullcolor{true};
    bool enable_optdlg_style{true};
    bool enable_dlgbar_old{false};
};

struct AppSettings {
    Options options;
    AnimationWindowSettings animation;
    StartupCopies inEffect;
};

// Start-up: "Dialog\Anm", "Dialog\AnmFrm", "Dialog\AnmPro", then every
// "Option" key in table order, each read with the current value as the
// default; then the start-up copies are taken.
void loadAppSettings(SettingsStore& store, AppSettings& settings);
// Main frame closing: the same keys in the same order, then the tool-window
// keys; to a profile file all of it is written in one save.
void saveAppSettings(SettingsStore& store, const AppSettings& settings, const ToolWindowSettings& toolWindows);

} // namespace kelo
