#include "kelo/animation/player/PlayerView.h"

#include <algorithm>
#include <vector>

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

void renderPlayerView(const PlayerViewInput& in, const PlayerLayout& layout, int sx, int sy,
                      const std::uint32_t* canvas, std::uint32_t background, std::uint32_t* out) {
    const int w = std::max(in.clientWidth, 0), h = std::max(in.clientHeight, 0);
    // The canvas column of every window column and the canvas row of every
    // window row (-1: none), so that each pixel is one lookup.
    std::vector<int> columns(std::size_t(w), -1), rows(std::size_t(h), -1);
    int cx, cy;
    for (int x = 0; x < w; ++x)
        if (canvasPixelAt(in, layout, sx, sy, x, layout.originY, cx, cy)) columns[std::size_t(x)] = cx;
    for (int y = 0; y < h; ++y)
        if (canvasPixelAt(in, layout, sx, sy, layout.originX, y, cx, cy)) rows[std::size_t(y)] = cy;
    for (int y = 0; y < h; ++y) {
        std::uint32_t* line = out + std::size_t(y) * std::size_t(w);
        const int row = rows[std::size_t(y)];
        if (row < 0) {
            std::fill(line, line + w, background);
            continue;
        }
        const std::uint32_t* source = canvas + std::size_t(row) * std::size_t(in.canvasWidth);
        for (int x = 0; x < w; ++x) {
            const int column = columns[std::size_t(x)];
            line[x] = column < 0 ? background : source[column];
        }
    }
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
