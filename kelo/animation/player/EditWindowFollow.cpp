#include "kelo/animation/player/EditWindowFollow.h"

#include <algorithm>
#include <cmath>

namespace kelo {
namespace {

// The first image pixel of a window `client` screen pixels wide at `zoom`
// that puts the middle of [start, start + size) in the window's middle.
int centred(int start, int size, int client, int zoom) {
    const double visible = double(client) / double(std::max(zoom, 1));
    return int(std::floor(double(start) + double(size) / 2.0 - visible / 2.0));
}

} // namespace

void followScroll(int type, const AnmFrame& frame, const AnmFrame* previous, const ImageViewport& view, int& x,
                  int& y) {
    if (type == kFollowKeepPlace && previous && previous->window == frame.window) {
        x = view.scrollX + (frame.srcX - previous->srcX);
        y = view.scrollY + (frame.srcY - previous->srcY);
        return;
    }
    x = centred(frame.srcX, frame.width, view.clientWidth, view.zoom);
    y = centred(frame.srcY, frame.height, view.clientHeight, view.zoom);
}

} // namespace kelo
