#pragma once
// The table of section "Option": every key with its field, in the order the
// options are read at start-up and written when the main frame closes.
#include "kelo/base/Options.h"
#include "kelo/base/SettingsTable.h"

namespace kelo {

inline constexpr const char* kOptionSection = "Option";

const SettingSection<Options>& optionSection();

// All "Option" keys in table order, each read with the current value as the
// default; bytes keep their low 8 bits, grid_big_x/grid_big_y their low 16,
// flags become true or false.
void loadOptions(SettingsStore& store, Options& options);
void saveOptions(SettingsStore& store, const Options& options);

} // namespace kelo
