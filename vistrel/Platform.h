#pragma once
// The screen services the magnifier needs from the desktop, behind one small
// interface so that the rules above it run without a display. The X11
// implementation is vistrel/x11/X11Screen; tests use a screen in memory.
// One object is used by one thread at a time (the repaint thread has its own).
#include <optional>

#include "vistrel/Geometry.h"
#include "vistrel/Monitors.h"
#include "vistrel/PixelImage.h"
#include "vistrel/ReferenceWindow.h"

namespace vistrel {

enum class CaptureMode {
    WithoutLupe,  // the desktop as it is beneath the loupe (the loupe left out)
    WithLupe,     // the desktop as it is seen, the loupe included
};

class ScreenAccess {
public:
    virtual ~ScreenAccess() = default;

    // The pointer in desktop coordinates; nullopt when it cannot be read.
    virtual std::optional<Point> pointerPosition() = 0;
    // Fills `out` with the pixels of `source` (out is resized to its size);
    // parts outside every monitor are black. False when nothing could be read
    // (`out` is then black).
    virtual bool capture(const Rect& source, CaptureMode mode, PixelImage& out) = 0;
    // The current pointer image; false when the desktop cannot give it.
    virtual bool cursorImage(CursorImage& out) = 0;
    virtual MonitorLayout monitors() = 0;
    virtual WindowStack windowStack() = 0;
    // The loupe's own window, which WithoutLupe leaves out and the reference
    // window rule passes over.
    virtual void setLupeWindow(WindowId id) = 0;
};

} // namespace vistrel
