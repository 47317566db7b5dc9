#pragma once
// Window operations on the loupe that the toolkit does not do reliably.
// They are issued on the connection that owns the window (the toolkit's), so
// that they reach the server in order with the toolkit's own requests.
#include <xcb/xcb.h>

namespace vistrel::x11 {

// Before the window is first shown: the screen's default colour map (a shaped
// window with a colour map of its own leaves black instead of the windows
// beneath around its shape) and no save-under.
void prepareLupeWindow(xcb_connection_t* c, xcb_window_t window);

// Clicks pass through the window (an empty input shape) or reach it again.
void setClickThrough(xcb_connection_t* c, xcb_window_t window, bool through);

// Kept above other windows (_NET_WM_STATE_ABOVE): before mapping as the
// window's own property, once mapped as a request to the window manager.
void setKeepAbove(xcb_connection_t* c, xcb_window_t window, bool above);

} // namespace vistrel::x11
