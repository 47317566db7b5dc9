// The GIF export: one picture per file with the chosen plane, the table of
// 256 or 16 entries and the chosen transparent index; numbered files for
// every layer.
#include "kelo/animation/gif/GifExport.h"
#include "kelo/animation/gif/GifImage.h"
#include "kelo/base/Reporter.h"
#include "document/FileTestSupport.h"

#include <gtest/gtest.h>

using kelo::CGifImage;
using kelo::RecordingReporter;
using namespace kelo::testing;

TEST(GifExport, OnePicturePerFileWithTheChosenTableAndTransparency) {
    TempDir dir;
    kelo::CKelodrawDoc doc;
    kelo::Palette palette{};
    for (int i = 0; i < 256; ++i) palette[i] = kelo::rgb(std::uint8_t(i), 3, 4);
    doc.initialise(4, 1, palette, 2);
    auto top = doc.CreateLayer();
    top->plane = {18, 0, 0, 0};  // 0 is the transparent index
    doc.insertLayer(0, std::move(top));
    struct Case {
        const char* what;
        kelo::ExportSettings settings;
        std::size_t table;
        std::vector<std::uint8_t> pixels;
        int transparent;  // -1 none
    };
    const Case cases[] = {
        {"all, 256", {0, 0, 0, 0}, 256, {18, 2, 2, 2}, -1},
        {"edit layer, 16, background", {1, 2, 1, 0}, 16, {0, 0, 0, 0}, 9},
        {"all, pixel (0, 0)", {0, 3, 0, 0}, 256, {18, 2, 2, 2}, 18},
        {"16 colours, key outside the table", {0, 3, 1, 0}, 16, {0, 2, 2, 2}, -1},
    };
    for (const Case& c : cases) {
        RecordingReporter rep;
        ASSERT_TRUE(kelo::exportGif(doc, dir.file("e.gif"), c.settings, 9, rep)) << c.what << rep.lastMessage();
        CGifImage gif;
        ASSERT_TRUE(gif.Read(dir.file("e.gif"), rep)) << c.what;
        EXPECT_EQ(gif.globalTable.size(), c.table) << c.what;
        EXPECT_EQ(gif.colourResolution, c.table == 16 ? 4 : 8) << c.what;
        ASSERT_EQ(gif.frames.size(), 1u) << c.what;
        EXPECT_EQ(gif.frames[0]->pixels, c.pixels) << c.what;
        EXPECT_EQ(gif.frames[0]->transparent ? int(gif.frames[0]->transparentIndex) : -1, c.transparent) << c.what;
    }
    RecordingReporter rep;
    ASSERT_TRUE(kelo::exportGif(doc, dir.file("s.gif"), {3, 0, 0, 0}, 0, rep));
    for (int i = 0; i < 2; ++i) {
        CGifImage gif;
        ASSERT_TRUE(gif.Read(dir.file("s_00" + std::to_string(i) + ".gif"), rep));
        EXPECT_EQ(gif.frames.at(0)->pixels, doc.layer(i).plane);
    }
}
