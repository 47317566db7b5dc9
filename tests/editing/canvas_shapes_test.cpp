// Shapes, curves, the continuous line and the stroke life cycle against small
// hand-checked pictures.
#include "CanvasFixture.h"

#include "kelo/base/Allocation.h"

#include <gtest/gtest.h>

using namespace kelo;
using namespace kelo::test;

namespace {
// Drags with the current tool from (x0,y0) to (x1,y1) (zoom 1, no scroll: window = image).
void drag(Canvas& c, int tool, int x0, int y0, int x1, int y1) {
    c.state.tool = tool;
    c.view->leftButtonDown(x0, y0, kModLeftButton);
    c.view->mouseMove(x1, y1, kModLeftButton);
    c.view->leftButtonUp(x1, y1, 0);
}
} // namespace

TEST(Shapes, RectangleOutlineAndFill) {
    Canvas c(8, 6);
    drag(c, ID_BOX, 1, 1, 5, 4);
    EXPECT_EQ(c.picture(), art({"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........"}));
    Canvas f(8, 6);
    drag(f, ID_BOXFILL, 5, 4, 1, 1);
    EXPECT_EQ(f.picture(), art({"........", ".#####..", ".#####..", ".#####..", ".#####..", "........"}));
}

TEST(Shapes, InsideKeepsAWidePenInTheBox) {
    Canvas c(8, 8);
    c.pen(2, 1);
    c.options.enable_inside = true;
    drag(c, ID_BOX, 1, 1, 6, 6);
    EXPECT_EQ(c.picture(), art({"........", ".######.", ".######.", ".##..##.", ".##..##.", ".######.", ".######.",
                                "........"}));
}

TEST(Shapes, RoundedRectangle) {
    Canvas c(9, 7);
    c.options.pen_box_circle = 2;
    drag(c, ID_BOX, 0, 0, 8, 6);
    // D = 4, R = 2: each corner cuts one pixel.
    EXPECT_EQ(c.picture(), art({".#######.", "#.......#", "#.......#", "#.......#", "#.......#", "#.......#",
                                ".#######."}));
    Canvas f(9, 7);
    f.options.pen_box_circle = 2;
    drag(f, ID_BOXFILL, 0, 0, 8, 6);
    EXPECT_EQ(f.picture(), art({".#######.", "#########", "#########", "#########", "#########", "#########",
                                ".#######."}));
    Canvas big(11, 11);
    big.options.pen_box_circle = 4;
    drag(big, ID_BOX, 0, 0, 10, 10);
    EXPECT_EQ(big.picture(), art({"..#######..", ".#.......#.", "#.........#", "#.........#", "#.........#",
                                  "#.........#", "#.........#", "#.........#", "#.........#", ".#.......#.",
                                  "..#######.."}));
}

TEST(Shapes, EllipseOutlinedAndFilled) {
    Canvas c(7, 5);
    drag(c, ID_CIRCLE, 0, 0, 4, 4);
    EXPECT_EQ(c.picture(), art({".###...", "#...#..", "#...#..", "#...#..", ".###..."}));
    Canvas w(9, 5);
    drag(w, ID_CIRCLE, 0, 0, 8, 4);
    EXPECT_EQ(w.picture(), art({"..#####..", "##.....##", "#.......#", "##.....##", "..#####.."}));
    Canvas f(9, 5);
    drag(f, ID_CIRCLEFILL, 0, 0, 8, 4);
    EXPECT_EQ(f.picture(), art({"..#####..", "#########", "#########", "#########", "..#####.."}));
}

TEST(Shapes, SquareAndRadiusModes) {
    Canvas c(10, 10);
    c.options.enable_square = true;
    drag(c, ID_BOXFILL, 1, 1, 3, 6);  // the longer side wins: a 6 × 6 square
    EXPECT_EQ(c.view->lastStrokeRect(), (CanvasRect{1, 1, 6, 6}));
    Canvas r(10, 10);
    r.options.enable_radius = true;
    drag(r, ID_BOXFILL, 5, 5, 7, 6);  // anchor is the centre
    EXPECT_EQ(r.view->lastStrokeRect(), (CanvasRect{3, 4, 7, 6}));
    Canvas u(40, 40);
    u.options.enable_edit_unit = true;
    u.options.eux = u.options.euy = 8;
    drag(u, ID_BOXFILL, 3, 10, 20, 12);  // snapped to whole units
    EXPECT_EQ(u.view->lastStrokeRect(), (CanvasRect{0, 8, 23, 15}));
    // A move that snaps to the rectangle already shown draws (and reports) nothing again.
    u.view->leftButtonDown(3, 10, kModLeftButton);
    u.view->mouseMove(20, 12, kModLeftButton);
    const std::size_t texts = u.reporter.statuses.size();
    u.view->mouseMove(21, 13, kModLeftButton);
    EXPECT_EQ(u.reporter.statuses.size(), texts + 1);  // only the "%d,%d" position
    EXPECT_EQ(u.reporter.statuses.back(), "21,13");
    u.view->leftButtonUp(21, 13, 0);
    // With enable_eunit_same_grid the unit is the large grid.
    Canvas g(40, 40);
    g.options.enable_edit_unit = true;
    g.options.eux = g.options.euy = 8;
    g.options.enable_eunit_same_grid = true;
    g.options.grid_big_x = 5;
    g.options.grid_big_y = 10;
    drag(g, ID_BOXFILL, 3, 10, 20, 12);
    EXPECT_EQ(g.view->lastStrokeRect(), (CanvasRect{0, 10, 24, 19}));
}

TEST(Shapes, ABareClickWithALineShapeOrCurveDrawsAndRecordsNothing) {
    // These tools draw as the pointer moves; the pen tools stamp at the press.
    struct Case {
        int tool;
        bool lineCont;
        std::size_t pixels;
    };
    const Case cases[] = {{ID_LINE, false, 0},       {ID_LINE, true, 0},   {ID_BOX, false, 0},
                          {ID_BOXFILL, false, 0},    {ID_CIRCLE, false, 0}, {ID_CIRCLEFILL, false, 0},
                          {ID_BEZIER, false, 0},     {ID_NORMAL_PEN, false, 1}};
    for (const Case& k : cases) {
        Canvas c(8, 6);
        c.pen(1);
        c.options.enable_line_cont = k.lineCont;
        c.options.pen_bezier_element = 3;
        c.state.tool = k.tool;
        c.view->leftButtonDown(3, 2, kModLeftButton);
        EXPECT_EQ(c.setPixels().size(), k.pixels) << "tool " << k.tool << " at the press";
        c.view->leftButtonUp(3, 2, 0);
        EXPECT_EQ(c.setPixels().size(), k.pixels) << "tool " << k.tool;
        EXPECT_EQ(c.recorder.kinds.size(), k.pixels) << "tool " << k.tool;
        // A move of one pixel and back draws as usual.
        if (k.tool == ID_BEZIER || k.lineCont || k.pixels) continue;
        c.view->leftButtonDown(3, 2, kModLeftButton);
        c.view->mouseMove(4, 2, kModLeftButton);
        c.view->mouseMove(3, 2, kModLeftButton);
        c.view->leftButtonUp(3, 2, 0);
        EXPECT_EQ(c.setPixels(), (std::vector<std::pair<int, int>>{{3, 2}})) << "tool " << k.tool;
        EXPECT_EQ(c.recorder.kinds, std::vector<int>{25}) << "tool " << k.tool;
    }
}

TEST(Shapes, BezierThreePointsAndItsMessages) {
    Canvas c(9, 6);
    c.options.pen_bezier_element = 3;
    c.options.pen_bezier_precision = 9;
    drag(c, ID_BEZIER, 0, 5, 8, 5);  // start and end
    EXPECT_EQ(c.reporter.statuses.back(), "3 / 3 番目の座標を指定して下さい。");
    EXPECT_TRUE(c.recorder.kinds.empty());
    EXPECT_TRUE(c.view->bezierOpen());
    drag(c, ID_BEZIER, 4, 0, 4, 0);  // the control point
    EXPECT_EQ(c.reporter.statuses.back(), "終了しました-ドラッグにて始点と終点を指定して下さい");
    EXPECT_FALSE(c.view->bezierOpen());
    EXPECT_EQ(c.recorder.kinds, std::vector<int>{25});
    EXPECT_EQ(c.picture(), art({".........", ".........", "...###...", ".##...##.", ".#......#", "#.......#"}));

    Canvas few(9, 6);
    few.options.pen_bezier_element = 2;
    drag(few, ID_BEZIER, 0, 0, 5, 5);
    EXPECT_EQ(few.reporter.lastMessage(), "ベジェ曲線には、最低３つの要素が必要です");
    EXPECT_TRUE(few.setPixels().empty());
}

TEST(Shapes, BezierRightClickRemovesAControlPointThenCancels) {
    Canvas c(12, 8);
    c.options.pen_bezier_element = 4;
    drag(c, ID_BEZIER, 0, 7, 11, 7);
    drag(c, ID_BEZIER, 3, 0, 3, 0);
    EXPECT_EQ(c.reporter.statuses.back(), "4 / 4 番目の座標を指定して下さい。");
    c.view->rightButtonDown(5, 5, 0);
    EXPECT_EQ(c.reporter.statuses.back(), "3 / 4 番目の座標を指定して下さい。");
    c.view->rightButtonDown(5, 5, 0);
    EXPECT_EQ(c.reporter.statuses.back(), "キャンセルしました-ドラッグにて始点と終点を指定して下さい");
    EXPECT_TRUE(c.setPixels().empty());
    EXPECT_TRUE(c.recorder.kinds.empty());
}

TEST(ContinuousLine, SegmentsRemovalAndFinish) {
    Canvas c(8, 6);
    c.options.enable_line_cont = true;
    c.state.tool = ID_LINE;
    c.view->leftButtonDown(0, 0, kModLeftButton);
    c.view->leftButtonUp(0, 0, 0);
    c.view->mouseMove(5, 0, 0);
    c.view->leftButtonDown(5, 0, kModLeftButton);  // first segment fixed
    c.view->leftButtonUp(5, 0, 0);
    c.view->mouseMove(5, 4, 0);
    c.view->leftButtonDown(5, 4, kModLeftButton);  // second segment fixed
    c.view->leftButtonUp(5, 4, 0);
    c.view->mouseMove(0, 4, 0);  // rubber segment
    EXPECT_EQ(c.picture(), art({"######..", ".....#..", ".....#..", ".....#..", "######..", "........"}));
    EXPECT_TRUE(c.view->refusesUndo());
    EXPECT_EQ(c.reporter.lastMessage(), "連続直線描画中はアンドゥ・リドゥを実行出来ません");
    c.view->rightButtonDown(2, 2, 0);  // removes the second segment; the rubber now runs from (5,0)
    EXPECT_EQ(c.picture(), art({"######..", "...##...", "..#.....", "........", "........", "........"}));
    c.view->mouseMove(5, 5, 0);
    c.view->leftDoubleClick(5, 5, 0);
    EXPECT_FALSE(c.view->lineChainOpen());
    EXPECT_EQ(c.recorder.kinds, std::vector<int>{25});
    EXPECT_EQ(c.picture(), art({"######..", "........", "........", "........", "........", "........"}));
    EXPECT_EQ(c.view->lastStrokeRect(), (CanvasRect{0, 0, 5, 5}));
    EXPECT_TRUE(std::all_of(c.recorder.baseAtRecord.begin(), c.recorder.baseAtRecord.end(),
                            [](auto v) { return v == 0; }));
}

TEST(Stroke, RecordsFromTheBaseCopyAndRightClickCancels) {
    Canvas c(10, 10);
    c.state.tool = ID_NORMAL_PEN;
    c.view->leftButtonDown(2, 2, kModLeftButton);
    EXPECT_EQ(c.setPixels().size(), 1u);  // a click stamps one pen square
    c.view->mouseMove(3, 2, kModLeftButton);
    EXPECT_EQ(c.setPixels().size(), 2u);  // a move of one pixel adds one stamp
    EXPECT_EQ(c.reporter.statuses.back(), "3,2");
    c.view->leftButtonUp(3, 2, 0);
    ASSERT_EQ(c.recorder.kinds, std::vector<int>{25});
    EXPECT_EQ(c.recorder.rects[0], (CanvasRect{2, 2, 3, 2}));
    EXPECT_EQ(c.recorder.baseAtRecord[2 * 10 + 2], 0);  // the before-image is still in the base copy
    EXPECT_EQ(c.view->strokeBaseCopy()[2 * 10 + 2], 1);  // committed afterwards

    c.view->leftButtonDown(6, 6, kModLeftButton);
    c.view->mouseMove(8, 8, kModLeftButton);
    c.view->rightButtonDown(8, 8, 0);
    c.view->leftButtonUp(8, 8, 0);
    EXPECT_EQ(c.setPixels().size(), 2u);
    EXPECT_EQ(c.recorder.kinds.size(), 1u);
}

TEST(Stroke, SelectionBoundsClipTheRecordedRectangle) {
    Canvas c(10, 10);
    c.view->setSelectionBounds(CanvasRect{0, 0, 4, 9});
    drag(c, ID_LINE, 2, 5, 8, 5);
    EXPECT_EQ(c.view->lastStrokeRect(), (CanvasRect{2, 5, 4, 5}));
}

TEST(Stroke, InvisibleLayerRefusalAndColourPick) {
    Canvas c(6, 6, 2);
    c.doc.layer(1).plane[7] = 9;
    c.view->layersChanged();
    c.options.m_bInvisibleLayerNotDraw = true;
    c.doc.edit().visible = 0;
    c.state.tool = ID_NORMAL_PEN;
    c.view->leftButtonDown(1, 1, kModLeftButton);
    EXPECT_EQ(c.reporter.lastMessage(), "不可視レイヤには描画出来ません。");
    EXPECT_TRUE(c.setPixels().empty());
    c.doc.edit().visible = 1;

    c.view->rightButtonDown(1, 1, 0);  // from the edit layer: 0
    EXPECT_EQ(c.state.col1, 0);
    c.options.m_bRCGetFromVL = true;
    c.view->rightButtonDown(1, 1, 0);  // from the visible layers: layer 1 shows through
    EXPECT_EQ(c.state.col1, 9);
    c.options.m_bRDBLCGet = true;
    c.view->rightDoubleClick(1, 1, 0);
    EXPECT_EQ(c.state.col2, 9);

    c.state.penEffect = kPenEffectLighten;  // with an effect, a right click swaps it instead
    c.view->rightButtonDown(0, 0, 0);
    EXPECT_EQ(c.state.penEffect, kPenEffectDarken);
    EXPECT_EQ(c.state.col1, 9);

    // The pick reads what the display composes: the edit layer alone in show
    // mode 1, the layer below in mode 3 (the one below) but not in mode 4 (above).
    c.state.penEffect = kPenEffectNone;
    const std::pair<int, int> modes[] = {{kShowEditOnly, 0}, {kShowEditAndBelow, 9}, {kShowEditAndAllAbove, 0},
                                         {kShowAll, 9}};
    for (auto [mode, expected] : modes) {
        c.view->setLayerShowType(mode);
        c.view->rightButtonDown(1, 1, 0);
        EXPECT_EQ(c.state.col1, expected) << "mode " << mode;
    }
    c.doc.layer(1).visible = 0;  // a hidden layer never shows
    c.view->layersChanged();
    c.view->rightButtonDown(1, 1, 0);
    EXPECT_EQ(c.state.col1, 0);
}

TEST(Stroke, UndoRefusalsInOrder) {
    Canvas c(12, 8);
    EXPECT_FALSE(c.view->refusesUndo());
    c.options.pen_bezier_element = 3;
    drag(c, ID_BEZIER, 0, 0, 5, 5);
    c.view->setPolygonSelecting(true);
    c.state.tool = kToolContinuousDraw;
    EXPECT_TRUE(c.view->refusesUndo());
    EXPECT_EQ(c.reporter.lastMessage(), "連続描画中はアンドゥ・リドゥを実行出来ません");
    c.state.tool = ID_LINE;
    EXPECT_TRUE(c.view->refusesUndo());
    EXPECT_EQ(c.reporter.lastMessage(), "連続直線選択中はアンドゥ・リドゥを実行出来ません");
    c.view->setPolygonSelecting(false);
    EXPECT_TRUE(c.view->refusesUndo());
    EXPECT_EQ(c.reporter.lastMessage(), "ベジェ曲線描画中はアンドゥ・リドゥを実行出来ません");
}

TEST(Display, ShowModesComposeUpAndDownPlanes) {
    // Layers 0 (top) … 3; each paints its index+1 at its own column; pixel (4,0) is set in all.
    Canvas c(6, 1, 4);
    for (int i = 0; i < 4; ++i) {
        c.doc.layer(i).plane[i] = std::uint8_t(i + 1);
        c.doc.layer(i).plane[4] = std::uint8_t(i + 1);
    }
    c.view->setEditLayer(2);
    auto shown = [&](int mode) {
        c.view->setLayerShowType(mode);
        c.view->repaintAll();
        std::string s;
        for (auto v : c.view->displayBuffer()) s += char('0' + v);
        return s;
    };
    EXPECT_EQ(shown(0), "123410");
    EXPECT_EQ(shown(1), "003030");
    EXPECT_EQ(shown(2), "023020");
    EXPECT_EQ(shown(3), "003430");
    EXPECT_EQ(shown(4), "123010");
    EXPECT_EQ(shown(5), "003430");
    c.doc.layer(0).visible = 0;
    c.view->layersChanged();
    EXPECT_EQ(shown(0), "023420");
    c.doc.layer(2).visible = 0;
    c.view->layersChanged();
    EXPECT_EQ(shown(4), "020020");  // edit hidden, Down empty: the Up plane alone
}

TEST(CanvasSize, RecordsKind72AndKeepsTheTopLeftBlock) {
    Canvas c(4, 3, 2);
    c.doc.layer(0).plane[5] = 7;
    c.state.col2 = 3;
    EXPECT_FALSE(c.view->changeCanvasSize(4, 3));
    EXPECT_TRUE(c.recorder.kinds.empty());
    c.recorder.view = nullptr;
    ASSERT_TRUE(c.view->changeCanvasSize(6, 2));
    EXPECT_EQ(c.recorder.kinds, std::vector<int>{72});
    EXPECT_EQ(c.doc.width, 6);
    EXPECT_EQ(c.doc.height, 2);
    EXPECT_EQ(c.picture(), art({"....33", ".7..33"}));
    EXPECT_EQ(c.view->strokeBaseCopy().size(), 12u);

    // Without memory for the new planes nothing changes and nothing is recorded.
    setAllocationLimit(11);
    EXPECT_FALSE(c.view->changeCanvasSize(4, 4));
    setAllocationLimit(0);
    clearOutOfMemoryFlag();
    EXPECT_EQ(c.recorder.kinds, std::vector<int>{72});
    EXPECT_EQ(c.doc.width, 6);
    EXPECT_EQ(c.doc.height, 2);
    EXPECT_EQ(c.picture(), art({"....33", ".7..33"}));
    c.state.tool = ID_NORMAL_PEN;
    c.view->leftButtonDown(0, 0, kModLeftButton);  // the view still draws at the old size
    c.view->leftButtonUp(0, 0, 0);
    EXPECT_EQ(c.picture(), art({"#...33", ".7..33"}));
}
