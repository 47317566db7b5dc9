// The selection file (.sel): its bytes, the round trip, a file of another
// image, and the refusals of damaged files.
#include "CanvasFixture.h"

#include "../document/FileTestSupport.h"
#include "kelo/document/KeloCompList.h"
#include "kelo/editing/clipboard/SelectionFile.h"
#include "kelo/editing/history/CBackup.h"
#include "kelo/editing/selection/ViewSelection.h"

#include <gtest/gtest.h>

namespace kelo::test {
namespace {

using kelo::testing::Bytes;
using kelo::testing::TempDir;
using kelo::testing::readFile;
using kelo::testing::writeFile;

Bytes selFile(int left, int top, int right, int bottom, const Plane& enable) {
    Bytes b = {'K', 'E', 'L', 'O', ' ', 'S', 'E', 'L', 0, 0};
    for (int v : {left, top, right, bottom}) kelo::testing::put32(b, std::uint32_t(v));
    CKeloCompList list;
    list.compress(enable.data(), enable.size());
    list.appendFileForm(b);
    return b;
}

struct SelCanvas : Canvas {
    SelCanvas() : Canvas(10, 8) {}
    void ellipse(int x0, int y0, int x1, int y1) { drag(ID_SELECT_CIRCLE, x0, y0, x1, y1); }
    ViewSelection& sel() { return view->selection(); }
};

TEST(SelectionFile, SavedBytesAreTheHeaderTheBoundsAndTheCompressedPlane) {
    TempDir dir;
    SelCanvas c;
    c.ellipse(1, 1, 8, 6);
    const CSelectedShowArea& a = c.sel().area();
    ASSERT_TRUE(saveViewSelection(*c.view, dir.file("a.sel")));
    EXPECT_EQ(readFile(dir.file("a.sel")),
              selFile(a.bounds().left, a.bounds().top, a.bounds().right, a.bounds().bottom, a.enable()));
}

TEST(SelectionFile, LoadingGivesTheShapeBackWithoutLiftingThePixels) {
    TempDir dir;
    SelCanvas c;
    for (std::size_t i = 0; i < c.doc.edit().plane.size(); ++i) c.doc.edit().plane[i] = std::uint8_t(i);
    c.view->layersChanged();
    c.state.col2 = 77;
    c.ellipse(1, 1, 8, 6);
    const SelectionState saved = c.sel().area().state();
    ASSERT_TRUE(saveViewSelection(*c.view, dir.file("a.sel")));
    c.sel().remove();
    const Plane layer = c.doc.edit().plane;
    c.view->setUndoRecorder(&c.view->history());
    ASSERT_TRUE(loadViewSelection(*c.view, dir.file("a.sel")));
    const CSelectedShowArea& a = c.sel().area();
    EXPECT_EQ(a.bounds(), saved.bounds);
    EXPECT_EQ(a.enable(), saved.planes.enable);
    EXPECT_EQ(a.front(), Plane(a.enable().size(), 77));
    EXPECT_EQ(a.back(), Plane(a.enable().size(), 77));
    EXPECT_EQ(c.doc.edit().plane, layer);
    EXPECT_EQ(c.view->history().entry(c.view->history().count() - 1).kind, 30);
    ASSERT_TRUE(c.view->history().undo());
    EXPECT_FALSE(c.sel().exists());
}

TEST(SelectionFile, AFileOfAnotherImageKeepsItsCellsOutsideThisOne) {
    TempDir dir;
    SelCanvas c;  // 10 × 8
    Plane enable(30 * 4, 1);
    enable[0] = 0;
    writeFile(dir.file("big.sel"), selFile(-5, 6, 24, 9, enable));
    ASSERT_TRUE(loadViewSelection(*c.view, dir.file("big.sel")));
    EXPECT_EQ(c.sel().area().bounds(), (CanvasRect{-5, 6, 24, 9}));
    EXPECT_EQ(c.sel().area().enable(), enable);
    EXPECT_TRUE(c.sel().area().selects(0, 7));
    EXPECT_TRUE(c.sel().area().selects(20, 9));
    // Inverting drops the cells outside the image.
    ASSERT_TRUE(c.sel().invert());
    EXPECT_EQ(c.sel().area().bounds(), (CanvasRect{0, 0, 9, 5}));
}

TEST(SelectionFile, DamagedFilesAreRefusedAndChangeNothing) {
    TempDir dir;
    const Plane enable(12, 1);
    const Bytes good = selFile(0, 0, 3, 2, enable);
    Bytes otherName = good;
    otherName[4] = '_';
    Bytes noZero = good;
    noZero[8] = 'X';
    noZero[9] = 'X';
    Bytes badCount = good;
    badCount[26] = 0xFF;  // runs that the file does not hold
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"name only", Bytes(good.begin(), good.begin() + 10)},
        {"bounds cut", Bytes(good.begin(), good.begin() + 20)},
        {"plane cut", Bytes(good.begin(), good.end() - 3)},
        {"another name", otherName},
        {"name without its end", noZero},
        {"run count beyond the file", badCount},
        {"right before left", selFile(5, 0, 4, 2, enable)},
        {"a side above the limit", selFile(0, 0, kMaxSelectionFileSide, 0, Plane(kMaxSelectionFileSide + 1, 1))},
        {"beyond reach", selFile(0x7FFFFFF0, 0, 0x7FFFFFFF, 0, Plane(16, 1))},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        SelCanvas c;
        c.ellipse(1, 1, 6, 5);
        const SelectionState before = c.sel().area().state();
        const std::size_t kinds = c.recorder.kinds.size();
        writeFile(dir.file("bad.sel"), k.bytes);
        EXPECT_FALSE(loadViewSelection(*c.view, dir.file("bad.sel")));
        EXPECT_EQ(c.reporter.lastMessage(), "ファイルが壊れています。");
        EXPECT_EQ(c.reporter.messages.back().caption, dir.file("bad.sel"));
        EXPECT_EQ(c.recorder.kinds.size(), kinds);
        EXPECT_EQ(c.sel().area().bounds(), before.bounds);
        EXPECT_EQ(c.sel().area().enable(), before.planes.enable);
    }
}

TEST(SelectionFile, MissingFilesAndFoldersAreNotOpened) {
    TempDir dir;
    SelCanvas c;
    EXPECT_FALSE(loadViewSelection(*c.view, dir.file("none.sel")));
    EXPECT_EQ(c.reporter.lastMessage(), "ファイルを開けませんでした。");
    EXPECT_FALSE(loadViewSelection(*c.view, dir.path()));
    EXPECT_EQ(c.reporter.lastMessage(), "ファイルを開けませんでした。");
    c.ellipse(1, 1, 6, 5);
    EXPECT_FALSE(saveViewSelection(*c.view, dir.path()));
    EXPECT_EQ(c.reporter.lastMessage(), "ファイルを作成出来ませんでした。");
    EXPECT_FALSE(saveViewSelection(*c.view, dir.file("missing/a.sel")));
}

TEST(SelectionFile, AShortPlaneLeavesTheRestUnselected) {
    // Runs and literals that make fewer cells than the bounds hold.
    TempDir dir;
    Bytes b = {'K', 'E', 'L', 'O', ' ', 'S', 'E', 'L', 0, 0};
    for (int v : {0, 0, 3, 1}) kelo::testing::put32(b, std::uint32_t(v));
    kelo::testing::put32(b, 0);  // no runs
    kelo::testing::put32(b, 3);  // three literals
    b.insert(b.end(), {1, 5, 1});
    writeFile(dir.file("short.sel"), b);
    SelectionFileShape shape;
    RecordingReporter r;
    ASSERT_TRUE(readSelectionFile(dir.file("short.sel"), shape, r));
    EXPECT_EQ(shape.enable, Plane({1, 1, 1, 0, 0, 0, 0, 0}));
}

} // namespace
} // namespace kelo::test
