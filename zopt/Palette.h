#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace zopt {

// 16 colours as three tables indexed by colour, all 0 at start.
struct Palette {
    std::array<int, 16> red{};
    std::array<int, 16> green{};
    std::array<int, 16> blue{};
};

constexpr std::size_t kPaletteFileSize = 32;

// A palette file holds 16 colours of 2 bytes, high byte first: bits 15-11 green,
// 10-6 red, 5-1 blue, bit 0 unused. A 5-bit component c becomes (c << 3) | (c >> 2).
Palette decodePaletteFile(std::span<const std::uint8_t, kPaletteFileSize> bytes);

}  // namespace zopt
