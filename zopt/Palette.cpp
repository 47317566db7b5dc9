#include "zopt/Palette.h"

namespace zopt {

namespace {

int expand5(int c) { return (c << 3) | (c >> 2); }

}  // namespace

Palette decodePaletteFile(std::span<const std::uint8_t, kPaletteFileSize> bytes)
{
    Palette palette;
    for (int i = 0; i < 16; ++i) {
        const int word = (bytes[2 * i] << 8) | bytes[2 * i + 1];
        palette.green[i] = expand5((word >> 11) & 31);
        palette.red[i] = expand5((word >> 6) & 31);
        palette.blue[i] = expand5((word >> 1) & 31);
    }
    return palette;
}

}  // namespace zopt
