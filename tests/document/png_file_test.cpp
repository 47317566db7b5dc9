// The PNG reader and writer over libpng: what is written (header, palette,
// transparency, packing, interlace), what is read from files libpng makes in
// every palette depth, and the refusals with their messages.
#include "PngTestFile.h"
#include "RefusalCases.h"
#include "kelo/base/Reporter.h"
#include "kelo/document/formats/PngFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using kelo::IndexedImage;
using kelo::PngWriteSettings;
using kelo::RecordingReporter;
using namespace kelo::testing;

namespace {

// The chunks of a PNG stream by type (the last of each type).
std::map<std::string, Bytes> chunksOf(const Bytes& png) {
    std::map<std::string, Bytes> out;
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
        const std::size_t n = std::size_t(png[at]) << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
        const std::string type(png.begin() + long(at) + 4, png.begin() + long(at) + 8);
        out[type] = Bytes(png.begin() + long(at) + 8, png.begin() + long(at + 8 + n));
        at += 12 + n;
    }
    return out;
}

kelo::Palette testPalette() {
    kelo::Palette p{};
    for (int i = 0; i < 256; ++i) p[i] = kelo::rgb(std::uint8_t(i), std::uint8_t(i * 3), std::uint8_t(255 - i));
    return p;
}

bool decode(const Bytes& b, IndexedImage& out, RecordingReporter& rep) {
    return kelo::decodePng(b.data(), b.size(), out, "pic.png", rep);
}

} // namespace

TEST(PngWriter, HeaderPaletteTransparencyAndRoundTrip) {
    Bytes pixels(9 * 7);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = std::uint8_t(i * 11);
    const kelo::Palette palette = testPalette();
    struct Case {
        const char* what;
        PngWriteSettings settings;
        int depth, entries;
        std::size_t alphaCount;  // 0: no tRNS chunk
    };
    const Case cases[] = {
        {"8 bits", {false, false, 0, false}, 8, 256, 0},
        {"4 bits", {false, false, 0, true}, 4, 16, 0},
        {"interlaced", {true, false, 0, false}, 8, 256, 0},
        {"transparent 7", {false, true, 7, false}, 8, 256, 8},
        {"transparent 20 of 16", {false, true, 20, true}, 4, 16, 0},
        {"transparent 15 of 16", {true, true, 15, true}, 4, 16, 16},
    };
    for (const Case& c : cases) {
        Bytes file;
        RecordingReporter rep;
        ASSERT_TRUE(kelo::encodePng(pixels.data(), 9, 7, palette, c.settings, file, "out.png", rep)) << c.what;
        auto chunks = chunksOf(file);
        const Bytes& ihdr = chunks["IHDR"];
        ASSERT_EQ(ihdr.size(), 13u) << c.what;
        EXPECT_EQ(ihdr[8], c.depth) << c.what;
        EXPECT_EQ(ihdr[9], 3) << c.what;  // palette
        EXPECT_EQ(ihdr[12], c.settings.interlace ? 1 : 0) << c.what;
        ASSERT_EQ(chunks["PLTE"].size(), std::size_t(c.entries) * 3) << c.what;
        EXPECT_EQ(chunks["PLTE"][3 * 5], 5) << c.what;
        EXPECT_EQ(chunks["PLTE"][3 * 5 + 1], 15) << c.what;
        EXPECT_EQ(chunks["PLTE"][3 * 5 + 2], 250) << c.what;
        EXPECT_EQ(chunks.count("tRNS") ? chunks["tRNS"].size() : 0u, c.alphaCount) << c.what;
        if (c.alphaCount) {
            Bytes alpha(c.alphaCount, 255);
            alpha.back() = 0;
            EXPECT_EQ(chunks["tRNS"], alpha) << c.what;
        }

        IndexedImage image;
        ASSERT_TRUE(decode(file, image, rep)) << c.what << ": " << rep.lastMessage();
        Bytes expected = pixels;
        if (c.settings.sixteenColours)
            for (auto& v : expected) v = v < 16 ? v : 0;
        EXPECT_EQ(image.pixels, expected) << c.what;
        EXPECT_EQ(image.bitsPerPixel, c.depth) << c.what;
        EXPECT_EQ(image.colourCount, c.entries) << c.what;
        EXPECT_EQ(image.palette[5], palette[5]) << c.what;
        EXPECT_EQ(image.transparentIndex, c.alphaCount ? int(c.alphaCount) - 1 : -1) << c.what;
    }
}

TEST(PngWriter, AddsTheExtensionAndKeepsTheOldFileWhenItCannotWrite) {
    TempDir dir;
    const Bytes pixels = {1, 2, 3, 4};
    RecordingReporter rep;
    ASSERT_TRUE(kelo::writePngFile(dir.file("noext"), pixels.data(), 2, 2, testPalette(), {}, rep));
    EXPECT_TRUE(std::filesystem::exists(dir.file("noext.png")));
    EXPECT_EQ(kelo::pngPathFor("/a.b/c"), "/a.b/c.png");
    EXPECT_EQ(kelo::pngPathFor("/a/c.x"), "/a/c.x");
    EXPECT_FALSE(kelo::writePngFile(dir.file("no/such/folder/a.png"), pixels.data(), 2, 2, testPalette(), {}, rep));
    EXPECT_EQ(rep.lastMessage(), "ファイルを作成出来ませんでした。");
}

TEST(PngReader, EveryPaletteDepthInterlaceAndTransparency) {
    struct Case {
        const char* what;
        PngSpec spec;
        int transparent;
    };
    auto spec = [](int depth, bool interlace, Bytes alpha = {}, int entries = 256) {
        PngSpec s;
        s.width = 11;
        s.height = 9;
        s.depth = depth;
        s.interlace = interlace;
        s.alpha = std::move(alpha);
        s.paletteEntries = entries;
        for (int i = 0; i < s.width * s.height; ++i) s.samples.push_back(std::uint8_t((i * 5) % (1 << depth)));
        return s;
    };
    const Case cases[] = {
        {"1 bit", spec(1, false, {}, 2), -1},
        {"2 bits", spec(2, false, {}, 4), -1},
        {"4 bits interlaced", spec(4, true, {}, 16), -1},
        {"8 bits interlaced", spec(8, true), -1},
        {"alpha 0 first at 5", spec(8, false, {255, 255, 128, 255, 255, 0, 0}), 5},
        {"no alpha 0", spec(8, false, {255, 10}), -1},
    };
    for (const Case& c : cases) {
        IndexedImage image;
        RecordingReporter rep;
        ASSERT_TRUE(decode(makePng(c.spec), image, rep)) << c.what << ": " << rep.lastMessage();
        EXPECT_EQ(image.width, 11) << c.what;
        EXPECT_EQ(image.height, 9) << c.what;
        EXPECT_EQ(image.pixels, c.spec.samples) << c.what;
        EXPECT_EQ(image.bitsPerPixel, c.spec.depth) << c.what;
        EXPECT_EQ(image.colourCount, c.spec.paletteEntries) << c.what;
        EXPECT_EQ(image.palette[1], kelo::rgb(1, 254, 0)) << c.what;
        if (c.spec.paletteEntries < 256) {
            EXPECT_EQ(image.palette[c.spec.paletteEntries], kelo::PaletteEntry{}) << c.what;
        }
        EXPECT_EQ(image.transparentIndex, c.transparent) << c.what;

        auto doc = kelo::documentFromImage(std::move(image));
        EXPECT_EQ(doc->sixteenColour, c.spec.depth <= 4) << c.what;
        EXPECT_EQ(doc->colourKeyEnabled, c.transparent >= 0) << c.what;
        EXPECT_EQ(doc->transparentIndex, c.transparent >= 0 ? c.transparent : 0) << c.what;
        EXPECT_EQ(doc->colourKey, c.transparent >= 0 ? c.transparent : 0) << c.what;
        EXPECT_EQ(doc->layerCount, 1);
        EXPECT_EQ(doc->layer(0).nameBytes(), "noname000");
    }
}

TEST(PngReader, RefusesWithTheMessageOfTheFault) {
    PngSpec truecolour;
    truecolour.colourType = PNG_COLOR_TYPE_RGB;
    truecolour.samples.assign(4 * 3 * 3, 7);
    PngSpec grey16;
    grey16.colourType = PNG_COLOR_TYPE_GRAY;
    grey16.depth = 16;
    grey16.samples.assign(4 * 3 * 2, 7);
    PngSpec grey;
    grey.colourType = PNG_COLOR_TYPE_GRAY;
    grey.samples.assign(4 * 3, 7);
    PngSpec wide;
    wide.width = 4001;
    wide.height = 1;
    wide.samples.assign(4001, 1);
    PngSpec ok;
    ok.width = 64;
    ok.height = 64;
    for (int i = 0; i < 64 * 64; ++i) ok.samples.push_back(std::uint8_t(i * 37 >> 3));
    const Bytes good = makePng(ok);
    Bytes cut(good.begin(), good.begin() + long(good.size() / 2));
    Bytes badCrc = good;
    const auto idat = std::search(badCrc.begin(), badCrc.end(), std::begin("IDAT"), std::end("IDAT") - 1);
    idat[6] ^= 0xFF;  // a byte of the compressed data: the chunk's checksum no longer holds
    const std::vector<Refusal> cases = {
        {"truecolour", makePng(truecolour), "PNGの、このパレットタイプには対応していません。"},
        {"grey", makePng(grey), "PNGの、このパレットタイプには対応していません。"},
        {"16 bits", makePng(grey16), "256色より色数の多い画像は読み込めません。"},
        {"4001 wide", makePng(wide), "画像サイズが大き過ぎます。"},
        {"cut in half", cut, "ファイルを正確に読み込めませんでした。"},
        {"bad checksum", badCrc, "ファイルを正確に読み込めませんでした。"},
        {"not a PNG", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, "ファイルを正確に読み込めませんでした。"},
        {"empty", Bytes{}, "ファイルを正確に読み込めませんでした。"},
    };
    expectRefusals(cases, decode, "pic.png");
}
