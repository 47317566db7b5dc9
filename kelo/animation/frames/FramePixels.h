#pragma once
// A frame's pixels, read live from its source image: the palette indices of
// the frame's rectangle, from its layer (layer mode 0) or from the image's
// visible layers combined (layer mode 1: the top-most visible layer whose
// pixel is not the image's transparent index gives the pixel, the
// transparent index where none does). The colours are the source
// document's own palette. The player, the exports and the frame list's
// thumbnails read frames through these.
#include "kelo/animation/frames/AnmFrame.h"
#include "kelo/base/Allocation.h"

#include <cstdint>
#include <vector>

namespace kelo {

class CKelodrawDoc;

// The index at (x, y) of the frame's rectangle (0 ≤ x < width, 0 ≤ y <
// height); the frame must fit the document (frameFitsImage).
std::uint8_t frameIndex(const AnmFrame& frame, const CKelodrawDoc& image, int x, int y);

// The width × height indices of the frame's rectangle, rows top to bottom.
// False (after the allocation message) when memory runs out.
bool frameSourcePixels(const AnmFrame& frame, const CKelodrawDoc& image, Plane& out);

// A picture of the frame of at most maxWidth × maxHeight pixels keeping its
// proportions (nearest pixel): 0xAARRGGBB per pixel in the source palette's
// colours, colour-keyed pixels fully transparent. A frame larger than the box
// is reduced; a smaller one keeps its size, or with `enlarge` grows by the
// largest whole factor that fits.
struct FrameThumbnail {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};
FrameThumbnail frameThumbnail(const AnmFrame& frame, const CKelodrawDoc& image, int maxWidth, int maxHeight,
                              bool enlarge = false);

} // namespace kelo
