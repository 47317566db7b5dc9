#pragma once
// The hotkey list and its file "KeyData.dat" beside the program (a profile
// file). Sections Key001, Key002, … (up to Key999) are read in order until
// the first one whose FuncType is empty:
//   FuncType    function keyword        FuncOption  option text
//   KeyCode     virtual-key code        KeyMod      modifier bits (Alt 1, Ctrl 2, Shift 4, Win 8)
// Numbers may be decimal or "0x" hexadecimal; KeyMod_Shift, KeyMod_Ctrl,
// KeyMod_Alt and KeyMod_Win set to "ON" add their bit as well. Writing stores
// every entry in list order (KeyCode and KeyMod as "0x%X"), then one section
// whose FuncType is empty, and removes the sections after it.
#include <cstdint>
#include <vector>

#include "vistrel/FunctionTable.h"

namespace kelo {
class ProfileFile;
}

namespace vistrel {

struct HotkeyEntry {
    std::uint8_t keyCode = 0;
    std::uint8_t modifiers = 0;
    FunctionCall call;
    friend bool operator==(const HotkeyEntry&, const HotkeyEntry&) = default;
    bool sameKey(const HotkeyEntry& o) const { return keyCode == o.keyCode && modifiers == o.modifiers; }
};

inline constexpr int kMaxHotkeySections = 999;

std::vector<HotkeyEntry> readKeyData(const kelo::ProfileFile& file);
void writeKeyData(kelo::ProfileFile& file, const std::vector<HotkeyEntry>& entries);

} // namespace vistrel
