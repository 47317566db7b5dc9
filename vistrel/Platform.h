#pragma once
// The desktop services the magnifier needs, behind small interfaces so that
// the rules above them run without a display: the screen (X11Screen; tests use
// a screen in memory) and global hotkeys (X11Hotkeys). One object is used by
// one thread at a time (the repaint thread has its own screen).
#include <cstdint>
#include <optional>
#include <vector>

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

// Global hotkeys: key combinations that reach the magnifier whichever
// window has the keyboard. Keys are virtual-key codes (VirtualKeys.h).
class HotkeyAccess {
public:
    virtual ~HotkeyAccess() = default;
    // Takes the combination for `id`; false when the desktop refuses it (another
    // program holds it).
    virtual bool grab(int id, std::uint8_t keyCode, std::uint8_t modifiers) = 0;
    virtual void release(int id) = 0;
    // Readable when hotkey presses may be waiting (for the event loop).
    virtual int eventFd() const = 0;
    // The ids of the hotkeys pressed since the last call, in order.
    virtual std::vector<int> takePressed() = 0;
};

} // namespace vistrel
