#include "zopt/BmpFile.h"

#include <array>
#include <cstring>

namespace zopt {

namespace {

constexpr std::size_t kInputHeaderSize = 54;
constexpr std::uint32_t kOutputHeaderSize = 118;

std::uint32_t u16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
std::uint32_t u32(const std::uint8_t* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v)
{
    out[at] = v & 0xFF;
    out[at + 1] = (v >> 8) & 0xFF;
}
void put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v)
{
    put16(out, at, v & 0xFFFF);
    put16(out, at + 2, v >> 16);
}

// The width written: rounded up to a multiple of 8.
std::uint32_t paddedWidth(const Image& image) { return (static_cast<std::uint32_t>(image.width) + 7) & ~7u; }

}  // namespace

BmpReadStatus readBmp(ByteSource& source, std::uint8_t* buffer, Image& image, Palette* palette)
{
    std::array<std::uint8_t, kInputHeaderSize> header{};
    if (!source.read(0, header))
        return BmpReadStatus::TooShort;
    if (header[0] != 'B' || header[1] != 'M' || u16(&header[28]) != 4 || u32(&header[30]) != 0)
        return BmpReadStatus::NotFourBit;

    const int width = static_cast<int>(u16(&header[18]));
    const int height = static_cast<int>(u16(&header[22]));
    const int stride = width + 2;
    if (!fitsImageBuffer(width, stride, height))
        return BmpReadStatus::TooLarge;

    Palette colours;
    if (palette) {
        int count = header[46];
        if (count == 0)
            count = 16;
        if (count > 16)
            count = 16;
        // The table follows the information header; files with the longer
        // version 4 or 5 headers keep it further on.
        const std::uint32_t infoSize = u32(&header[14]);
        const bool knownLongerHeader = infoSize == 52 || infoSize == 56 || infoSize == 108 || infoSize == 124;
        const std::uint64_t tableOffset = knownLongerHeader ? 14 + infoSize : kInputHeaderSize;
        std::array<std::uint8_t, 64> table{};
        if (!source.read(tableOffset, std::span(table).first(static_cast<std::size_t>(count) * 4)))
            return BmpReadStatus::TooShort;
        for (int i = 0; i < count; ++i) {
            colours.blue[i] = table[i * 4];
            colours.green[i] = table[i * 4 + 1];
            colours.red[i] = table[i * 4 + 2];
        }
    }

    const std::uint64_t dataOffset = u32(&header[10]);
    const std::size_t usedBytes = static_cast<std::size_t>(width + 1) / 2;
    const std::size_t rowBytes = (usedBytes + 3) & ~std::size_t{3};
    // The last row in the file need not carry its padding.
    if (height > 0 && dataOffset + rowBytes * static_cast<std::uint64_t>(height - 1) + usedBytes > source.size())
        return BmpReadStatus::TooShort;

    std::vector<std::uint8_t> row(usedBytes);
    for (int k = 0; k < height; ++k) {
        if (!source.read(dataOffset + rowBytes * static_cast<std::uint64_t>(k), row))
            return BmpReadStatus::TooShort;
        std::uint8_t* line = buffer + static_cast<std::size_t>(height - 1 - k) * stride;
        for (int x = 0; x < width; ++x)
            line[x] = (x % 2 == 0) ? row[x / 2] >> 4 : row[x / 2] & 15;
        line[width] = 0;
        line[width + 1] = 0;
    }
    image = Image{buffer, width, height, stride};
    if (palette)
        *palette = colours;
    return BmpReadStatus::Ok;
}

bool fitsBmpOutput(const Image& image)
{
    return paddedWidth(image) <= 0xFFFF && static_cast<std::uint32_t>(image.height) <= 0xFFFF;
}

std::vector<std::uint8_t> encodeBmp(const Image& image, const Palette& palette)
{
    const std::uint32_t roundedWidth = paddedWidth(image);
    const std::uint32_t rowBytes = roundedWidth / 2;
    const std::uint32_t height = static_cast<std::uint32_t>(image.height);
    std::vector<std::uint8_t> out(kOutputHeaderSize + static_cast<std::size_t>(rowBytes) * height, 0);

    out[0] = 'B';
    out[1] = 'M';
    put32(out, 2, kOutputHeaderSize + roundedWidth * height / 2);
    put32(out, 10, kOutputHeaderSize);
    put32(out, 14, 40);
    put32(out, 18, roundedWidth);
    put32(out, 22, height);
    put16(out, 26, 1);
    put16(out, 28, 4);
    for (int i = 0; i < 16; ++i) {
        out[54 + i * 4] = static_cast<std::uint8_t>(palette.blue[i]);
        out[54 + i * 4 + 1] = static_cast<std::uint8_t>(palette.green[i]);
        out[54 + i * 4 + 2] = static_cast<std::uint8_t>(palette.red[i]);
    }

    std::size_t at = kOutputHeaderSize;
    for (int y = image.height - 1; y >= 0; --y)
        for (std::uint32_t x = 0; x < roundedWidth; x += 2)
            out[at++] = static_cast<std::uint8_t>(((image.at(static_cast<int>(x), y) & 15) << 4) |
                                                  (image.at(static_cast<int>(x) + 1, y) & 15));
    return out;
}

}  // namespace zopt
