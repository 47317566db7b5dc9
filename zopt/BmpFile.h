#pragma once

#include <cstdint>
#include <vector>

#include "zopt/ByteSource.h"
#include "zopt/Image.h"
#include "zopt/Palette.h"

namespace zopt {

enum class BmpReadStatus {
    Ok,
    TooShort,    // the file ends before its headers, colour table or pixel rows do
    NotFourBit,  // not "BM", not 4 bits per pixel, or compressed
    TooLarge,    // (width + 2) x height exceeds the image buffer
};

// Reads a 4-bit uncompressed Windows bitmap into buffer (kImageBufferSize bytes):
// width and height from the low 16 bits of their fields, rows bottom first from the
// data offset, each (width + 1) / 2 bytes rounded up to a multiple of 4, the left
// pixel in the high nibble; stored top row first with stride width + 2 and the two
// extra columns set to 0. When palette is given, the colour table replaces it: the
// colours-used field's low byte (16 when 0) entries of blue, green, red, reserved,
// found after the 54 bytes of headers (after a version 4 or 5 header, if it is one);
// colours beyond that count are black. Nothing changes unless the result is Ok.
BmpReadStatus readBmp(ByteSource& source, std::uint8_t* buffer, Image& image, Palette* palette);

// A 118-byte header (width rounded up to a multiple of 8, 16 colours) and the rows
// bottom first, two pixels per byte; columns beyond the image are colour 0.
std::vector<std::uint8_t> encodeBmp(const Image& image, const Palette& palette);

// Whether encodeBmp can write the image so that it reads back: BMP readers take
// the low 16 bits of the width field, so the rounded width must stay below
// 65536 (widths from 65529 up would read as 0).
bool fitsBmpOutput(const Image& image);

}  // namespace zopt
