#pragma once
// The monitors of the desktop, as the loupe's bounds and named positions need
// them.
#include <vector>

#include "vistrel/Geometry.h"

namespace vistrel {

struct MonitorLayout {
    std::vector<Rect> monitors;  // full rectangles in desktop coordinates; the first is the primary
    Rect workArea;               // the primary monitor less panels (the "full-screen" area)

    // The monitor with the largest overlap with `r`; when none overlaps, the
    // one closest to it. A layout without monitors gives a 640 × 480 screen.
    Rect nearestTo(const Rect& r) const;
    // The bounding rectangle of all monitors and of the point (0, 0).
    Rect unionWithOrigin() const;
};

} // namespace vistrel
