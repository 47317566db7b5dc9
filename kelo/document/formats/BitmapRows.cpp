#include "kelo/document/formats/BitmapRows.h"

#include <cstring>

namespace kelo {

void unpackBitmapRows(const std::uint8_t* rows, int width, int height, int bitsPerPixel, bool topDown,
                      std::uint8_t* plane) {
    const std::size_t w = std::size_t(width), stride = std::size_t(bitmapStride(w, bitsPerPixel));
    for (std::size_t r = 0; r < std::size_t(height); ++r, rows += stride) {
        const std::size_t y = topDown ? r : std::size_t(height) - 1 - r;
        std::uint8_t* dst = plane + y * w;
        switch (bitsPerPixel) {
        case 8: std::memcpy(dst, rows, w); break;
        case 4:
            for (std::size_t x = 0; x < w; ++x) dst[x] = (rows[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F;
            break;
        default:
            for (std::size_t x = 0; x < w; ++x) dst[x] = (rows[x / 8] >> (7 - x % 8)) & 1;
            break;
        }
    }
}

void packBitmapRows(const std::uint8_t* plane, int width, int height, int bitsPerPixel, std::uint8_t* rows) {
    const std::size_t w = std::size_t(width), h = std::size_t(height);
    const std::size_t stride = std::size_t(bitmapStride(w, bitsPerPixel));
    for (std::size_t r = 0; r < h; ++r, rows += stride) {
        const std::uint8_t* src = plane + (h - 1 - r) * w;
        std::memset(rows, 0, stride);
        switch (bitsPerPixel) {
        case 8: std::memcpy(rows, src, w); break;
        case 4:
            for (std::size_t x = 0; x < w; ++x) {
                const std::uint8_t v = src[x] < 16 ? src[x] : 0;
                rows[x / 2] |= std::uint8_t(x % 2 ? v : v << 4);
            }
            break;
        default:
            for (std::size_t x = 0; x < w; ++x)
                if (src[x]) rows[x / 8] |= std::uint8_t(0x80 >> (x % 8));
            break;
        }
    }
}

void readColourTable(const std::uint8_t* table, std::size_t count, Palette& palette) {
    for (std::size_t i = 0; i < count && i < palette.size(); ++i, table += 4)
        palette[i] = PaletteEntry{table[0], table[1], table[2], 0};
}

void writeColourTable(const Palette& palette, std::size_t count, std::uint8_t* table) {
    for (std::size_t i = 0; i < count && i < palette.size(); ++i, table += 4) {
        table[0] = palette[i].blue;
        table[1] = palette[i].green;
        table[2] = palette[i].red;
        table[3] = 0;
    }
}

} // namespace kelo
