#include "kelo/editing/effects/EffectPixels.h"

namespace kelo {

void applyTable(EffectPixels& px, const IndexTable& table) {
    const std::size_t n = std::size_t(px.width) * std::size_t(px.height);
    for (std::size_t i = 0; i < n; ++i)
        if (px.enable[i]) px.front[i] = table[px.front[i]];
}

void matchColours(const TruePicture& picture, EffectPixels& px, NearestColour& nearest) {
    matchColoursWith(picture, px, [&](int r, int g, int b) { return nearest.find(r, g, b); });
}

} // namespace kelo
