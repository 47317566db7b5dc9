#pragma once
// The colour tables and pixel rows of Windows bitmaps, shared by the BMP and
// icon files: rows
// of 1, 4 or 8 bits per pixel (the leftmost pixel in the highest bits),
// each padded to 4 bytes, stored bottom-up unless the picture says top-down.
#include "kelo/document/palette/Palette.h"

#include <cstddef>
#include <cstdint>

namespace kelo {

// Bytes of one stored row.
inline std::uint64_t bitmapStride(std::uint64_t width, int bitsPerPixel) {
    return (width * std::uint64_t(bitsPerPixel) + 31) / 32 * 4;
}

// Stored rows → a plane of one index per byte, rows top to bottom.
// `rows` holds bitmapStride(width, bits) × height bytes.
void unpackBitmapRows(const std::uint8_t* rows, int width, int height, int bitsPerPixel, bool topDown,
                      std::uint8_t* plane);

// A plane → stored rows, bottom-up (rows: bitmapStride × height bytes, every
// byte written). 4 bits: a value of 16 or more is written as 0; 1 bit: any
// value but 0 is written as 1.
void packBitmapRows(const std::uint8_t* plane, int width, int height, int bitsPerPixel, std::uint8_t* rows);

// Colour tables: 4 bytes per entry (blue, green, red, 0), at most 256.
void readColourTable(const std::uint8_t* table, std::size_t count, Palette& palette);
void writeColourTable(const Palette& palette, std::size_t count, std::uint8_t* table);

} // namespace kelo
