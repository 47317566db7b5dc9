#pragma once
// The loupe's settings record: every key of section "Lupe" of "Vistrel.ini",
// its default and its bounds, the mask of keys changed since the last save,
// and the rules for reading, clamping and writing it.
//
//   key           field          default                  bounds
//   Left          left           (work width − width) / 2 [union.left − monitor width, union.right]
//   Top           top            (work height − height)/2 [union.top − monitor height, union.bottom]
//   Width         width          200                      50 … width of the monitor nearest the loupe
//   Height        height         200                      50 … height of that monitor
//   Offset-X/-Y   offsetX/Y      0                        −width … width / −height … height
//   Zoom-X/-Y     zoomX/Y (%)    200                      50 … 500
//   Flag          flags          0x5                      the LupeFlag bits
//   ShapeType     shape          0                        0 rectangle, 1 ellipse
//   LineWidth     lineWidth      1                        1 … 10
//   LineColor     lineColor      0 (0x00BBGGRR)           0xFFFFFFFF draws an inverting line
//   Transparency  transparency   0                        0 … 254 (opacity is 255 − transparency)
//   RedrawTime    redrawTime ms  50                       10 … 1000
//   AutoHideTime  autoHideTime   3000                     500 … 10000
//
// "union" is the bounding rectangle of all monitors and of the origin; the
// monitor is the one nearest the loupe. Values are read as decimal or "0x"
// hexadecimal numbers. Arithmetic on the fields is done in 64 bits and then
// clamped, so adjusting past a bound stops at the bound instead of wrapping.
#include <cstdint>
#include <optional>
#include <string_view>

#include "vistrel/Geometry.h"
#include "vistrel/Monitors.h"

namespace kelo {
class ProfileFile;
}

namespace vistrel {

enum LupeFlag : std::uint32_t {
    kFlagVisible = 0x0001,       // loupe shown
    kFlagTopmost = 0x0002,       // always on top
    kFlagLine = 0x0004,          // border line drawn
    kFlagAutoMove = 0x0008,      // the loupe follows the pointer
    kFlagMousePursuit = 0x0010,  // magnify the area around the pointer
    kFlagShowCursor = 0x0020,    // draw the pointer into the picture
    kFlagMouseTrans = 0x0040,    // clicks pass through the loupe
    kFlagRevY = 0x0080,          // mirror top to bottom
    kFlagRevX = 0x0100,          // mirror left to right
    kFlagRevColor = 0x0200,      // invert colours
    kFlagTransDraw = 0x0400,     // capture the loupe itself too (see LupeRenderer.h)
    kFlagAutoHide = 0x0800,      // hide while the pointer rests
};

// One bit per stored key group.
enum DirtyBit : std::uint32_t {
    kDirtyLeft = 0x1,
    kDirtyTop = 0x2,
    kDirtyWidth = 0x4,
    kDirtyHeight = 0x8,
    kDirtyOffset = 0x10,
    kDirtyZoomX = 0x20,
    kDirtyZoomY = 0x40,
    kDirtyFlag = 0x80,
    kDirtyShape = 0x100,
    kDirtyLineWidth = 0x400,
    kDirtyLineColor = 0x800,
    kDirtyTransparency = 0x1000,
    kDirtyRedrawTime = 0x2000,
    kDirtyAutoHideTime = 0x4000,
    kDirtyAll = 0x7DFF,
};

inline constexpr std::uint32_t kInvertLineColor = 0xFFFFFFFFu;
inline constexpr int kShapeRect = 0;
inline constexpr int kShapeEllipse = 1;

inline constexpr int kMinSize = 50;
inline constexpr int kMinZoom = 50, kMaxZoom = 500;
inline constexpr int kMinLineWidth = 1, kMaxLineWidth = 10;
inline constexpr int kMaxTransparency = 254;
inline constexpr int kMinRedrawTime = 10, kMaxRedrawTime = 1000;
inline constexpr int kMinAutoHideTime = 500, kMaxAutoHideTime = 10000;

inline constexpr const char* kLupeSection = "Lupe";

struct LupeSettings {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 200;
    std::int32_t height = 200;
    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;
    std::int32_t zoomX = 200;
    std::int32_t zoomY = 200;
    std::uint32_t flags = kFlagVisible | kFlagLine;
    std::int32_t shape = kShapeRect;
    std::int32_t lineWidth = 1;
    std::uint32_t lineColor = 0;
    std::int32_t transparency = 0;
    std::int32_t redrawTime = 50;
    std::int32_t autoHideTime = 3000;

    bool has(std::uint32_t flag) const { return (flags & flag) != 0; }
    Rect rect() const { return Rect::fromSize(left, top, width, height); }
    friend bool operator==(const LupeSettings&, const LupeSettings&) = default;
};

// The record with its defaults; the position centres a loupe of the default
// size in `workArea`.
LupeSettings defaultLupeSettings(const Rect& workArea);

// Clamps the fields named by `mask` (DirtyBit values) to their bounds; the
// size is clamped before the position and the offsets, which depend on it.
void clampLupeSettings(LupeSettings& s, std::uint32_t mask, const MonitorLayout& monitors);

// Reads section "Lupe"; a missing key or an empty value keeps the default.
// The values read are clamped; `changed` receives the dirty bits of the keys
// whose stored value was out of bounds (so the corrected value is written back).
LupeSettings readLupeSettings(const kelo::ProfileFile& ini, const MonitorLayout& monitors,
                              std::uint32_t* changed = nullptr);

// Writes the keys named by `dirty` into section "Lupe" (every key when
// `fileExists` is false). Left and Top are written whenever the loupe does not
// follow the pointer. Flag and LineColor are written as "0x%X", the others in
// decimal.
void writeLupeSettings(kelo::ProfileFile& ini, const LupeSettings& s, std::uint32_t dirty, bool fileExists);

// The dirty bits of the keys whose values differ between two records.
std::uint32_t settingsDifference(const LupeSettings& a, const LupeSettings& b);

// A stored number: optional blanks and sign, then "0x"/"0X" and hexadecimal
// digits or decimal digits; what follows the digits is ignored. Wraps modulo
// 2^32 like the stored 32-bit values. nullopt when there are no digits.
std::optional<std::int32_t> parseStoredNumber(std::string_view text);

} // namespace vistrel
