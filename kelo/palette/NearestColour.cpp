#include "kelo/palette/NearestColour.h"

#include <algorithm>
#include <cstring>

namespace kelo {

NearestColour::NearestColour() : cache_(new Slot[kSlots]) { std::memset(cache_.get(), 0, sizeof(Slot) * kSlots); }

NearestColour::NearestColour(const Palette& palette) : NearestColour() { setPalette(palette); }

NearestColour::~NearestColour() = default;

void NearestColour::setPalette(const Palette& palette) {
    palette_ = palette;
    std::memset(cache_.get(), 0, sizeof(Slot) * kSlots);
}

std::uint8_t NearestColour::search(const Palette& palette, int red, int green, int blue) {
    int best = 0;
    int bestDistance = 0x7fffffff;
    for (int i = 0; i < 256; ++i) {
        const int dr = palette[i].red - red;
        const int dg = palette[i].green - green;
        const int db = palette[i].blue - blue;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
            if (d == 0) break;
        }
    }
    return static_cast<std::uint8_t>(best);
}

std::uint8_t NearestColour::find(int red, int green, int blue) {
    red = std::clamp(red, 0, 255);
    green = std::clamp(green, 0, 255);
    blue = std::clamp(blue, 0, 255);
    const std::uint32_t key = 0x01000000u | (std::uint32_t(red) << 16) | (std::uint32_t(green) << 8) | std::uint32_t(blue);
    const std::uint32_t hash = (key * 2654435761u) >> 16;
    Slot& slot = cache_[hash & (kSlots - 1)];
    if (slot.key == key) return slot.index;
    const std::uint8_t index = search(palette_, red, green, blue);
    slot.key = key;
    slot.index = index;
    return index;
}

std::array<std::uint8_t, 256> NearestColour::map(const Palette& source, const Palette& target) {
    std::array<std::uint8_t, 256> result{};
    for (int i = 0; i < 256; ++i) result[i] = search(target, source[i].red, source[i].green, source[i].blue);
    return result;
}

} // namespace kelo
