#include "zopt/SpriteSheet.h"

#include <cstring>

namespace zopt {

namespace {

// Calls f(byteIndex, x, y) for the left pixel of every byte of the sheet file.
template <class F>
void forEachSheetByte(F&& f)
{
    static constexpr int kQuarterX[4] = {0, 0, 8, 8};
    static constexpr int kQuarterY[4] = {0, 8, 0, 8};
    std::size_t index = 0;
    for (int sprite = 0; sprite < 256; ++sprite) {
        const int spriteX = (sprite % 16) * 16;
        const int spriteY = (sprite / 16) * 16;
        for (int quarter = 0; quarter < 4; ++quarter)
            for (int row = 0; row < 8; ++row)
                for (int column = 0; column < 8; column += 2)
                    f(index++, spriteX + kQuarterX[quarter] + column, spriteY + kQuarterY[quarter] + row);
    }
}

}  // namespace

Image decodeSpriteSheet(std::span<const std::uint8_t, kSheetFileSize> bytes, std::uint8_t* buffer)
{
    Image image{buffer, kSheetSide, kSheetSide, kSheetStride};
    for (int y = 0; y < kSheetSide; ++y) {
        buffer[y * kSheetStride + kSheetSide] = 0;
        buffer[y * kSheetStride + kSheetSide + 1] = 0;
    }
    forEachSheetByte([&](std::size_t i, int x, int y) {
        buffer[y * kSheetStride + x] = bytes[i] >> 4;
        buffer[y * kSheetStride + x + 1] = bytes[i] & 15;
    });
    return image;
}

std::vector<std::uint8_t> encodeSpriteSheet(const Image& image)
{
    std::vector<std::uint8_t> bytes(kSheetFileSize);
    forEachSheetByte([&](std::size_t i, int x, int y) {
        bytes[i] = static_cast<std::uint8_t>(((image.at(x, y) & 15) << 4) | (image.at(x + 1, y) & 15));
    });
    return bytes;
}

}  // namespace zopt
