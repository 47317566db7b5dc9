#pragma once
// The reference window of the W_ positions: the active window or, when that
// is the loupe itself, the next window below it; invisible windows and docks
// (panels, task bars) are passed over on the way down. Without an active
// window (no window manager tells one) the walk starts at the top of the
// stack.
#include <cstdint>
#include <optional>
#include <vector>

#include "vistrel/Geometry.h"

namespace vistrel {

using WindowId = std::uint32_t;

struct StackedWindow {
    WindowId id = 0;
    Rect rect;            // outer rectangle in desktop coordinates
    bool visible = true;  // mapped and not minimised
    bool dock = false;    // a panel or task bar
};

struct WindowStack {
    std::vector<StackedWindow> topFirst;  // top-level windows, topmost first
    std::optional<WindowId> active;       // the active window, when known
};

// The rectangle of the reference window, nullopt when no window qualifies.
std::optional<Rect> referenceWindowRect(const WindowStack& stack, WindowId lupe);

} // namespace vistrel
