#pragma once
// The player's view of its canvas: the eleven zooms (pixel replication), the
// status texts, and where the canvas lies in the window.
//
// Without tiling the zoomed canvas is centred in the window, or scrolled when
// it is larger (each direction on its own). In tile view the scrollable area
// holds the canvas minRoundX × minRoundY times; the window shows the canvas
// repeated in both directions from the scroll position on, and white where
// the window reaches past that area.
#include <array>
#include <cstdint>
#include <string>

namespace kelo {

inline constexpr std::array<int, 11> kPlayerZooms{1, 2, 3, 4, 6, 8, 12, 16, 20, 24, 32};

// "等倍" or "%d 倍".
std::string zoomText(int zoom);
// "%d%%".
std::string speedText(int speed);
// "%d/%d": the current frame + 1 and the frame count, "0/0" without frames.
std::string frameCountText(int current, int count);

struct PlayerLayout {
    int contentWidth = 0, contentHeight = 0;  // the scrollable area, window pixels
    int originX = 0, originY = 0;             // where the area starts when it is smaller than the window
    int maxScrollX = 0, maxScrollY = 0;       // scroll positions run 0 … max
};

struct PlayerViewInput {
    int canvasWidth = 0, canvasHeight = 0;
    int zoom = 1;
    bool tile = false;
    int minRoundX = 1, minRoundY = 1;  // tile view; below 1 counts as 1
    int clientWidth = 0, clientHeight = 0;
};

PlayerLayout playerLayout(const PlayerViewInput& in);

// What the window pixel (wx, wy) shows at scroll position (sx, sy): the
// canvas pixel, or false where it shows the background (outside the canvas,
// or in tile view past the scrollable area).
bool canvasPixelAt(const PlayerViewInput& in, const PlayerLayout& layout, int sx, int sy, int wx, int wy,
                   int& cx, int& cy);

// The window's picture at scroll position (sx, sy): clientWidth ×
// clientHeight words, each the canvas pixel it shows (canvas: canvasWidth ×
// canvasHeight words) or `background` where it shows none.
void renderPlayerView(const PlayerViewInput& in, const PlayerLayout& layout, int sx, int sy,
                      const std::uint32_t* canvas, std::uint32_t background, std::uint32_t* out);

// The scroll position after a zoom change from `oldZoom` to `newZoom` that
// keeps the content under window point (wx, wy) where it was, held in the
// new layout's range.
void scrollForZoom(int oldZoom, int newZoom, int wx, int wy, const PlayerLayout& newLayout, int& sx, int& sy);

} // namespace kelo
