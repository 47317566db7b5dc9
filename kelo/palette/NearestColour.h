#pragma once
// Nearest-colour lookup: the palette entry with the smallest squared RGB
// distance to a colour, ties going to the lowest index. Answers are exact; a
// cache of colours already answered makes repeated lookups cheap. Rebuild (or
// call setPalette) whenever the palette changes.
#include "kelo/palette/Palette.h"

#include <array>
#include <cstdint>
#include <memory>

namespace kelo {

class NearestColour {
public:
    NearestColour();
    explicit NearestColour(const Palette& palette);
    ~NearestColour();
    NearestColour(const NearestColour&) = delete;
    NearestColour& operator=(const NearestColour&) = delete;

    void setPalette(const Palette& palette);
    const Palette& palette() const { return palette_; }

    std::uint8_t find(int red, int green, int blue);

    // The plain search, without the cache.
    static std::uint8_t search(const Palette& palette, int red, int green, int blue);

    // source index → nearest index of `target` for every entry of `source`.
    static std::array<std::uint8_t, 256> map(const Palette& source, const Palette& target);

private:
    Palette palette_{};
    // Direct-mapped cache: key is 0x01RRGGBB (0 marks an empty slot).
    struct Slot {
        std::uint32_t key;
        std::uint8_t index;
    };
    static constexpr std::size_t kSlots = 1u << 16;
    std::unique_ptr<Slot[]> cache_;
};

} // namespace kelo
