// The palette of another picture: BMP colour tables by their depth and used
// count, the header refusals, a table cut short, PNG palettes, and the
// extension dispatch.
#include "PaletteTestHost.h"

#include "../document/FileTestSupport.h"
#include "../document/PngTestFile.h"
#include "kelo/palette/PaletteImageImport.h"

#include <gtest/gtest.h>

using namespace kelo;
using kelo::test::PaletteFixture;
using kelo::testing::Bytes;
using kelo::testing::TempDir;
using kelo::testing::put16;
using kelo::testing::put32;
using kelo::testing::writeFile;

namespace {

// A bitmap file's headers and `entries` colour-table entries (entry i is
// blue i, green 100, red 200 − i), without pixels.
Bytes bitmapHead(int bits, std::uint32_t used, int entries, std::uint32_t infoSize = 40) {
    Bytes b = {'B', 'M'};
    put32(b, 0);
    put32(b, 0);
    put32(b, 54 + 4 * std::uint32_t(entries));
    put32(b, infoSize);
    put32(b, 4);  // width
    put32(b, 2);  // height
    put16(b, 1);
    put16(b, std::uint32_t(bits));
    put32(b, 0);
    put32(b, 0);
    put32(b, 0);
    put32(b, 0);
    put32(b, used);
    put32(b, 0);
    for (int i = 0; i < entries; ++i) b.insert(b.end(), {std::uint8_t(i), 100, std::uint8_t(200 - i), 0});
    return b;
}

int entriesTaken(const Palette& p) {
    int n = 0;
    while (n < 256 && p[n] == rgb(std::uint8_t(200 - n), 100, std::uint8_t(n))) ++n;
    for (int i = n; i < 256; ++i)
        if (p[i] != PaletteEntry{}) return -1;  // everything after them black
    return n;
}

TEST(PaletteImageImport, BitmapTablesByDepthAndUsedCount) {
    const struct {
        const char* name;
        Bytes file;
        int taken;
    } cases[] = {
        {"24 bits, used 0: no entries", bitmapHead(24, 0, 0), 0},
        {"4 bits, used 0: 16 entries", bitmapHead(4, 0, 16), 16},
        {"1 bit, used 0: 2 entries", bitmapHead(1, 0, 2), 2},
        {"8 bits, used 0: 256 entries", bitmapHead(8, 0, 256), 200},  // entry 200 is (0, 100, 200) again
        {"8 bits, used 5", bitmapHead(8, 5, 5), 5},
        {"24 bits with a table of 3", bitmapHead(24, 3, 3), 3},
        {"used beyond 256", bitmapHead(8, 300, 256), 200},
        {"the table cut short", bitmapHead(8, 0, 10), 10},
    };
    TempDir dir;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        writeFile(dir.file("a.bmp"), k.file);
        PaletteFixture f;
        f.doc().paletteState.selected.set(1, 2);
        ASSERT_TRUE(importPaletteFromImage(*f.ops, dir.file("a.bmp"), f.host.messages));
        if (k.taken == 200) {
            for (int i = 0; i < 256; ++i) EXPECT_EQ(f.palette()[i], rgb(std::uint8_t(200 - i), 100, std::uint8_t(i)));
        } else {
            EXPECT_EQ(entriesTaken(f.palette()), k.taken);
        }
        EXPECT_FALSE(f.doc().paletteState.selected.exists);
        EXPECT_EQ(f.history->entry(f.history->count() - 1).kind, 22);
        EXPECT_TRUE(f.host.messages.messages.empty());
    }
}

TEST(PaletteImageImport, RefusedFilesChangeNothing) {
    TempDir dir;
    Bytes notBm = bitmapHead(8, 0, 4);
    notBm[0] = 'X';
    const Bytes whole = bitmapHead(8, 0, 4);
    const Bytes cut(whole.begin(), whole.begin() + 30);
    const struct {
        const char* name;
        std::string file;
        Bytes bytes;
        const char* message;
    } cases[] = {
        {"not a bitmap", "a.bmp", notBm, "ビットマップファイルではありません。"},
        {"too short for a bitmap", "b.bmp", Bytes{'B', 'M', 0}, "ビットマップファイルではありません。"},
        {"OS/2 header", "c.bmp", bitmapHead(8, 0, 4, 12), "現バージョンでは、OS/2用のBMPファイルは読み込めません。"},
        {"a longer Windows header", "d.bmp", bitmapHead(8, 0, 4, 108), "現バージョンでは、OS/2用のBMPファイルは読み込めません。"},
        {"header cut", "e.bmp", cut, "画像データを読み込めません。"},
        {"another extension", "f.gif", bitmapHead(8, 0, 4), "このファイルタイプには対応していません（拡張子不明）"},
        {"no extension", "g", bitmapHead(8, 0, 4), "このファイルタイプには対応していません（拡張子不明）"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        writeFile(dir.file(k.file), k.bytes);
        PaletteFixture f;
        const Palette before = f.palette();
        EXPECT_FALSE(importPaletteFromImage(*f.ops, dir.file(k.file), f.host.messages));
        EXPECT_EQ(f.host.messages.lastMessage(), k.message);
        EXPECT_EQ(f.palette(), before);
        EXPECT_EQ(f.history->count(), 0u);
    }
    PaletteFixture f;
    EXPECT_FALSE(importPaletteFromImage(*f.ops, dir.file("missing.bmp"), f.host.messages));
    EXPECT_EQ(f.host.messages.lastMessage(), "ファイルを開けませんでした。 - " + dir.file("missing.bmp"));
    EXPECT_EQ(f.host.messages.messages.back().caption, "エラー");
    EXPECT_EQ(f.host.messages.messages.back().icon, MessageIcon::Error);
}

TEST(PaletteImageImport, PngPalettes) {
    TempDir dir;
    kelo::testing::PngSpec spec;
    spec.paletteEntries = 20;
    spec.samples.assign(12, 3);
    writeFile(dir.file("a.PNG"), kelo::testing::makePng(spec));
    PaletteFixture f;
    ASSERT_TRUE(importPaletteFromImage(*f.ops, dir.file("a.PNG"), f.host.messages));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(f.palette()[i], rgb(std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 2)));
    for (int i = 20; i < 256; ++i) EXPECT_EQ(f.palette()[i], PaletteEntry{});
    EXPECT_EQ(f.history->entry(0).kind, 22);

    spec.colourType = PNG_COLOR_TYPE_RGB;
    spec.samples.assign(36, 9);
    writeFile(dir.file("rgb.png"), kelo::testing::makePng(spec));
    PaletteFixture g;
    const Palette before = g.palette();
    EXPECT_FALSE(importPaletteFromImage(*g.ops, dir.file("rgb.png"), g.host.messages));
    EXPECT_EQ(g.host.messages.lastMessage(), "PNGの、このパレットタイプには対応していません。");
    EXPECT_EQ(g.palette(), before);
}

} // namespace
