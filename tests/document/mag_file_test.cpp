// The MAG reader: files put together flag by flag, files from a small
// encoder written here from the format (copies wherever a cell repeats one
// at a copy position), the stored width rounded out to whole units, and
// damaged files that end early or copy from outside the picture.
#include "RefusalCases.h"
#include "kelo/base/Reporter.h"
#include "kelo/document/formats/MagFile.h"

#include <gtest/gtest.h>

#include <random>

using kelo::IndexedImage;
using kelo::RecordingReporter;
using namespace kelo::testing;

namespace {

struct MagSpec {
    bool colours256 = false;
    int startX = 0, startY = 0, endX = 0, endY = 0;
    kelo::Palette palette{};
    Bytes flagA, flagB, pixels;
    std::string comment = "user name         comment";
};

Bytes makeMag(const MagSpec& s) {
    const std::string signature = "MAKI02  PC98";  // and the machine code
    Bytes b(signature.begin(), signature.end());
    append(b, s.comment);
    b.push_back(0x1A);
    const int colours = s.colours256 ? 256 : 16;
    const std::uint32_t a = 32 + 3 * colours;
    const std::uint32_t bAt = a + std::uint32_t(s.flagA.size());
    const std::uint32_t p = bAt + std::uint32_t(s.flagB.size());
    b.insert(b.end(), {0, 0, 0, std::uint8_t(s.colours256 ? 0x80 : 0)});
    put16(b, std::uint32_t(s.startX));
    put16(b, std::uint32_t(s.startY));
    put16(b, std::uint32_t(s.endX));
    put16(b, std::uint32_t(s.endY));
    put32(b, a);
    put32(b, bAt);
    put32(b, std::uint32_t(s.flagB.size()));
    put32(b, p);
    put32(b, std::uint32_t(s.pixels.size()));
    for (int i = 0; i < colours; ++i) b.insert(b.end(), {s.palette[i].green, s.palette[i].red, s.palette[i].blue});
    append(b, s.flagA);
    append(b, s.flagB);
    append(b, s.pixels);
    return b;
}

// Encodes pixels (width a whole number of units) the way MAG encoders do:
// each 2-byte cell copies the first of the copy positions that holds the
// same bytes, else it is stored; flag rows go out as changes to the row above.
MagSpec encodeMag(const Bytes& pixels, int width, int height, bool colours256, const kelo::Palette& palette) {
    MagSpec s;
    s.colours256 = colours256;
    s.endX = width - 1;
    s.endY = height - 1;
    s.palette = palette;
    const int unit = colours256 ? 4 : 8, units = width / unit;
    const std::size_t rowBytes = std::size_t(units) * 4, cells = rowBytes / 2;
    Bytes stored(rowBytes * std::size_t(height));
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (colours256)
            stored[i] = pixels[i];
        else
            stored[i / 2] |= std::uint8_t(i % 2 ? pixels[i] : pixels[i] << 4);
    }
    std::vector<std::uint8_t> previous(std::size_t(units), 0);
    std::vector<bool> bits;
    for (int y = 0; y < height; ++y) {
        std::vector<std::uint8_t> flags(std::size_t(units), 0);
        for (std::size_t c = 0; c < cells; ++c) {
            const std::uint8_t* cell = stored.data() + std::size_t(y) * rowBytes + 2 * c;
            int chosen = 0;
            for (int f = 1; f < 16 && !chosen; ++f) {
                const auto& o = kelo::kMagCopyOffsets[f];
                if (std::size_t(o.cells) > c || o.rows > y) continue;
                const std::uint8_t* from = cell - 2 * std::size_t(o.cells) - std::size_t(o.rows) * rowBytes;
                if (from[0] == cell[0] && from[1] == cell[1]) chosen = f;
            }
            if (!chosen) s.pixels.insert(s.pixels.end(), cell, cell + 2);
            flags[c / 2] |= std::uint8_t(c % 2 ? chosen : chosen << 4);
        }
        for (int x = 0; x < units; ++x) {
            const std::uint8_t change = flags[std::size_t(x)] ^ previous[std::size_t(x)];
            bits.push_back(change != 0);
            if (change) s.flagB.push_back(change);
        }
        previous = flags;
    }
    for (std::size_t i = 0; i < bits.size(); i += 8) {
        std::uint8_t v = 0;
        for (std::size_t k = 0; k < 8 && i + k < bits.size(); ++k)
            if (bits[i + k]) v |= std::uint8_t(0x80 >> k);
        s.flagA.push_back(v);
    }
    return s;
}

kelo::Palette testPalette() {
    kelo::Palette p{};
    for (int i = 0; i < 256; ++i) p[i] = kelo::rgb(std::uint8_t(i), std::uint8_t(i * 5), std::uint8_t(255 - i));
    return p;
}

bool decode(const Bytes& b, IndexedImage& out, RecordingReporter& rep) {
    return kelo::decodeMag(b.data(), b.size(), out, "pic.mag", rep);
}

} // namespace

TEST(MagReader, FlagsCopyCellsAcrossAndFromAbove) {
    // 256 colours, 12 × 2: three flag bytes per row.
    MagSpec s;
    s.colours256 = true;
    s.endX = 11;
    s.endY = 1;
    s.palette = testPalette();
    // Row 0: 00 | 12 | 30 — cells 0 and 1 stored, cell 2 copies one cell left,
    // cell 3 two cells left, cell 4 four cells left, cell 5 stored.
    // Row 1: every flag 4 (the cell above): the flag bytes change by 44, 56, 74.
    s.flagA = {0b01111100};
    s.flagB = {0x12, 0x30, 0x44, 0x56, 0x74};
    s.pixels = {1, 2, 3, 4, 5, 6};
    IndexedImage image;
    RecordingReporter rep;
    ASSERT_TRUE(decode(makeMag(s), image, rep)) << rep.lastMessage();
    const Bytes row = {1, 2, 3, 4, 3, 4, 3, 4, 1, 2, 5, 6};
    Bytes both = row;
    append(both, row);
    EXPECT_EQ(image.pixels, both);
    EXPECT_EQ(image.width, 12);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.bitsPerPixel, 8);
    EXPECT_EQ(image.palette[7], testPalette()[7]);  // stored green, red, blue
}

TEST(MagReader, EncodedPicturesReadBack) {
    std::mt19937 random(3);
    struct Case {
        const char* what;
        bool colours256;
        int width, height;
        int colours;
    };
    const Case cases[] = {
        {"16 colours", false, 64, 40, 16},
        {"256 colours", true, 36, 50, 256},
        {"few colours, many copies", false, 96, 33, 2},
        {"one unit", true, 4, 1, 256},
    };
    for (const Case& c : cases) {
        Bytes pixels(std::size_t(c.width) * std::size_t(c.height));
        // Runs and repeated rows, as in drawn pictures, and some noise.
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const std::size_t i = std::size_t(y) * std::size_t(c.width) + std::size_t(x);
                pixels[i] = random() % 5 == 0 ? std::uint8_t(random() % unsigned(c.colours))
                                              : std::uint8_t(((x / 6) + (y / 4)) % c.colours);
            }
        const MagSpec s = encodeMag(pixels, c.width, c.height, c.colours256, testPalette());
        IndexedImage image;
        RecordingReporter rep;
        ASSERT_TRUE(decode(makeMag(s), image, rep)) << c.what << ": " << rep.lastMessage();
        EXPECT_EQ(image.pixels, pixels) << c.what;
        EXPECT_EQ(image.bitsPerPixel, c.colours256 ? 8 : 4) << c.what;
        EXPECT_EQ(image.colourCount, c.colours256 ? 256 : 16) << c.what;
        for (int i = 0; i < 256; ++i)
            EXPECT_EQ(image.palette[i], i < image.colourCount ? testPalette()[i] : kelo::PaletteEntry{}) << c.what;
        EXPECT_EQ(kelo::documentFromImage(std::move(image))->sixteenColour, !c.colours256) << c.what;
    }
}

TEST(MagReader, TheWidthIsRoundedOutToWholeUnits) {
    // 16 colours from x 3 to x 12: units of 8 pixels, 0 … 1, so 16 pixels wide.
    Bytes pixels(16 * 3);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = std::uint8_t(i % 16);
    MagSpec s = encodeMag(pixels, 16, 3, false, testPalette());
    s.startX = 3;
    s.endX = 12;
    s.startY = 10;
    s.endY = 12;
    IndexedImage image;
    RecordingReporter rep;
    ASSERT_TRUE(decode(makeMag(s), image, rep)) << rep.lastMessage();
    EXPECT_EQ(image.width, 16);
    EXPECT_EQ(image.height, 3);
    EXPECT_EQ(image.pixels, pixels);
}

TEST(MagReader, DamagedFilesAreRefusedWithoutReadingPastTheirParts) {
    Bytes pixels(32 * 8);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = std::uint8_t((i * 7) % 16);
    const MagSpec good = encodeMag(pixels, 32, 8, false, testPalette());
    const Bytes file = makeMag(good);
    // Cut anywhere: refused, never read past the end.
    for (std::size_t n = 0; n < file.size(); ++n) {
        IndexedImage image;
        RecordingReporter rep;
        EXPECT_FALSE(decode(Bytes(file.begin(), file.begin() + long(n)), image, rep)) << n;
        EXPECT_EQ(rep.messages.size(), 1u) << n;
    }
    MagSpec shortB = good;  // flag B says it is shorter than its bytes: the pixels follow
    shortB.flagB.resize(shortB.flagB.size() / 2);
    MagSpec outside;  // the first cell copies from the left of the picture
    outside.colours256 = true;
    outside.endX = 3;
    outside.flagA = {0x80};
    outside.flagB = {0x10};
    outside.pixels = {1, 2};
    MagSpec above;  // the first row copies from the row above
    above.colours256 = true;
    above.endX = 3;
    above.flagA = {0x80};
    above.flagB = {0x40};
    above.pixels = {1, 2};
    MagSpec huge;
    huge.endX = 8000;
    huge.endY = 10;
    MagSpec backwards;
    backwards.startY = 10;
    backwards.endY = 2;
    Bytes oldMaki = file;
    oldMaki[5] = '1';
    const std::vector<Refusal> cases = {
        {"MAKI01", oldMaki, "この形式はサポートされていません。"},
        {"short", Bytes{'M', 'A', 'K'}, "この形式はサポートされていません。"},
        {"no end of comment", Bytes(file.begin(), file.begin() + 20), "ファイルを正確に読み込めませんでした。"},
        {"flag B cut", makeMag(shortB), "ファイルを正確に読み込めませんでした。"},
        {"copy from the left", makeMag(outside), "ファイルを正確に読み込めませんでした。"},
        {"copy from above", makeMag(above), "ファイルを正確に読み込めませんでした。"},
        {"8001 wide", makeMag(huge), "画像サイズが大き過ぎます。"},
        {"end before start", makeMag(backwards), "ファイルを正確に読み込めませんでした。"},
    };
    expectRefusals(cases, decode, "pic.mag");
}
