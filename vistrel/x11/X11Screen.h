#pragma once
// The magnifier's screen services on an X server.
//
// Capture reads only the source rectangle, through MIT-SHM when the server
// offers it (GetImage otherwise). A root-window image shows every window as it
// is seen, the loupe and semi-transparent windows included; that is the
// CaptureMode::WithLupe picture. For WithoutLupe the part of the source under
// the loupe is rebuilt from the windows themselves: the screen keeps the
// contents of every top-level window off screen (Composite redirection, asked
// for by the capturing connection when no compositing manager does it
// already), so the loupe's own window is simply left out, the windows below
// it are read in stacking order, each over the one beneath (32-bit windows
// blended by their alpha), on top of the desktop wallpaper (_XROOTPMAP_ID) or
// black. Without the Composite extension the root image is used as it is.
//
// The pointer image comes from XFixes, the monitors from RandR (the root
// window's size without it), the work area from _NET_WORKAREA, the window
// stack from _NET_CLIENT_LIST_STACKING with _NET_ACTIVE_WINDOW (without a
// window manager: the root window's children and the input focus). Docks are
// windows of type _NET_WM_WINDOW_TYPE_DOCK.
#include <memory>

#include "vistrel/Platform.h"
#include "vistrel/x11/X11Connection.h"

namespace vistrel::x11 {

class X11Screen final : public ScreenAccess {
public:
    // `forCapture`: this connection will capture (it asks for the window
    // contents to be kept). Null when no X server answers.
    static std::unique_ptr<X11Screen> open(const char* display, bool forCapture);
    ~X11Screen() override;

    std::optional<Point> pointerPosition() override;
    bool capture(const Rect& source, CaptureMode mode, PixelImage& out) override;
    bool cursorImage(CursorImage& out) override;
    MonitorLayout monitors() override;
    WindowStack windowStack() override;
    void setLupeWindow(WindowId id) override { lupe_ = id; }

    bool usesSharedMemory() const { return shm_ != nullptr; }
    bool keepsWindowContents() const { return redirected_; }
    X11Connection& connection() { return *conn_; }

private:
    struct Shm;
    explicit X11Screen(std::unique_ptr<X11Connection> conn);

    // Copies `rect` (drawable coordinates) of `drawable` into `out` at `at`;
    // 32-bit drawables are blended over what is there when `blend` is set.
    bool readInto(xcb_drawable_t drawable, const Rect& rect, PixelImage& out, Point at, bool blend);
    struct LupeFrame {
        xcb_window_t window;  // the loupe's top-level window (its frame, if it has one)
        Rect rect;
    };
    void rebuildUnderLupe(xcb_window_t lupeTop, const Rect& hole, const Rect& source, PixelImage& out);
    std::optional<LupeFrame> lupeFrame();
    xcb_window_t topLevelOf(xcb_window_t w);

    std::unique_ptr<X11Connection> conn_;
    std::unique_ptr<Shm> shm_;
    bool composite_ = false;
    bool redirected_ = false;
    bool xfixes_ = false;
    bool randr_ = false;
    bool formatOk_ = false;     // 32 bits a pixel, least significant byte first
    WindowId lupe_ = 0;
};

} // namespace vistrel::x11
