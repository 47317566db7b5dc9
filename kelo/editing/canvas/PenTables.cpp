#include "kelo/editing/canvas/PenTables.h"

#include <algorithm>
#include <cmath>

namespace kelo {

void buildOpacityTable(const Palette& pal, int opacity, NearestColour& nearest, std::uint8_t* out) {
    if (opacity >= 100) {
        for (int c = 0; c < 256; ++c) std::fill(out + c * 256, out + c * 256 + 256, std::uint8_t(c));
        return;
    }
    if (nearest.palette() != pal) nearest.setPalette(pal);
    // One channel of a blend, in single precision: trunc(s + (c − s) × opacity / 100).
    // It only depends on the two channel values, so it is tabulated once.
    static thread_local std::array<std::uint8_t, 256 * 256> blend;
    static thread_local int blendOpacity = -1;
    if (blendOpacity != opacity) {
        for (int c = 0; c < 256; ++c)
            for (int s = 0; s < 256; ++s) {
                const float v = float(s) + float(c - s) * float(opacity) / 100.0f;
                blend[c * 256 + s] = static_cast<std::uint8_t>(std::clamp(int(std::trunc(v)), 0, 255));
            }
        blendOpacity = opacity;
    }
    for (int c = 0; c < 256; ++c) {
        const std::uint8_t* br = &blend[pal[c].red * 256];
        const std::uint8_t* bg = &blend[pal[c].green * 256];
        const std::uint8_t* bb = &blend[pal[c].blue * 256];
        std::uint8_t* row = out + c * 256;
        for (int s = 0; s < 256; ++s) row[s] = nearest.find(br[pal[s].red], bg[pal[s].green], bb[pal[s].blue]);
    }
}

void buildPenEffectTable(const Palette& pal, int effect, int strength, int slide, NearestColour& nearest,
                         std::array<std::uint8_t, 256>& out) {
    if (nearest.palette() != pal) nearest.setPalette(pal);
    const int k = int(float(strength) * 2.55f);
    for (int s = 0; s < 256; ++s) {
        switch (effect) {
        case 1:
            out[s] = nearest.find(std::min(pal[s].red + k, 255), std::min(pal[s].green + k, 255),
                                  std::min(pal[s].blue + k, 255));
            break;
        case 2:
            out[s] = nearest.find(std::max(pal[s].red - k, 0), std::max(pal[s].green - k, 0),
                                  std::max(pal[s].blue - k, 0));
            break;
        case 3: out[s] = static_cast<std::uint8_t>((s + slide) & 255); break;
        case 4: out[s] = static_cast<std::uint8_t>((s - slide) & 255); break;
        default: out[s] = static_cast<std::uint8_t>(s); break;
        }
    }
}

} // namespace kelo
