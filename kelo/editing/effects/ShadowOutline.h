#pragma once
// "影を加える" and "縁を加える": the two effects that write the edit layer
// outside the selection, as plain functions over the layer (W × H) and the
// selection's bounds and enable plane. An image pixel is "in the selection"
// when it lies under an enable cell. The colour tables come from shadeTable()
// (ColourTables.h).
#include "kelo/editing/canvas/CanvasRect.h"
#include "kelo/editing/effects/EffectPixels.h"
#include "kelo/base/Allocation.h"

namespace kelo {

// The layer pixel (x + sx, y + sy) of every selected cell, when inside the
// image and outside the selection, becomes table[pixel].
void drawShadow(Plane& layer, int W, int H, const CanvasRect& bounds, const Plane& enable, int sx, int sy,
                const IndexTable& table);
// The image rectangle drawShadow can change (empty when none).
CanvasRect shadowRect(const CanvasRect& bounds, int sx, int sy, int W, int H);

// Seeds: the pixels of the bounds widened by one that are outside the
// selection and have a 4-neighbour in it. Every pixel of the square of side
// 2 (width − 1) + 1 around a seed that is inside the image and outside the
// selection becomes table[base pixel]. False after the allocation message.
bool drawOutline(Plane& layer, const Plane& base, int W, int H, const CanvasRect& bounds, const Plane& enable,
                 int width, const IndexTable& table);
// The image rectangle drawOutline can change: the bounds widened by `width`.
CanvasRect outlineRect(const CanvasRect& bounds, int width, int W, int H);

} // namespace kelo
