#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "zopt/Image.h"

namespace zopt {

// A sprite sheet is a 256 x 256 picture of 4-bit pixels stored as 256 sprites of
// 16 x 16 pixels (128 bytes each), sprites row by row over the sheet. A sprite is
// four 8 x 8 quarters of 32 bytes in the order top-left, bottom-left, top-right,
// bottom-right; a quarter is 8 rows of 4 bytes, the left pixel in the high nibble.
constexpr int kSheetSide = 256;
constexpr int kSheetStride = kSheetSide + 2;
constexpr std::size_t kSheetFileSize = 32768;

// Fills buffer (at least 256 x 258 bytes) with the sheet and returns the picture:
// 256 x 256, stride 258, the two extra columns of every row set to 0.
Image decodeSpriteSheet(std::span<const std::uint8_t, kSheetFileSize> bytes, std::uint8_t* buffer);

// Writes the top-left 256 x 256 pixels of image as a sheet; pixels outside the
// image (a smaller image) are colour 0.
std::vector<std::uint8_t> encodeSpriteSheet(const Image& image);

}  // namespace zopt
