#pragma once
// "ｴﾃﾞｨｯﾄｳｨﾝﾄﾞｳに反映": while it is on, each frame the player shows scrolls
// the image window it comes from.
//
// Type 0 puts the middle of the frame's rectangle in the middle of the
// window. Type 1 moves the image by the distance between the previous
// frame's rectangle and this one's, so the new frame appears where the
// previous one was; when there is no previous frame, or it came from another
// window, the frame is centred as with type 0. Either works fully only when
// the image may scroll until its border reaches the window's middle
// (enable_scroll_center); otherwise the window's scroll range stops it at
// the image's borders.
#include "kelo/animation/frames/AnmFrame.h"
#include "kelo/animation/frames/OpenImageWindows.h"

namespace kelo {

inline constexpr int kFollowCentre = 0;
inline constexpr int kFollowKeepPlace = 1;

// The scroll position (image pixel at the window's top-left) for showing
// `frame` in a window with view `view`; `previous` is the frame shown before
// (null: none).
void followScroll(int type, const AnmFrame& frame, const AnmFrame* previous, const ImageViewport& view, int& x,
                  int& y);

} // namespace kelo
