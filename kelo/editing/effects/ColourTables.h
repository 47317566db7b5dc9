#pragma once
// The index-table effects: each builds a 256-entry table from the palette
// once (a colour result goes through the nearest-colour lookup) and applies
// it to the enabled front cells with applyTable() (EffectPixels.h).
#include "kelo/document/palette/ChannelArithmetic.h"
#include "kelo/editing/effects/EffectPixels.h"

namespace kelo {

// trunc(percent × 2.55) in double precision: 100 gives 254, −100 gives −254.
int brightnessOffset(int percent);

// Y = trunc(0.11 × B + 0.59 × G + 0.3 × R), summed in that order in double precision.
int grayLevel(const PaletteEntry& e);

IndexTable invertTable(const Palette& palette, NearestColour& nearest);     // "色反転"
IndexTable grayscaleTable(const Palette& palette, NearestColour& nearest);  // "グレースケール化"
IndexTable lightenTable(const Palette& palette, NearestColour& nearest);    // "淡色化"
// Every channel + brightnessOffset(percent), clamped ("明るさ", the button bevel sides).
IndexTable brightnessTable(const Palette& palette, NearestColour& nearest, int percent);
// "RGB値毎に演算": table[i] = nearest(applyChannelOperations(palette[i], ops)).
IndexTable channelTable(const Palette& palette, NearestColour& nearest, const ChannelOperations& ops);
// "色番号をずらす": i + slide, modulo 256 with `loop`, else clamped to 0–255.
IndexTable slideTable(int slide, bool loop);
// "1色 → 1色 置換": the identity but before → after.
IndexTable replaceTable(int before, int after);
// Many to one: every marked index → after.
IndexTable manyToOneTable(const std::array<std::uint8_t, 256>& marked, int after);

// "色違いにする": the palette with two channels exchanged, matched back.
enum class ChannelSwap { RedGreen, BlueRed, GreenBlue };
IndexTable swapTable(const Palette& palette, NearestColour& nearest, ChannelSwap swap);

// "ボタン化": bands of width n (limited to min(width, height) / 2) along the
// four sides, each through its own table; top first, then bottom, left and
// right, a cell crossed by several bands mapped each time.
void buttonBevel(EffectPixels& px, int n, const IndexTable& top, const IndexTable& bottom, const IndexTable& left,
                 const IndexTable& right);

// The colour choices of "影を加える" (0 black, 1 white, 2 drawing colour,
// 3 background colour, 4 darker, 5 lighter) and of "縁を加える" (0–3), at
// opacity alpha 0–100: at 100 every entry is the solid colour (4 counts as
// black, 5 as white); otherwise 0–3 blend every entry toward the solid colour
// per channel in single precision, truncated, and 4 and 5 lower or raise every
// channel by trunc(alpha × 2.55). The blend of the shadow is
// c + (k − c) × alpha / 100, evaluated left to right; the outline's is
// c + (k − c) × a with the factor a = alpha / 100 taken first.
enum class ShadeBlend { Shadow, Outline };
IndexTable shadeTable(const Palette& palette, NearestColour& nearest, int choice, int alpha, std::uint8_t col1,
                      std::uint8_t col2, ShadeBlend blend = ShadeBlend::Shadow);

} // namespace kelo
