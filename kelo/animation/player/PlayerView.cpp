#include "kelo/animation/player/PlayerView.h"

#include <algorithm>

namespace kelo {

std::string zoomText(int zoom) {
    if (zoom <= 1) return "等倍";
    return std::to_string(zoom) + " 倍";
}

std::string speedText(int speed) { return std::to_string(speed) + "%"; }

std::string frameCountText(int current, int count) {
    if (count <= 0) return "0/0";
    return std::to_string(current + 1) + "/" + std::to_string(count);
}

PlayerLayout playerLayout(const PlayerViewInput& in) {
    PlayerLayout out;
    const long long w = (long long)std::max(in.canvasWidth, 0) * std::max(in.zoom, 1);
    const long long h = (long long)std::max(in.canvasHeight, 0) * std::max(in.zoom, 1);
    if (in.tile) {
        out.contentWidth = int(std::min<long long>(w * std::max(in.minRoundX, 1), 1 << 30));
        out.contentHeight = int(std::min<long long>(h * std::max(in.minRoundY, 1), 1 << 30));
    } else {
        out.contentWidth = int(w);
        out.contentHeight = int(h);
        out.originX = std::max(0, (in.clientWidth - out.contentWidth) / 2);
        out.originY = std::max(0, (in.clientHeight - out.contentHeight) / 2);
    }
    out.maxScrollX = std::max(0, out.contentWidth - in.clientWidth);
    out.maxScrollY = std::max(0, out.contentHeight - in.clientHeight);
    return out;
}

bool canvasPixelAt(const PlayerViewInput& in, const PlayerLayout& layout, int sx, int sy, int wx, int wy,
                   int& cx, int& cy) {
    if (in.canvasWidth <= 0 || in.canvasHeight <= 0) return false;
    const int zoom = std::max(in.zoom, 1);
    const int x = wx - layout.originX + sx;
    const int y = wy - layout.originY + sy;
    if (x < 0 || y < 0 || x >= layout.contentWidth || y >= layout.contentHeight) return false;
    cx = (x / zoom) % in.canvasWidth;
    cy = (y / zoom) % in.canvasHeight;
    return true;
}

void scrollForZoom(int oldZoom, int newZoom, int wx, int wy, const PlayerLayout& newLayout, int& sx, int& sy) {
    const auto keep = [&](int scroll, int w, int limit) {
        const long long content = (long long)(scroll + w) * newZoom / std::max(oldZoom, 1);
        return int(std::clamp<long long>(content - w, 0, limit));
    };
    sx = keep(sx, wx, newLayout.maxScrollX);
    sy = keep(sy, wy, newLayout.maxScrollY);
}

} // namespace kelo
