// The selection builder driven through the canvas: shapes, freehand and
// polygon outlines, the interior fill and the same-colour region against the
// plain per-pixel walk, colour selections, the colour-key cut and the text mask.
#include "CanvasFixture.h"
#include "selection_reference.h"

#include "kelo/editing/selection/ViewSelection.h"

#include <gtest/gtest.h>

#include <random>

namespace kelo::test {
namespace {

struct SelCanvas : Canvas {
    explicit SelCanvas(int w = 12, int h = 8, int layers = 1) : Canvas(w, h, layers) {}
    ViewSelection& sel() { return view->selection(); }
    void tool(int t) { state.tool = t; }
    void press(int x, int y) { view->leftButtonDown(x, y, kModLeftButton); }
    void move(int x, int y) { view->mouseMove(x, y, kModLeftButton); }
    void release(int x, int y) { view->leftButtonUp(x, y, 0); }
    void drag(std::initializer_list<std::pair<int, int>> path) {
        auto it = path.begin();
        press(it->first, it->second);
        for (++it; it != path.end(); ++it) move(it->first, it->second);
        release((path.end() - 1)->first, (path.end() - 1)->second);
    }
    void paint(int x0, int y0, int x1, int y1, std::uint8_t v) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) doc.edit().plane[std::size_t(y) * doc.width + x] = v;
        view->layersChanged();
    }
    // The enable plane as art ('#' selected) over the selection's bounds.
    std::string enableArt() {
        const CSelectedShowArea& a = sel().area();
        std::string s;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) s += a.enable()[std::size_t(y) * a.width() + x] ? '#' : '.';
            s += '\n';
        }
        return s;
    }
};

TEST(SelectionBuilder, ClickWithTheRectangleToolSelectsOnePixel) {
    SelCanvas c;
    c.tool(ID_SELECT_BOX);
    c.drag({{4, 3}});
    ASSERT_TRUE(c.sel().exists());
    EXPECT_EQ(c.sel().area().bounds(), (CanvasRect{4, 3, 4, 3}));
    EXPECT_EQ(c.recorder.kinds, std::vector<int>{26});
    // Drawing is allowed only there now.
    EXPECT_EQ(c.view->drawEnableMask()[3 * 12 + 4], 1);
    EXPECT_EQ(std::count(c.view->drawEnableMask().begin(), c.view->drawEnableMask().end(), 1), 1);
}

TEST(SelectionBuilder, RectangleAndEllipseRubberBandsFollowTheRectangleRules) {
    struct Case {
        const char* name;
        int tool;
        bool square, radius;
        std::vector<std::pair<int, int>> path;
        CanvasRect bounds;
        std::string art;
    };
    const std::vector<Case> cases = {
        {"box", ID_SELECT_BOX, false, false, {{1, 1}, {5, 2}, {3, 3}}, {1, 1, 3, 3}, art({"###", "###", "###"})},
        {"square", ID_SELECT_BOX, true, false, {{1, 1}, {4, 2}}, {1, 1, 4, 4}, art({"####", "####", "####", "####"})},
        {"centre", ID_SELECT_BOX, false, true, {{5, 4}, {6, 5}}, {4, 3, 6, 5}, art({"###", "###", "###"})},
        {"ellipse", ID_SELECT_CIRCLE, false, false, {{0, 0}, {4, 4}}, {0, 0, 4, 4},
         art({".###.", "#####", "#####", "#####", ".###."})},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SelCanvas c;
        c.options.enable_square = k.square;
        c.options.enable_radius = k.radius;
        c.tool(k.tool);
        auto it = k.path.begin();
        c.press(it->first, it->second);
        for (++it; it != k.path.end(); ++it) c.move(it->first, it->second);
        c.release(k.path.back().first, k.path.back().second);
        ASSERT_TRUE(c.sel().exists());
        EXPECT_EQ(c.sel().area().bounds(), k.bounds);
        EXPECT_EQ(c.enableArt(), k.art);
    }
}

TEST(SelectionBuilder, RoundedRectangleCutsItsCorners) {
    SelCanvas c;
    c.options.pen_box_circle = 2;
    c.tool(ID_SELECT_BOX);
    c.drag({{0, 0}, {5, 4}});
    EXPECT_EQ(c.enableArt(), art({".####.", "######", "######", "######", ".####."}));
}

TEST(SelectionBuilder, AnOpenFreehandPathIsClosedBackToTheAnchor) {
    SelCanvas c(12, 10);
    c.tool(ID_SELECT_FREE);
    // Three sides of a square; the release adds the fourth.
    c.drag({{2, 2}, {8, 2}, {8, 7}, {2, 7}});
    ASSERT_TRUE(c.sel().exists());
    EXPECT_EQ(c.sel().area().bounds(), (CanvasRect{2, 2, 8, 7}));
    EXPECT_EQ(std::count(c.sel().area().enable().begin(), c.sel().area().enable().end(), 1), 7 * 6);
}

TEST(SelectionBuilder, ThinLShapeSelectsOnlyItsOutline) {
    SelCanvas c(12, 10);
    CSelectedArea& b = c.sel().builder();
    b.reset(0, 0);
    b.line(0, 0, 0, 6, true, false, true);
    b.line(0, 6, 5, 6, false, false, true);
    ASSERT_TRUE(b.MakeEnable());
    EXPECT_EQ(b.bounds(), (CanvasRect{0, 0, 5, 6}));
    int selected = 0;
    for (std::uint8_t v : b.mask()) selected += v;
    EXPECT_EQ(selected, 7 + 5);  // the outline; the undecided area reaches the border: outside
}

TEST(SelectionBuilder, WithoutSelClipARectangleKeepsItsOffImageBounds) {
    SelCanvas c(8, 6);
    c.options.sel_clip = false;
    c.tool(ID_SELECT_BOX);
    c.drag({{5, 3}, {10, 9}});
    EXPECT_EQ(c.sel().area().bounds(), (CanvasRect{5, 3, 10, 9}));
    // Only the image part may be drawn on.
    EXPECT_EQ(std::count(c.view->drawEnableMask().begin(), c.view->drawEnableMask().end(), 1), 3 * 3);
    c.options.sel_clip = true;
    c.drag({{5, 3}, {10, 9}});  // inside the old selection: a move; away from it a new one
    SelCanvas d(8, 6);
    d.tool(ID_SELECT_BOX);
    d.drag({{5, 3}, {10, 9}});
    EXPECT_EQ(d.sel().area().bounds(), (CanvasRect{5, 3, 7, 5}));
}

TEST(SelectionBuilder, InteriorFillEqualsThePerPixelWalkOnRandomOutlines) {
    std::mt19937 rng(7);
    for (int round = 0; round < 60; ++round) {
        SelCanvas c(40, 30);
        CSelectedArea& b = c.sel().builder();
        std::uniform_int_distribution<int> X(0, 39), Y(0, 29), N(2, 12);
        int x = X(rng), y = Y(rng);
        const int x0 = x, y0 = y;
        b.reset(x, y);
        b.Add(x, y);
        const int n = N(rng);
        for (int i = 0; i < n; ++i) {
            const int nx = X(rng), ny = Y(rng);
            b.line(x, y, nx, ny, false, false, true);
            x = nx;
            y = ny;
        }
        if (round % 3) b.line(x, y, x0, y0, false, false, true);  // some stay open
        const std::vector<SelPoint> outline = b.outline();
        const CanvasRect r = b.bounds();
        ASSERT_TRUE(b.MakeEnable());
        const auto expect = referenceMakeEnable(outline, r.left, r.top, r.width(), r.height());
        ASSERT_EQ(b.bounds(), r);
        EXPECT_EQ(b.mask(), expect) << "round " << round;
    }
}

TEST(SelectionBuilder, SameColourRegionIsFourConnectedAndEqualsThePerPixelWalk) {
    SelCanvas c(6, 4);
    // A diagonal of index 1 is three separate regions.
    c.paint(0, 0, 0, 0, 1);
    c.paint(1, 1, 1, 1, 1);
    c.paint(2, 2, 3, 2, 1);
    c.tool(ID_SELECT_GET);
    c.drag({{1, 1}});
    EXPECT_EQ(c.sel().area().bounds(), (CanvasRect{1, 1, 1, 1}));
    c.tool(ID_SELECT_GET);
    c.drag({{5, 0}});  // the index-0 area around them
    EXPECT_EQ(c.sel().area().bounds(), (CanvasRect{0, 0, 5, 3}));

    std::mt19937 rng(3);
    for (int round = 0; round < 40; ++round) {
        SelCanvas r(37, 23);
        std::uniform_int_distribution<int> v(0, round % 2 ? 1 : 3);
        for (auto& p : r.doc.edit().plane) p = std::uint8_t(v(rng));
        r.view->layersChanged();
        const int sx = int(rng() % 37), sy = int(rng() % 23);
        int l, t, rr, bb;
        const auto expect = referencePaintGet(r.doc.edit().plane, 37, 23, sx, sy, l, t, rr, bb);
        CSelectedArea& b = r.sel().builder();
        ASSERT_TRUE(b.PaintGet(sx, sy));
        EXPECT_EQ(b.bounds(), (CanvasRect{l, t, rr, bb}));
        EXPECT_EQ(b.mask(), expect);
        // Every outline point is a selected cell.
        for (const SelPoint& p : b.outline()) EXPECT_TRUE(b.maskAt(p.x - l, p.y - t));
    }
}

TEST(SelectionBuilder, SameColourPressOutsideTheImageDoesNothing) {
    SelCanvas c(6, 4);
    EXPECT_FALSE(c.sel().builder().PaintGet(6, 0));
    EXPECT_FALSE(c.sel().builder().PaintGet(-1, 2));
}

TEST(SelectionBuilder, ColourKeyOverAnAllBackgroundAreaGivesNoSelection) {
    SelCanvas c(8, 6);
    c.options.enable_colorkey = true;
    c.state.col2 = 0;
    c.paint(6, 0, 7, 5, 3);
    c.tool(ID_SELECT_BOX);
    c.drag({{0, 0}, {4, 4}});
    EXPECT_FALSE(c.sel().exists());
    EXPECT_FALSE(c.sel().builder().hasMask());
    // Over mixed pixels only the others stay, shrunk to them.
    c.drag({{4, 1}, {7, 3}});
    ASSERT_TRUE(c.sel().exists());
    EXPECT_EQ(c.sel().area().bounds(), (CanvasRect{6, 1, 7, 3}));
}

TEST(SelectionBuilder, ColourToolSelectsEveryPixelOfTheColoursOnItsPath) {
    SelCanvas c(10, 6);
    c.paint(0, 0, 9, 5, 9);
    c.paint(0, 0, 2, 0, 1);
    c.paint(3, 0, 4, 0, 2);
    c.paint(5, 0, 5, 0, 3);
    c.paint(8, 5, 9, 5, 1);  // far away, same index 1
    c.paint(0, 5, 0, 5, 3);
    c.paint(4, 4, 4, 4, 2);
    c.tool(ID_SELECT_COLOR);
    c.drag({{0, 0}, {5, 0}});
    ASSERT_TRUE(c.sel().exists());
    EXPECT_EQ(c.sel().area().bounds(), (CanvasRect{0, 0, 9, 5}));
    int n = 0;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x) {
            const std::uint8_t v = c.doc.edit().plane[std::size_t(y) * 10 + x];
            EXPECT_EQ(c.sel().area().selects(x, y), v != 9) << x << "," << y;
            n += v != 9;
        }
    EXPECT_EQ(n, 6 + 2 + 1 + 1);
}

TEST(SelectionBuilder, PolygonPlacesRemovesAndCloses) {
    SelCanvas c(12, 10);
    c.tool(ID_SELECT_LINE);
    c.drag({{1, 1}});
    EXPECT_TRUE(c.view->polygonSelecting());
    c.view->mouseMove(8, 1, 0);  // the rubber band follows without a button
    c.drag({{8, 1}});
    c.drag({{8, 8}});
    c.drag({{5, 5}});  // a corner taken back with the right button
    c.view->rightButtonDown(5, 5, kModRightButton);
    c.view->rightButtonUp(5, 5, 0);
    EXPECT_EQ(c.sel().builder().polygonSegments(), 2);
    c.view->history();
    EXPECT_TRUE(c.view->refusesUndo());  // undo is locked while placing
    c.view->leftDoubleClick(8, 8, kModLeftButton);
    EXPECT_FALSE(c.view->polygonSelecting());
    ASSERT_TRUE(c.sel().exists());
    EXPECT_EQ(c.sel().area().bounds(), (CanvasRect{1, 1, 8, 8}));
    // A right triangle (1,1)-(8,1)-(8,8): the cells on and above the diagonal.
    int n = 0;
    for (std::uint8_t v : c.sel().area().enable()) n += v;
    EXPECT_EQ(n, 8 * 9 / 2);
}

TEST(SelectionBuilder, PolygonRightClickWithoutSegmentsAbandonsIt) {
    SelCanvas c;
    c.tool(ID_SELECT_LINE);
    c.drag({{2, 2}});
    c.view->mouseMove(6, 4, 0);
    c.view->rightButtonDown(6, 4, kModRightButton);
    EXPECT_FALSE(c.view->polygonSelecting());
    EXPECT_FALSE(c.sel().exists());
    EXPECT_TRUE(c.sel().builder().outline().empty());
}

TEST(SelectionBuilder, ChoosingAnotherToolFinishesThePolygonAsPlaced) {
    SelCanvas c(12, 10);
    c.state.setTool(ID_SELECT_LINE);
    c.drag({{1, 1}});
    c.drag({{6, 1}});
    c.drag({{6, 6}});
    c.state.setTool(ID_NORMAL_PEN);
    EXPECT_FALSE(c.view->polygonSelecting());
    EXPECT_TRUE(c.sel().exists());
    EXPECT_EQ(c.recorder.kinds, std::vector<int>{26});
}

// A font of fixed cells: each character is a filled 3 × 5 block in a 4 × 6 cell.
struct BlockFont : TextRenderer {
    TextExtent measure(const TextStyle&, const std::string& line) override { return {int(line.size()) * 4, 6}; }
    void draw(const TextStyle&, const std::string& line, int x, int y, std::uint8_t* plane, int w, int h) override {
        for (std::size_t i = 0; i < line.size(); ++i)
            for (int yy = 0; yy < 5; ++yy)
                for (int xx = 0; xx < 3; ++xx) {
                    const int px = x + int(i) * 4 + xx, py = y + yy;
                    if (px >= 0 && py >= 0 && px < w && py < h) plane[std::size_t(py) * w + px] = 1;
                }
    }
};

TEST(SelectionBuilder, TextMaskIsCentredOnThePressAndShrunk) {
    SelCanvas c(200, 100);
    BlockFont font;
    TextStyle style;
    style.lines = {"ab", "", "c"};
    style.interval = 1;
    style.align = 0;
    CSelectedArea& b = c.sel().builder();
    ASSERT_TRUE(b.DrawString(100, 50, style, font));
    // W = 8 + 64 = 72, H = 3 × 7 = 21; left = 100 − 36, top = 50 − 10; text at x 32.
    EXPECT_EQ(b.bounds(), (CanvasRect{64 + 32, 40, 64 + 32 + 6, 40 + 14 + 4}));
    EXPECT_EQ(b.kind(), kMaskKindPlain);

    RecordingReporter& rep = c.reporter;
    style.lines.assign(600, "x");  // 600 × 7 = 4200 rows
    EXPECT_FALSE(b.DrawString(100, 50, style, font));
    EXPECT_EQ(rep.lastMessage(), "4000x4000以上の文字を描画する事は出来ません");
}

TEST(SelectionBuilder, TextToolHandsOverAtTheReleaseAndColouredTextShowsItsColour) {
    SelCanvas c(120, 40);
    c.paint(0, 0, 119, 39, 5);
    BlockFont font;
    c.sel().textRenderer = &font;
    c.sel().askText = [](TextStyle& s) {
        s.lines = {"a"};
        s.fill = 0;  // the drawing colour
        return true;
    };
    c.state.col1 = 7;
    c.tool(ID_STRING);
    c.drag({{60, 20}});
    ASSERT_TRUE(c.sel().exists());
    EXPECT_EQ(c.recorder.kinds, std::vector<int>{64});
    const CanvasRect b = c.sel().area().bounds();
    EXPECT_EQ(b.width(), 3);
    EXPECT_EQ(c.doc.edit().plane[std::size_t(b.top) * 120 + b.left], 7);
    // Moving it away shows the real pixels under it again.
    c.drag({{b.left, b.top}, {b.left + 10, b.top}});
    EXPECT_EQ(c.doc.edit().plane[std::size_t(b.top) * 120 + b.left], 5);
    EXPECT_EQ(c.doc.edit().plane[std::size_t(b.top) * 120 + b.left + 10], 7);
}

TEST(SelectionBuilder, ColourListSelectsItsColoursAsNewAddOrSubtract) {
    SelCanvas c(8, 4);
    c.paint(0, 0, 7, 3, 2);
    c.paint(1, 1, 2, 1, 4);
    c.paint(6, 2, 6, 3, 5);
    c.sel().colourList()[4] = 1;
    EXPECT_TRUE(c.sel().selectColours(0));
    EXPECT_EQ(c.sel().area().bounds(), (CanvasRect{1, 1, 2, 1}));
    c.sel().colourList() = {};
    c.sel().colourList()[5] = 1;
    EXPECT_TRUE(c.sel().selectColours(1));
    EXPECT_EQ(c.sel().area().bounds(), (CanvasRect{1, 1, 6, 3}));
    c.sel().colourList() = {};
    c.sel().colourList()[4] = 1;
    EXPECT_TRUE(c.sel().selectColours(2));
    EXPECT_EQ(c.sel().area().bounds(), (CanvasRect{6, 2, 6, 3}));
    EXPECT_EQ(c.recorder.kinds, (std::vector<int>{26, 36, 37}));
}

} // namespace
} // namespace kelo::test
