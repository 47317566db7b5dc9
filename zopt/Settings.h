#pragma once

#include <string>

#include "zopt/ColourRules.h"
#include "zopt/Reducer.h"

namespace zopt {

class ConfigStore;

// Kinds of section "mode".
enum InputKind : int { kInSheet = 0, kInSheetDirectory = 1, kInBmp = 2, kInBmpDirectory = 3 };
enum OutputKind : int { kOutSheet = 0, kOutSheetDirectory = 1, kOutBmp = 2, kOutBmpDirectory = 3 };
enum PaletteSource : int { kPaletteFile = 0, kPaletteFromBmp = 2, kPaletteHardware = 4 };
constexpr int kLastHardwareKind = 8;  // kinds 4-8 name a hardware screen

// Everything a run takes from the configuration.
struct Settings {
    int inputKind = 0;
    int outputKind = 0;
    int paletteSource = 0;
    ReductionParams reduction;
    // Paths of section "file"; nullptr when the key is missing.
    const char* inputPath = nullptr;
    const char* outputPath = nullptr;
    const char* palettePath = nullptr;
    ColourRules rules;
};

Settings readSettings(const ConfigStore& store);

}  // namespace zopt
