#pragma once
// The true-colour effects: each computes one colour per cell of the
// selection rectangle (only enabled cells are computed; the others stay
// black) from the palette colours of the front plane; matchColours()
// (EffectPixels.h) then turns the enabled cells back into palette indices.
// Neighbours are only ever taken from enabled cells inside the rectangle.
#include "kelo/editing/effects/CustomFilter.h"
#include "kelo/editing/effects/EffectPixels.h"

namespace kelo {

// "ぼかす" (radius 1) and "ぼかす強" (radius 2): per channel the mean,
// trunc(sum / count), of the enabled cells of the (2r + 1)² square around
// the cell, the cell itself included.
TruePicture blurPicture(const EffectPixels& px, const Palette& palette, int radius, const RowProgress& progress = {});

// "エンボス" (k = 2) and "エンボス強" (k = 4): per channel
// clamp(k × lower-left − k × upper-right + 128); a missing neighbour is the cell itself.
TruePicture embossPicture(const EffectPixels& px, const Palette& palette, int strength,
                          const RowProgress& progress = {});

// "輪郭抽出": per channel clamp(sum of the present diagonal neighbours − 4 × the cell).
TruePicture contourPicture(const EffectPixels& px, const Palette& palette, const RowProgress& progress = {});

// "モザイク": blocks of bw × bh from the rectangle's top-left; a block's
// colour is per channel trunc(float(sum) / float(count)) over its enabled
// cells, and every enabled cell of the block takes it.
TruePicture mosaicPicture(const EffectPixels& px, const Palette& palette, int blockWidth, int blockHeight,
                          const RowProgress& progress = {});

// "カスタムフィルタ": see CustomFilter.h. channels: red, green, blue check boxes.
TruePicture customFilterPicture(const EffectPixels& px, const Palette& palette, const CustomFilter& filter,
                                const std::array<bool, 3>& channels, const RowProgress& progress = {});

} // namespace kelo
