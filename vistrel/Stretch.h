#pragma once
// Nearest-neighbour stretching of a captured source into the loupe picture:
// destination pixel (x, y) shows source pixel (x · sw / dw, y · sh / dh),
// mirrored left to right (destination x read as dw − 1 − x) and top to bottom
// on request, and optionally inverted (every colour channel c becomes 255 − c).
#include "vistrel/PixelImage.h"

namespace vistrel {

struct StretchOptions {
    bool mirrorX = false;
    bool mirrorY = false;
    bool invert = false;
};

// `dst` keeps its size; an empty source leaves it black.
void stretchImage(const PixelImage& src, PixelImage& dst, StretchOptions options);

// The source index of each destination index along one axis.
void stretchMap(int sourceSize, int destSize, bool mirror, int* out);

} // namespace vistrel
