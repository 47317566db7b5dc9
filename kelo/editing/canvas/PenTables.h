#pragma once
// The colour tables of the canvas: the 256 × 256 opacity table (row c, column
// s: the index drawing colour c gives over existing index s) and the 256-entry
// pen-effect table. Both are built once per palette or setting change; drawing
// is then one lookup per pixel.
#include "kelo/document/palette/NearestColour.h"

#include <array>
#include <cstdint>

namespace kelo {

// out: 65536 bytes. Opacity 100 gives the identity in every row.
void buildOpacityTable(const Palette& palette, int opacity, NearestColour& nearest, std::uint8_t* out);

// effect 1 lighten, 2 darken (by trunc(strength × 2.55) per channel, clamped),
// 3 index up, 4 index down (by slide, modulo 256); 0 gives the identity.
void buildPenEffectTable(const Palette& palette, int effect, int strength, int slide, NearestColour& nearest,
                         std::array<std::uint8_t, 256>& out);

} // namespace kelo
