#pragma once
// Key codes of hotkeys. "KeyData.dat" stores keys as the Windows virtual-key
// codes it has always used (0x41 'A', 0x70 F1, 0x25 the left arrow, …), so
// that a file keeps its meaning; this one table gives each code its display
// name and the X keysym it is grabbed as.
#include <cstdint>
#include <optional>
#include <string>

namespace vistrel {

enum HotkeyModifier : std::uint8_t {
    kModAlt = 1,
    kModCtrl = 2,
    kModShift = 4,
    kModWin = 8,
};

struct VirtualKey {
    std::uint8_t code;     // the virtual-key code
    std::uint32_t keysym;  // the X keysym
    const char* name;      // display name
};

// The row of a virtual-key code, null when the table has none.
const VirtualKey* virtualKey(std::uint8_t code);
// The virtual-key code of an X keysym (letters in either case), if any.
std::optional<std::uint8_t> virtualKeyOfKeysym(std::uint32_t keysym);

// "Ctrl + ", "Shift + ", "Alt + ", "Win + " for the modifiers present, in that
// order, then the key: "←", "↑", "→", "↓" for the arrows, else its name, else
// "[%02X]".
std::string keyDisplayText(std::uint8_t code, std::uint8_t modifiers);

} // namespace vistrel
