// Pasting a BMP or PNG file: read by the raster readers, matched to the
// document palette, fully selected at the window's top-left, kind 63; other
// files refused without a change.
#include "CanvasFixture.h"

#include "../document/FileTestSupport.h"
#include "kelo/document/formats/BmpFile.h"
#include "kelo/document/formats/PngFile.h"
#include "kelo/editing/clipboard/PasteFile.h"
#include "kelo/editing/selection/ViewSelection.h"

#include <gtest/gtest.h>

namespace kelo::test {
namespace {

using kelo::testing::TempDir;

// A picture whose palette is the grey ramp turned round: index i is grey 255 − i.
Palette reversedRamp() {
    Palette p{};
    for (int i = 0; i < 256; ++i) p[i] = rgb(std::uint8_t(255 - i), std::uint8_t(255 - i), std::uint8_t(255 - i));
    return p;
}

TEST(PasteFile, BitmapsAndPngsPasteMatchedAndFullySelected) {
    TempDir dir;
    const Plane pixels = {0, 10, 20, 30, 40, 50};  // 3 × 2
    RecordingReporter r;
    ASSERT_TRUE(writeBmpFile(dir.file("a.bmp"), pixels.data(), 3, 2, reversedRamp(), 8, r));
    ASSERT_TRUE(writePngFile(dir.file("a.PNG"), pixels.data(), 3, 2, reversedRamp(), {}, r));
    for (const char* name : {"a.bmp", "a.PNG"}) {
        SCOPED_TRACE(name);
        Canvas c(12, 8);  // grey ramp palette
        c.view->setClientSize(6, 4);
        c.view->setScroll(4, 3);
        ASSERT_TRUE(pasteImageFile(*c.view, dir.file(name)));
        const CSelectedShowArea& a = c.view->selection().area();
        EXPECT_EQ(a.bounds(), CanvasRect::fromSize(c.view->scrollX(), c.view->scrollY(), 3, 2));
        EXPECT_EQ(a.enable(), Plane(6, 1));
        EXPECT_EQ(a.front(), Plane({255, 245, 235, 225, 215, 205}));
        EXPECT_EQ(c.recorder.kinds, (std::vector<int>{63}));
    }
}

TEST(PasteFile, OtherFilesAreRefusedWithoutAChange) {
    TempDir dir;
    kelo::testing::writeFile(dir.file("broken.png"), kelo::testing::Bytes{1, 2, 3});
    kelo::testing::writeFile(dir.file("a.gif"), kelo::testing::Bytes{'G', 'I', 'F'});
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"a.gif", "このファイルタイプには対応していません（拡張子不明）"},
        {"missing.bmp", "ファイルを開けませんでした。"},
        {"broken.png", nullptr},  // the reader's own message
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.file);
        Canvas c;
        EXPECT_FALSE(pasteImageFile(*c.view, dir.file(k.file)));
        ASSERT_EQ(c.reporter.messages.size(), 1u);
        if (k.message) EXPECT_EQ(c.reporter.lastMessage(), k.message);
        EXPECT_FALSE(c.view->selection().exists());
        EXPECT_TRUE(c.recorder.kinds.empty());
    }
}

} // namespace
} // namespace kelo::test
