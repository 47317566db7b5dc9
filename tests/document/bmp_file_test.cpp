// The bitmap reader and writer: the stored layout, every bit depth and
// compression the reader takes, and the counts of damaged files that must
// never reach past the palette, the plane or the file.
#include "FileTestSupport.h"
#include "RefusalCases.h"
#include "kelo/base/Reporter.h"
#include "kelo/document/formats/BmpFile.h"

#include <gtest/gtest.h>

using kelo::IndexedImage;
using kelo::RecordingReporter;
using namespace kelo::testing;

namespace {

// A bitmap file put together field by field.
struct BmpSpec {
    std::uint32_t infoSize = 40;
    std::int32_t width = 3, height = 2;
    std::uint16_t bits = 8;
    std::uint32_t compression = 0;
    std::uint32_t used = 0;           // used-colour count field
    int tableEntries = -1;            // entries actually stored; -1: used or 1 << bits
    std::int64_t offset = -1;         // data offset field; -1: right after the table
    std::uint32_t gap = 0;            // bytes between the table and the data
    Bytes data;                       // the pixel data as stored
};

Bytes makeBmp(const BmpSpec& s) {
    const int entries = s.tableEntries >= 0 ? s.tableEntries : int(s.used ? s.used : 1u << s.bits);
    const std::uint32_t tableEnd = 14 + s.infoSize + 4 * std::uint32_t(entries);
    Bytes b = {'B', 'M'};
    put32(b, 0);  // file size: readers do not rely on it
    put32(b, 0);
    put32(b, s.offset >= 0 ? std::uint32_t(s.offset) : tableEnd + s.gap);
    put32(b, s.infoSize);
    put32(b, std::uint32_t(s.width));
    put32(b, std::uint32_t(s.height));
    put16(b, 1);
    put16(b, s.bits);
    put32(b, s.compression);
    put32(b, std::uint32_t(s.data.size()));
    put32(b, 0);
    put32(b, 0);
    put32(b, s.used);
    put32(b, 0);
    b.resize(14 + s.infoSize, 0);
    for (int i = 0; i < entries; ++i) {
        b.push_back(std::uint8_t(i));        // blue
        b.push_back(std::uint8_t(i * 2));    // green
        b.push_back(std::uint8_t(255 - i));  // red
        b.push_back(0x55);                   // reserved: not kept
    }
    b.resize(b.size() + s.gap, 0xEE);
    append(b, s.data);
    return b;
}

bool decode(const Bytes& b, IndexedImage& out, RecordingReporter& rep) {
    return kelo::decodeBmp(b.data(), b.size(), out, "pic.bmp", rep);
}

} // namespace

TEST(BmpWriter, EightBitLayout) {
    const Bytes pixels = {1, 2, 3, 4, 5, 6};  // 3 × 2, top row first
    kelo::Palette palette{};
    palette[255] = kelo::rgb(10, 20, 30);
    Bytes file;
    ASSERT_TRUE(kelo::encodeBmp(pixels.data(), 3, 2, palette, 8, file));
    ASSERT_EQ(file.size(), 1078u + 8u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    const auto u32 = [&](std::size_t at) { return file[at] | file[at + 1] << 8 | file[at + 2] << 16 | file[at + 3] << 24; };
    const auto u16 = [&](std::size_t at) { return file[at] | file[at + 1] << 8; };
    EXPECT_EQ(u32(2), 1086);
    EXPECT_EQ(u32(6), 0);
    EXPECT_EQ(u32(10), 1078);
    EXPECT_EQ(u32(14), 40);
    EXPECT_EQ(u32(18), 3);
    EXPECT_EQ(u32(22), 2);
    EXPECT_EQ(u16(26), 1);
    EXPECT_EQ(u16(28), 8);
    for (std::size_t at = 30; at < 54; at += 4) EXPECT_EQ(u32(at), 0) << at;  // compression … colour counts
    EXPECT_EQ(file[54 + 4 * 255], 30);  // blue, green, red, 0
    EXPECT_EQ(file[54 + 4 * 255 + 2], 10);
    // Bottom row first, each row padded to four bytes.
    EXPECT_EQ(Bytes(file.begin() + 1078, file.end()), (Bytes{4, 5, 6, 0, 1, 2, 3, 0}));
}

TEST(BmpWriter, FourBitRowsRoundUpToEightPixels) {
    // 17 × 1: 24 pixels' room, 12 bytes; the ninth pixel in the high nibble of byte 4.
    Bytes pixels(17, 0);
    pixels[8] = 0x0A;
    pixels[9] = 0x0B;
    pixels[16] = 0x0C;  // the odd last pixel leaves the low nibble 0
    pixels[1] = 200;    // not a 16-colour index: written as 0
    Bytes file;
    ASSERT_TRUE(kelo::encodeBmp(pixels.data(), 17, 1, kelo::Palette{}, 4, file));
    ASSERT_EQ(file.size(), 118u + 12u);
    EXPECT_EQ(file[10], 118);
    EXPECT_EQ(file[28], 4);
    const Bytes row(file.begin() + 118, file.end());
    EXPECT_EQ(row, (Bytes{0, 0, 0, 0, 0xAB, 0, 0, 0, 0xC0, 0, 0, 0}));
}

TEST(BmpReader, ReadsWhatTheWriterWrote) {
    Bytes pixels(13 * 5);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = std::uint8_t(i * 7);
    kelo::Palette palette{};
    for (int i = 0; i < 256; ++i) palette[i] = kelo::rgb(std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 2));
    for (const int bits : {8, 4}) {
        Bytes expected = pixels;
        if (bits == 4)
            for (std::size_t i = 0; i < pixels.size(); ++i) expected[i] = pixels[i] < 16 ? pixels[i] : 0;
        Bytes file;
        ASSERT_TRUE(kelo::encodeBmp(pixels.data(), 13, 5, palette, bits, file));
        IndexedImage image;
        RecordingReporter rep;
        ASSERT_TRUE(decode(file, image, rep)) << rep.lastMessage();
        EXPECT_EQ(image.width, 13);
        EXPECT_EQ(image.height, 5);
        EXPECT_EQ(image.bitsPerPixel, bits);
        EXPECT_EQ(image.pixels, expected) << bits;
        const int colours = bits == 4 ? 16 : 256;
        EXPECT_EQ(image.colourCount, colours);
        for (int i = 0; i < 256; ++i)
            EXPECT_EQ(image.palette[i], i < colours ? palette[i] : kelo::PaletteEntry{}) << bits << " " << i;
    }
}

TEST(BmpReader, DepthsOrdersAndTables) {
    struct Case {
        const char* what;
        BmpSpec spec;
        Bytes pixels;     // expected, top row first
        int colourCount;  // entries kept in the palette
    };
    BmpSpec oneBit;
    oneBit.bits = 1;
    oneBit.width = 10;
    oneBit.data = {0b10110000, 0b01000000, 0, 0, 0b01000000, 0b11000000, 0, 0};
    BmpSpec topDown;
    topDown.height = -2;
    topDown.data = {1, 2, 3, 0, 4, 5, 6, 0};
    BmpSpec sixteenUsed;  // an 8-bit picture with a 16-entry table
    sixteenUsed.used = 16;
    sixteenUsed.data = {4, 5, 6, 0, 1, 2, 3, 0};
    BmpSpec gap;  // the data offset leaves a gap after the table
    gap.gap = 6;
    gap.data = {4, 5, 6, 0, 1, 2, 3, 0};
    BmpSpec badOffset;  // an offset inside the headers: the rows follow the table
    badOffset.offset = 20;
    badOffset.data = {4, 5, 6, 0, 1, 2, 3, 0};
    BmpSpec hugeTable;  // 1000 colours claimed, 300 stored; the offset says where the rows are
    hugeTable.used = 1000;
    hugeTable.tableEntries = 300;
    hugeTable.data = {4, 5, 6, 0, 1, 2, 3, 0};
    BmpSpec v5;  // a Windows information header of 124 bytes
    v5.infoSize = 124;
    v5.bits = 4;
    v5.width = 3;
    v5.data = {0x45, 0x60, 0, 0, 0x12, 0x30, 0, 0};
    const Case cases[] = {
        {"1 bit", oneBit, {0, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 1}, 2},
        {"top-down", topDown, {1, 2, 3, 4, 5, 6}, 256},
        {"used 16", sixteenUsed, {1, 2, 3, 4, 5, 6}, 16},
        {"gap", gap, {1, 2, 3, 4, 5, 6}, 256},
        {"bad offset", badOffset, {1, 2, 3, 4, 5, 6}, 256},
        {"1000 colours", hugeTable, {1, 2, 3, 4, 5, 6}, 256},
        {"124-byte header", v5, {1, 2, 3, 4, 5, 6}, 16},
    };
    for (const Case& c : cases) {
        IndexedImage image;
        RecordingReporter rep;
        ASSERT_TRUE(decode(makeBmp(c.spec), image, rep)) << c.what << ": " << rep.lastMessage();
        EXPECT_EQ(image.pixels, c.pixels) << c.what;
        EXPECT_EQ(image.colourCount, c.colourCount) << c.what;
        EXPECT_EQ(image.palette[1], kelo::rgb(254, 2, 1)) << c.what;
        const kelo::PaletteEntry after = c.colourCount < 256 ? kelo::PaletteEntry{} : kelo::rgb(0, 254, 255);
        EXPECT_EQ(image.palette[std::min(c.colourCount, 255)], after) << c.what;
    }
}

TEST(BmpReader, RunLengthCompressedData) {
    // RLE8, 5 × 3: a run, a literal run with padding, a delta, end of line and end of picture.
    BmpSpec rle8;
    rle8.width = 5;
    rle8.height = 3;
    rle8.compression = 1;
    rle8.data = {3, 7,                 // bottom row: 7 7 7
                 0, 3, 1, 2, 3, 0,     // … then 1 2 3 (cut at the width), padded
                 0, 0,                 // end of line
                 0, 2, 1, 1,           // delta: one right, one up (to the top row)
                 2, 9,                 // top row: x 1, 2 = 9
                 0, 1};                // end of picture
    BmpSpec rle4;
    rle4.width = 6;
    rle4.height = 2;
    rle4.bits = 4;
    rle4.compression = 2;
    rle4.data = {5, 0x12,              // bottom row: 1 2 1 2 1
                 0, 0,
                 0, 3, 0x34, 0x50,     // top row: 3 4 5, padded to a word
                 0, 1};
    BmpSpec noEnd = rle8;  // the end mark may be missing once every row is there
    noEnd.height = 1;
    noEnd.data = {5, 4, 0, 0};
    struct Case {
        const char* what;
        BmpSpec spec;
        Bytes pixels;
    };
    const Case cases[] = {
        {"rle8", rle8, {0, 9, 9, 0, 0, 0, 0, 0, 0, 0, 7, 7, 7, 1, 2}},
        {"rle4", rle4, {3, 4, 5, 0, 0, 0, 1, 2, 1, 2, 1, 0}},
        {"no end mark", noEnd, {4, 4, 4, 4, 4}},
    };
    for (const Case& c : cases) {
        IndexedImage image;
        RecordingReporter rep;
        ASSERT_TRUE(decode(makeBmp(c.spec), image, rep)) << c.what << ": " << rep.lastMessage();
        EXPECT_EQ(image.pixels, c.pixels) << c.what;
    }
}

TEST(BmpReader, RefusesWithTheMessageOfTheFault) {
    BmpSpec os2;
    os2.infoSize = 12;
    BmpSpec deep;
    deep.bits = 24;
    deep.tableEntries = 0;
    BmpSpec twoBit;
    twoBit.bits = 2;
    BmpSpec shortRows;
    shortRows.data = {1, 2, 3, 0, 4, 5};
    BmpSpec bitfields;
    bitfields.compression = 3;
    BmpSpec rleCut;  // the stream stops inside a literal run
    rleCut.compression = 1;
    rleCut.data = {0, 5, 1, 2};
    BmpSpec rleNoRows;  // the stream ends before the last row
    rleNoRows.compression = 1;
    rleNoRows.data = {3, 1, 0, 0};
    BmpSpec rleHuge;  // a compressed picture claims more than 4000 on a side
    rleHuge.compression = 1;
    rleHuge.width = 60000;
    rleHuge.height = 60000;
    rleHuge.data = {0, 1};
    BmpSpec noWidth;
    noWidth.width = 0;
    BmpSpec hugeRows;  // rows that the file cannot hold are never allocated
    hugeRows.width = 60000;
    hugeRows.height = 60000;
    const std::vector<Refusal> cases = {
        {"not BM", Bytes{'P', 'K', 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, "ビットマップファイルではありません。"},
        {"empty", Bytes{}, "ビットマップファイルではありません。"},
        {"header cut", Bytes{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0}, "画像データを読み込めません。"},
        {"OS/2", makeBmp(os2), "現バージョンでは、OS/2用のBMPファイルは読み込めません。"},
        {"24 bits", makeBmp(deep), "256色より色数の多い画像は読み込めません。"},
        {"2 bits", makeBmp(twoBit), "2ビットの画像には対応していません。"},
        {"short rows", makeBmp(shortRows), "画像データを読み込めません。"},
        {"bit fields", makeBmp(bitfields), "この圧縮形式のBMPファイルには対応していません。"},
        {"rle cut", makeBmp(rleCut), "画像データを読み込めません。"},
        {"rle rows missing", makeBmp(rleNoRows), "画像データを読み込めません。"},
        {"rle huge", makeBmp(rleHuge), "画像サイズが大き過ぎます。"},
        {"zero width", makeBmp(noWidth), "画像サイズが正しくありません（0 x 2）。\n読み込みを中止しました。"},
        {"huge rows", makeBmp(hugeRows), "画像データを読み込めません。"},
    };
    expectRefusals(cases, decode, "pic.bmp");
}

TEST(BmpReader, ReadsFilesOnlyAsFarAsThePictureNeeds) {
    TempDir dir;
    BmpSpec spec;
    spec.data = {4, 5, 6, 0, 1, 2, 3, 0};
    Bytes file = makeBmp(spec);
    file.resize(file.size() + 100000, 0xAB);  // trailing bytes are not the picture's
    writeFile(dir.file("a.bmp"), file);
    IndexedImage image;
    RecordingReporter rep;
    ASSERT_TRUE(kelo::readBmpFile(dir.file("a.bmp"), image, rep)) << rep.lastMessage();
    EXPECT_EQ(image.pixels, (Bytes{1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(kelo::readBmpFile(dir.file("missing.bmp"), image, rep));
    EXPECT_EQ(rep.lastMessage(), "ファイルを開けませんでした。");
    EXPECT_EQ(rep.messages.back().caption, dir.file("missing.bmp"));
}
