#pragma once
// The numbered operations of the magnifier. Every way of reaching an action
// (hotkeys, menus, the tray icon, command lines of a second start) ends in
// Lupe::execute(code, value) with one of these codes.
//
// Flag operations take kSwitchOn, kSwitchOff or kSwitchToggle. A "set"
// operation takes the new value, its "adjust" twin a signed amount to add.
// LUPEPOS takes a position value (NamedPositions.h), SHAPE a shape number,
// the others nothing.
//
// To add an operation: give it the next free code here, handle it in
// Lupe::execute (Lupe.cpp; a set/adjust pair of a numeric field is one row of
// kNumberOperations there) and give it a row in the function table
// (FunctionTable.cpp) so that hotkeys, menus and command lines can name it.
#include <cstdint>

namespace vistrel {

enum Operation : int {
    kOpNone = 0,
    kOpQuit = 1,
    kOpShowSetting = 2,
    kOpShowPosSize = 3,
    kOpShowKey = 4,
    kOpShowShortcut = 5,
    kOpShowInfo = 6,
    kOpVisible = 7,
    kOpTopmost = 8,
    kOpTop = 9,
    kOpAutoMove = 10,
    kOpMousePursuit = 11,
    kOpShowCursor = 12,
    kOpMouseTrans = 13,
    kOpTransDraw = 14,
    kOpShape = 15,
    kOpLupeLine = 16,
    kOpLupePos = 17,
    kOpLupeLeftSet = 18,
    kOpLupeLeftAdjust = 19,
    kOpLupeTopSet = 20,
    kOpLupeTopAdjust = 21,
    kOpLupeSizeSet = 22,
    kOpLupeSizeAdjust = 23,
    kOpLupeWidthSet = 24,
    kOpLupeWidthAdjust = 25,
    kOpLupeHeightSet = 26,
    kOpLupeHeightAdjust = 27,
    kOpLineWidthSet = 28,
    kOpLineWidthAdjust = 29,
    kOpLineColorSet = 30,
    kOpZoomSet = 31,
    kOpZoomAdjust = 32,
    kOpZoomXAdjust = 33,
    kOpZoomXSet = 34,
    kOpZoomYSet = 35,
    kOpZoomYAdjust = 36,
    kOpRevX = 37,
    kOpRevY = 38,
    kOpRevColor = 39,
    kOpOffsetXSet = 40,
    kOpOffsetXAdjust = 41,
    kOpOffsetYSet = 42,
    kOpOffsetYAdjust = 43,
    kOpOffsetReset = 44,
    kOpTransparencySet = 45,
    kOpTransparencyAdjust = 46,
    kOpTimerSet = 47,
    kOpTimerAdjust = 48,
    kOpAutoHide = 49,
    kOpAutoHideTimeSet = 50,
    kOpAutoHideTimeAdjust = 51,
    kOpLast = 51,
};

enum SwitchValue : std::int32_t { kSwitchOn = 0, kSwitchOff = 1, kSwitchToggle = 2 };

// The dialogs operations 2–6 open.
enum class LupeDialog { Settings, PositionSize, Keys, Shortcut, Information };

// The flag bit a switch operation changes (0 for other operations).
std::uint32_t switchFlag(int code);

// Applies a switch value to `flags`.
std::uint32_t switchFlags(std::uint32_t flags, std::uint32_t bit, std::int32_t value);

} // namespace vistrel
