#pragma once
// The position window's scale: one of 21 levels from 1/32 to 32, an index
// into the canvas's zoom table (1, 2, 3, 4, 6, 8, 12, 16, 20, 24, 32) with a
// reduction flag.
//
// At an enlargement f every image pixel is an f × f block of the picture; at
// a reduction f the picture takes every f-th pixel of every f-th row, and the
// scroll origin (the image pixel at the picture's top-left) stays on a
// multiple of f, so that the same pixels are shown wherever the window
// scrolls. Picture coordinates count from the window's top-left.
#include "kelo/shell/OpenedWindows.h"

#include <array>

namespace kelo {

struct PositionScale {
    int index = 0;           // 0–10 into kZoomTable
    bool reduction = false;  // 1/factor; never at index 0 (1/1 is 1)

    static constexpr int kLevels = 21;

    int factor() const;
    // Up: from 1/f to the next smaller reduction, from 1/2 to 1, then up the
    // enlargements; down the reverse. False (nothing changes) at 32 and 1/32.
    bool stepUp();
    bool stepDown();
    // The levels in order, 0 = 1/32 … 10 = 1 … 20 = 32.
    int level() const;
    static PositionScale fromLevel(int level);
    // Index held to 0–10, index 0 never a reduction.
    PositionScale normalised() const;

    // The image coordinate under picture coordinate p (origin: the image
    // coordinate at picture coordinate 0); rounds down.
    int imageAt(int p, int origin) const;
    // The picture coordinate of an image coordinate (its block's first
    // picture pixel at an enlargement); rounds down.
    int pictureAt(int image, int origin) const;
    // The origin taken as the multiple of the factor at or below it (a reduction).
    int alignOrigin(int origin) const;
    // The picture pixels for n image pixels (n × f, or one per f-th pixel).
    int pictureSize(int n) const;
    // The scroll step in image pixels: f at a reduction, else 1.
    int originStep() const { return reduction ? factor() : 1; }

    bool operator==(const PositionScale&) const = default;
};

// The largest enlargement (at least 1) at which width × height image pixels
// fit a client of clientW × clientH.
PositionScale fittingScale(int width, int height, int clientW, int clientH);

// What the reopen list keeps (factor, index, reduction flag, origin) and back.
PositionScale scaleOf(const PositionViewState& state);
PositionViewState viewStateOf(const PositionScale& scale, int originX, int originY);

} // namespace kelo
