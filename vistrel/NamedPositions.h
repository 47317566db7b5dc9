#pragma once
// Named loupe positions (operation LUPEPOS). A position value holds a
// horizontal code in its upper 16 bits and a vertical code in its lower 16
// bits; 0xFFFF leaves that coordinate alone. In each code:
//   bit 3  reference: set = the reference window, clear = the monitor nearest the loupe
//   bit 2  centre
//   bit 1  the right (bottom) side instead of the left (top)
//   bit 0  outside the reference instead of inside
// The names: W_LO 9, W_LI 8, W_CT 12, W_RI 10, W_RO 11 and M_LI 0, M_CT 4,
// M_RI 2 horizontally; W_TO, W_TI, W_MD, W_BI, W_BO and M_TI, M_MD, M_BI
// vertically with the same codes; and every "horizontal-vertical" pair of two
// W_ names or of two M_ names.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vistrel/Geometry.h"

namespace vistrel {

inline constexpr std::uint16_t kPositionUnchanged = 0xFFFF;

enum PositionBit : std::uint16_t {
    kPosOutside = 0x1,
    kPosFar = 0x2,
    kPosCentre = 0x4,
    kPosWindow = 0x8,
};

struct NamedPosition {
    std::string name;     // "W_LO", "M_RI-M_BI", …
    std::string caption;  // shown in dialogs
    std::int32_t value;   // horizontal code << 16 | vertical code
};

// The 50 names: the 16 single names in table order, then the 25 window pairs
// and the 9 monitor pairs.
const std::vector<NamedPosition>& namedPositions();
// The value of a name (case-blind), nullopt for an unknown name.
std::optional<std::int32_t> positionValue(std::string_view name);
// The entry with that value, or null.
const NamedPosition* positionByValue(std::int32_t value);

inline constexpr std::uint16_t horizontalCode(std::int32_t value) { return std::uint16_t(std::uint32_t(value) >> 16); }
inline constexpr std::uint16_t verticalCode(std::int32_t value) { return std::uint16_t(std::uint32_t(value) & 0xFFFF); }
// Whether either code of the value asks for the reference window.
inline constexpr bool positionUsesWindow(std::int32_t value) {
    const auto h = horizontalCode(value), v = verticalCode(value);
    return (h != kPositionUnchanged && (h & kPosWindow)) || (v != kPositionUnchanged && (v & kPosWindow));
}

// One coordinate placed against the reference span [refStart, refEnd) for a
// loupe extent `size`.
std::int32_t placeCoordinate(std::uint16_t code, std::int32_t refStart, std::int32_t refEnd, std::int32_t size);

// The loupe's new top-left corner for a position value: `window` is the
// reference window's rectangle (the monitor when there is none), `monitor`
// the full rectangle of the monitor nearest the loupe.
Point placeLupe(std::int32_t value, const Rect& lupe, const Rect& window, const Rect& monitor);

} // namespace vistrel
