#pragma once
// A palette entry in memory is blue, green, red, reserved (the Windows bitmap
// order); the native and palette files store red, green, blue.
#include <array>
#include <cstdint>

namespace kelo {

struct PaletteEntry {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t reserved = 0;
    friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};

using Palette = std::array<PaletteEntry, 256>;

inline PaletteEntry rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return PaletteEntry{b, g, r, 0};
}

} // namespace kelo
