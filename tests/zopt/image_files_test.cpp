// Sprite sheets, palette files and 4-bit BMP files.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "zopt/BmpFile.h"
#include "zopt/ByteSource.h"
#include "zopt/Palette.h"
#include "zopt/SpriteSheet.h"

using namespace zopt;

namespace {

using Bytes = std::vector<std::uint8_t>;

void put16(Bytes& b, std::size_t at, unsigned v)
{
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
}
void put32(Bytes& b, std::size_t at, unsigned v)
{
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

// A 4-bit BMP as other programs write it: 54-byte headers, a colour table of
// `colours` entries, rows bottom first padded to 4 bytes.
Bytes makeBmp(int width, int height, const std::vector<std::uint8_t>& pixels, int colours = 16, int usedField = 0)
{
    const int rowBytes = ((width + 1) / 2 + 3) & ~3;
    const int offset = 54 + colours * 4;
    Bytes b(static_cast<std::size_t>(offset + rowBytes * height), 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<unsigned>(b.size()));
    put32(b, 10, static_cast<unsigned>(offset));
    put32(b, 14, 40);
    put32(b, 18, static_cast<unsigned>(width));
    put32(b, 22, static_cast<unsigned>(height));
    put16(b, 26, 1);
    put16(b, 28, 4);
    put32(b, 46, static_cast<unsigned>(usedField));
    for (int i = 0; i < colours; ++i) {
        b[54 + i * 4] = static_cast<std::uint8_t>(i * 3);        // blue
        b[54 + i * 4 + 1] = static_cast<std::uint8_t>(i * 5);    // green
        b[54 + i * 4 + 2] = static_cast<std::uint8_t>(i * 7);    // red
        b[54 + i * 4 + 3] = 0xEE;
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t& byte = b[static_cast<std::size_t>(offset + (height - 1 - y) * rowBytes + x / 2)];
            byte |= (x % 2 == 0) ? pixels[y * width + x] << 4 : pixels[y * width + x];
        }
    return b;
}

TEST(SpriteSheet, QuartersAndNibblesLandWhereTheFormatSays)
{
    Bytes file(kSheetFileSize, 0);
    file[0] = 0x12;              // sprite 0, top-left quarter, row 0: pixels (0,0)=1 (1,0)=2
    file[32] = 0x30;             // sprite 0, bottom-left quarter: pixel (0,8)=3
    file[64 + 3] = 0x04;         // sprite 0, top-right quarter, row 0, byte 3: pixel (15,0)=4
    file[96 + 7 * 4] = 0x50;     // sprite 0, bottom-right quarter, row 7: pixel (8,15)=5
    file[128] = 0x60;            // sprite 1: pixel (16,0)=6
    file[16 * 128 + 4] = 0x07;   // sprite 16 (second sprite row), row 1: pixel (1,17)=7
    file[kSheetFileSize - 1] = 0x0F;  // last sprite, bottom-right quarter, last byte: pixel (255,255)

    std::vector<std::uint8_t> buffer(kImageBufferSize, 9);
    const Image image = decodeSpriteSheet(std::span<const std::uint8_t, kSheetFileSize>(file.data(), file.size()),
                                          buffer.data());
    EXPECT_EQ(image.width, 256);
    EXPECT_EQ(image.height, 256);
    EXPECT_EQ(image.stride, 258);
    EXPECT_EQ(image.at(0, 0), 1);
    EXPECT_EQ(image.at(1, 0), 2);
    EXPECT_EQ(image.at(0, 8), 3);
    EXPECT_EQ(image.at(15, 0), 4);
    EXPECT_EQ(image.at(8, 15), 5);
    EXPECT_EQ(image.at(16, 0), 6);
    EXPECT_EQ(image.at(1, 17), 7);
    EXPECT_EQ(image.at(255, 255), 15);
    EXPECT_EQ(image.at(2, 0), 0);
    EXPECT_EQ(buffer[256], 0);  // the two extra columns of a row are cleared
    EXPECT_EQ(buffer[257], 0);

    EXPECT_EQ(encodeSpriteSheet(image), file);
}

TEST(SpriteSheet, SmallerImageIsWrittenAsAWholeSheetWithColourZeroOutside)
{
    std::vector<std::uint8_t> pixels(20 * 3, 0xB);
    const Image image{pixels.data(), 18, 3, 20};  // two extra columns hold 0xB but lie outside
    const Bytes file = encodeSpriteSheet(image);
    ASSERT_EQ(file.size(), kSheetFileSize);
    EXPECT_EQ(file[64 + 0], 0xBB);           // sprite 0, top-right quarter, row 0: x 8..9
    EXPECT_EQ(file[128 + 0], 0xBB);          // sprite 1: x 16, 17
    EXPECT_EQ(file[128 + 1], 0x00);          // x 18, 19 are outside
    EXPECT_EQ(file[3 * 4], 0x00);            // row 3 is outside
}

TEST(PaletteFile, FiveBitComponentsExpandToEightBits)
{
    std::array<std::uint8_t, kPaletteFileSize> bytes{};
    // green 31, red 0, blue 0, bit 0 set (ignored)
    bytes[0] = 0xF8;
    bytes[1] = 0x01;
    // green 1, red 16, blue 5: 00001 10000 00101 0
    const unsigned word = (1u << 11) | (16u << 6) | (5u << 1);
    bytes[2] = static_cast<std::uint8_t>(word >> 8);
    bytes[3] = static_cast<std::uint8_t>(word & 0xFF);
    // last entry all ones
    bytes[30] = 0xFF;
    bytes[31] = 0xFE;
    const Palette p = decodePaletteFile(bytes);
    EXPECT_EQ(p.green[0], 255);
    EXPECT_EQ(p.red[0], 0);
    EXPECT_EQ(p.blue[0], 0);
    EXPECT_EQ(p.green[1], (1 << 3) | 0);
    EXPECT_EQ(p.red[1], (16 << 3) | 4);
    EXPECT_EQ(p.blue[1], (5 << 3) | 1);
    EXPECT_EQ(p.red[15], 255);
    EXPECT_EQ(p.green[15], 255);
    EXPECT_EQ(p.blue[15], 255);
}

TEST(BmpRead, OddWidthRowsArePaddedAndStoredTopFirst)
{
    std::vector<std::uint8_t> pixels(9 * 2);
    for (int i = 0; i < 18; ++i)
        pixels[i] = static_cast<std::uint8_t>(i % 16);
    const Bytes file = makeBmp(9, 2, pixels);
    ASSERT_EQ(file.size(), 54u + 64 + 2 * 8);  // rows of 8 bytes
    MemorySource source(file);
    std::vector<std::uint8_t> buffer(kImageBufferSize, 9);
    Image image;
    Palette palette;
    ASSERT_EQ(readBmp(source, buffer.data(), image, &palette), BmpReadStatus::Ok);
    EXPECT_EQ(image.width, 9);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.stride, 11);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 9; ++x)
            EXPECT_EQ(image.at(x, y), pixels[y * 9 + x]) << x << ',' << y;
    EXPECT_EQ(buffer[9], 0);  // extra columns
    EXPECT_EQ(buffer[10], 0);
    EXPECT_EQ(palette.blue[2], 6);
    EXPECT_EQ(palette.green[2], 10);
    EXPECT_EQ(palette.red[2], 14);
}

TEST(BmpRead, ColourCountFromLowByteAndBlackBeyondIt)
{
    Bytes file = makeBmp(2, 1, {1, 2}, 4, 0x104);  // low byte 4
    MemorySource source(file);
    std::vector<std::uint8_t> buffer(kImageBufferSize);
    Image image;
    Palette palette;
    palette.red.fill(200);
    ASSERT_EQ(readBmp(source, buffer.data(), image, &palette), BmpReadStatus::Ok);
    EXPECT_EQ(palette.red[3], 21);
    EXPECT_EQ(palette.red[4], 0);
    EXPECT_EQ(palette.red[15], 0);
}

TEST(BmpRead, ColourTableAfterAVersion5Header)
{
    const Bytes plain = makeBmp(2, 1, {1, 2});
    Bytes v5(plain.begin(), plain.begin() + 54);
    v5.resize(14 + 124, 0);
    v5.insert(v5.end(), plain.begin() + 54, plain.end());
    put32(v5, 14, 124);
    put32(v5, 10, 14 + 124 + 64);
    MemorySource source(v5);
    std::vector<std::uint8_t> buffer(kImageBufferSize);
    Image image;
    Palette palette;
    ASSERT_EQ(readBmp(source, buffer.data(), image, &palette), BmpReadStatus::Ok);
    EXPECT_EQ(palette.red[1], 7);
    EXPECT_EQ(palette.blue[15], 45);
    EXPECT_EQ(image.at(1, 0), 2);
}

TEST(BmpRead, RefusesWhatItCannotHold)
{
    std::vector<std::uint8_t> buffer(kImageBufferSize);
    Image image;
    const Bytes good = makeBmp(4, 4, std::vector<std::uint8_t>(16, 3));

    Bytes eightBit = good;
    eightBit[28] = 8;
    Bytes compressed = good;
    compressed[30] = 2;
    Bytes notBm = good;
    notBm[0] = 'X';
    Bytes huge = makeBmp(1, 1, {0});
    put32(huge, 18, 600);
    put32(huge, 22, 600);  // 602 x 600 bytes do not fit
    Bytes fits = makeBmp(1, 1, {0});
    put32(fits, 18, 512);
    put32(fits, 22, 512);  // 514 x 512 = 263168 fits; the file is too short for it
    Bytes negativeHeight = good;
    put32(negativeHeight, 22, static_cast<unsigned>(-4));  // low 16 bits: 65532 rows
    const Bytes shortRows(good.begin(), good.end() - 3);
    const Bytes shortHeader(good.begin(), good.begin() + 40);
    Bytes lastRowUnpadded(good.begin(), good.end() - 2);  // last row has its 2 pixel bytes

    struct Case {
        const char* what;
        const Bytes& file;
        BmpReadStatus status;
    };
    const Case cases[] = {
        {"8 bits", eightBit, BmpReadStatus::NotFourBit},
        {"compressed", compressed, BmpReadStatus::NotFourBit},
        {"not BM", notBm, BmpReadStatus::NotFourBit},
        {"too large", huge, BmpReadStatus::TooLarge},
        {"negative height", negativeHeight, BmpReadStatus::TooLarge},
        {"rows missing", fits, BmpReadStatus::TooShort},
        {"rows cut", shortRows, BmpReadStatus::TooShort},
        {"header cut", shortHeader, BmpReadStatus::TooShort},
        {"last row without padding", lastRowUnpadded, BmpReadStatus::Ok},
    };
    for (const Case& c : cases) {
        MemorySource source(c.file);
        EXPECT_EQ(readBmp(source, buffer.data(), image, nullptr), c.status) << c.what;
    }
}

TEST(BmpWrite, WidthRoundedToEightAndRowsBottomFirst)
{
    // width 10, height 2, stride 12 with junk in the extra columns
    std::vector<std::uint8_t> pixels(12 * 2, 0xF);
    for (int x = 0; x < 10; ++x) {
        pixels[x] = static_cast<std::uint8_t>(x);          // top row
        pixels[12 + x] = static_cast<std::uint8_t>(15 - x);  // bottom row
    }
    const Image image{pixels.data(), 10, 2, 12};
    Palette palette;
    palette.red[1] = 0x11;
    palette.green[1] = 0x22;
    palette.blue[1] = 0x33;
    const Bytes file = encodeBmp(image, palette);

    ASSERT_EQ(file.size(), 118u + 2 * 8);
    const Bytes header = {'B', 'M', 134, 0, 0, 0, 0, 0, 0, 0, 118, 0, 0, 0, 40, 0, 0, 0,
                          16, 0, 0, 0, 2, 0, 0, 0, 1, 0, 4, 0, 0, 0, 0, 0};
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 34), header);
    EXPECT_EQ(Bytes(file.begin() + 34, file.begin() + 54), Bytes(20, 0));
    EXPECT_EQ(Bytes(file.begin() + 58, file.begin() + 62), (Bytes{0x33, 0x22, 0x11, 0}));
    // bottom row first, then the top row; columns 10-15 are colour 0
    EXPECT_EQ(Bytes(file.begin() + 118, file.begin() + 126), (Bytes{0xFE, 0xDC, 0xBA, 0x98, 0x76, 0, 0, 0}));
    EXPECT_EQ(Bytes(file.begin() + 126, file.end()), (Bytes{0x01, 0x23, 0x45, 0x67, 0x89, 0, 0, 0}));

    // What the writer produces, the reader takes back.
    MemorySource source(file);
    std::vector<std::uint8_t> buffer(kImageBufferSize);
    Image back;
    ASSERT_EQ(readBmp(source, buffer.data(), back, nullptr), BmpReadStatus::Ok);
    EXPECT_EQ(back.width, 16);
    EXPECT_EQ(back.at(9, 0), 9);
    EXPECT_EQ(back.at(0, 1), 15);
}

}  // namespace
