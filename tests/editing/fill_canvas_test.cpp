// The paint tool on the canvas: the press fills, the release records the
// marked area as one stroke (kind 25) that undo takes back exactly.
#include "kelo/editing/fill/PaintTool.h"
#include "kelo/editing/fill/PenPaint.h"
#include "kelo/editing/history/CBackup.h"
#include "tests/editing/CanvasFixture.h"

#include <gtest/gtest.h>

namespace kelo {
namespace {

using test::art;

struct PaintCanvas : test::Canvas {
    CBackup history{*view};
    PaintCanvas() : test::Canvas(12, 8) {
        view->setUndoRecorder(&history);
        view->setToolDelegate(ID_PAINT, &sharedPaintTool());
        state.tool = ID_PAINT;
        state.col1 = 5;
        // A box of colour 1 with an opening on its right side.
        const char* rows[] = {"............", "..#######...", "..#.....#...", "..#.....#...",
                              "..#..........", "..#######...", "............", "............"};
        Plane& p = doc.edit().plane;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 12; ++x) p[y * 12 + x] = rows[y][x] == '#' ? 1 : 0;
        view->commit(CanvasRect{0, 0, 11, 7});
    }
    void click(int x, int y) {
        view->leftButtonDown(x, y, kModLeftButton);
        view->leftButtonUp(x, y, 0);
    }
};

TEST(PaintToolOnCanvas, FillIsOneStrokeOfTheMarkedArea) {
    PaintCanvas c;
    c.options.pen_paint_type = kPaintInnerOutline;
    const Plane before = c.doc.edit().plane;
    c.click(5, 1);  // on the box's wall
    EXPECT_EQ(c.picture(), art({"............",
                                "..5555555...",
                                "..5.....5...",
                                "..5.....5...",
                                "..5.........",
                                "..5555555...",
                                "............",
                                "............"}));
    ASSERT_EQ(c.history.count(), 1u);
    EXPECT_EQ(c.history.entry(0).kind, 25);
    EXPECT_EQ(c.view->lastStrokeRect(), (CanvasRect{2, 1, 8, 5}));
    EXPECT_EQ(c.view->strokeBaseCopy(), c.doc.edit().plane);

    ASSERT_TRUE(c.history.undo());
    EXPECT_EQ(c.doc.edit().plane, before);
}

TEST(PaintToolOnCanvas, FailedFillRecordsNothing) {
    PaintCanvas c;
    const Plane before = c.doc.edit().plane;
    setAllocationLimit(50);  // the region map (96 bytes) cannot be had
    c.click(0, 0);
    setAllocationLimit(0);
    clearOutOfMemoryFlag();
    EXPECT_EQ(c.doc.edit().plane, before);
    EXPECT_EQ(c.history.count(), 0u);
    ASSERT_EQ(c.reporter.messages.size(), 1u);
    EXPECT_NE(c.reporter.messages[0].text.find("void CKelodrawView::PenPaint()"), std::string::npos);
}

TEST(PaintToolOnCanvas, TextureComesFromTheOpenImages) {
    PaintCanvas c;
    CKelodrawDoc texture;
    ASSERT_TRUE(texture.initialise(2, 1, c.doc.palette, 0));
    texture.edit().plane = {7, 8};
    c.state.texture = &texture;
    c.click(5, 3);  // inside the box: its region leaks out through the opening
    EXPECT_EQ(c.picture().substr(0, 13), "555555555555\n") << "not open: plain fill";

    PaintCanvas d;
    d.state.texture = &texture;
    sharedPaintTool().openImages = [&] { return std::vector<const CKelodrawDoc*>{&d.doc, &texture}; };
    d.click(5, 3);
    sharedPaintTool().openImages = nullptr;
    EXPECT_EQ(d.picture().substr(0, 13), "787878787878\n");
    EXPECT_EQ(d.view->lastStrokeRect(), (CanvasRect{0, 0, 11, 7}));
}

} // namespace
} // namespace kelo
