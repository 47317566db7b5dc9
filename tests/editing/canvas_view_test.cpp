// The canvas view's window side: pixel mapping and its status text, the drag
// line text, auto-scroll on timer 102, the temporary hand, the zoom rectangle,
// grids in both display forms and drawing after planes could not be made.
#include "CanvasFixture.h"

#include "kelo/base/Allocation.h"

#include <gtest/gtest.h>

using namespace kelo;
using namespace kelo::test;

namespace {
struct FakeHost : CanvasHost {
    std::vector<std::pair<int, int>> started;  // (id, ms)
    std::vector<int> stopped;
    void invalidateWindow(int, int, int, int) override {}
    void setMouseCapture(bool) override {}
    void startTimer(int id, int ms) override { started.emplace_back(id, ms); }
    void stopTimer(int id) override { stopped.push_back(id); }
    void scrollStateChanged() override {}
};

std::uint32_t screenAt(const CKelodrawView& v, int sx, int sy) {
    return v.screenBits()[std::size_t(sy) * v.screenWidth() + sx];
}

Palette redRamp() {
    Palette p{};
    for (int i = 0; i < 256; ++i) p[i] = rgb(std::uint8_t(i), 0, 0);
    return p;
}
} // namespace

TEST(CanvasWindow, PixelMappingTruncatesAndReportsOnlyNewPixels) {
    Canvas c(64, 64);
    c.view->setClientSize(40, 40);
    c.view->setZoomIndex(3);  // factor 4
    c.view->setScroll(3, 2);
    c.state.tool = ID_ZOOM;
    const std::size_t before = c.reporter.statuses.size();
    c.view->mouseMove(9, 5, 0);
    ASSERT_EQ(c.reporter.statuses.size(), before + 1);
    EXPECT_EQ(c.reporter.statuses.back(), "5,3");
    c.view->mouseMove(11, 7, 0);  // same pixel: nothing more
    EXPECT_EQ(c.reporter.statuses.size(), before + 1);
    int x, y;
    c.view->windowToImage(-3, -5, x, y);  // −3 / 4 truncates to 0
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 1);
}

TEST(CanvasWindow, DragLineText) {
    struct Case {
        int x0, y0, x1, y1;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, 3, 0, "座標(0,0)→(3,0)  (4 x 1)  角度[0.00°]  距離[3.00]"},
        {0, 0, 0, 3, "座標(0,0)→(0,3)  (1 x 4)  角度[270.00°]  距離[3.00]"},  // image y points down
        {5, 5, 0, 5, "座標(5,5)→(0,5)  (6 x 1)  角度[180.00°]  距離[5.00]"},
        {0, 3, 3, 0, "座標(0,3)→(3,0)  (4 x 4)  角度[45.00°]  距離[4.24]"},
        {0, 0, -1, 1, "座標(0,0)→(-1,1)  (2 x 2)  角度[225.00°]  距離[1.41]"},
        {2, 2, 2, 2, "座標(2,2)→(2,2)  (1 x 1)  角度[0.00°]  距離[0.00]"},
        {0, 0, 1000, 1, "座標(0,0)→(1000,1)  (1001 x 2)  角度[359.94°]  距離[1000.00]"},
    };
    for (const Case& k : cases) EXPECT_EQ(CKelodrawView::dragLineText(k.x0, k.y0, k.x1, k.y1), k.text);
}

TEST(CanvasWindow, AutoScrollStepsWhileCapturedAndNotForTheHand) {
    Canvas c(200, 200);
    FakeHost host;
    c.view->setHost(&host);
    c.view->setClientSize(20, 20);
    c.view->setScroll(50, 50);
    c.state.tool = ID_NORMAL_PEN;
    c.view->leftButtonDown(5, 5, kModLeftButton);
    c.view->mouseMove(-17, 5, kModLeftButton);  // 17 pixels left of the window
    ASSERT_EQ(host.started, (std::vector<std::pair<int, int>>{{kAutoScrollTimer, 1}}));
    c.view->timer(kAutoScrollTimer);
    EXPECT_EQ(c.view->scrollX(), 50 - (17 / 8 + 1));
    c.view->mouseMove(35, 5, kModLeftButton);  // d = 35 − 20 + 1 = 16 beyond the right side
    c.view->timer(kAutoScrollTimer);
    EXPECT_EQ(c.view->scrollX(), 47 + (16 / 8 + 1));
    EXPECT_EQ(c.view->scrollY(), 50);
    c.view->leftButtonUp(35, 5, 0);
    EXPECT_EQ(host.stopped.back(), kAutoScrollTimer);
    c.view->timer(kAutoScrollTimer);  // the capture has ended: no scrolling
    EXPECT_EQ(c.view->scrollX(), 50);

    // A position beyond a side the view cannot scroll to starts nothing; nor does a hand drag.
    host.started.clear();
    c.view->setScroll(0, 0);
    c.view->leftButtonDown(5, 5, kModLeftButton);
    c.view->mouseMove(-30, -30, kModLeftButton);
    EXPECT_TRUE(host.started.empty());
    c.view->leftButtonUp(-30, -30, 0);
    c.state.tool = ID_HAND;
    c.view->leftButtonDown(5, 5, kModLeftButton);
    c.view->mouseMove(40, 40, kModLeftButton);
    EXPECT_TRUE(host.started.empty());
    c.view->leftButtonUp(40, 40, 0);
    c.view->setHost(nullptr);
}

TEST(CanvasWindow, ShiftGivesATemporaryHandUntilRelease) {
    Canvas c(100, 100);
    c.view->setClientSize(20, 20);
    c.view->setScroll(40, 40);
    c.state.tool = ID_LINE;
    c.options.m_bInvisibleLayerNotDraw = true;
    c.doc.edit().visible = 0;  // the hand is not refused on a hidden layer
    c.view->leftButtonDown(10, 10, kModLeftButton | kModShift);
    EXPECT_EQ(c.state.tool, ID_HAND);
    c.view->mouseMove(4, 7, kModLeftButton);
    EXPECT_EQ(c.view->scrollX(), 46);
    EXPECT_EQ(c.view->scrollY(), 43);
    c.view->leftButtonUp(4, 7, 0);
    EXPECT_EQ(c.state.tool, ID_LINE);
    EXPECT_TRUE(c.setPixels().empty());
    EXPECT_TRUE(c.recorder.kinds.empty());
    EXPECT_TRUE(c.reporter.messages.empty());
}

TEST(CanvasWindow, ZoomRectangleIsMarkedThenZoomedTo) {
    Canvas c(40, 40);
    c.view->setClientSize(40, 40);
    c.options.enable_zoom_rect = true;
    c.state.tool = ID_ZOOM;
    const std::uint32_t plain = screenAt(*c.view, 2, 2);
    c.view->leftButtonDown(2, 2, kModLeftButton);
    EXPECT_EQ(c.view->zoomIndex(), 0);  // nothing yet
    c.view->mouseMove(11, 6, kModLeftButton);
    ASSERT_TRUE(c.view->zoomMark());
    EXPECT_EQ(*c.view->zoomMark(), (CanvasRect{2, 2, 11, 6}));
    EXPECT_EQ(screenAt(*c.view, 2, 2), plain ^ 0x00FFFFFFu);    // outline inverted
    EXPECT_EQ(screenAt(*c.view, 11, 4), plain ^ 0x00FFFFFFu);
    EXPECT_EQ(screenAt(*c.view, 5, 4), plain);                  // inside untouched
    c.view->leftButtonUp(11, 6, 0);
    EXPECT_FALSE(c.view->zoomMark());
    EXPECT_EQ(c.view->zoom(), 4);  // 10 × 5 pixels: ×4 fits 40 × 40, ×6 does not

    // Releasing on the pressed pixel zooms in one step.
    c.view->leftButtonDown(8, 8, kModLeftButton);
    c.view->leftButtonUp(8, 8, 0);
    EXPECT_EQ(c.view->zoom(), 6);
}

TEST(CanvasWindow, ZoomToARectangleFromElsewhere) {
    // What the position window asks for: fitted and centred, or one step in
    // with a single pixel brought to the centre.
    Canvas c(200, 100);
    c.view->setClientSize(60, 40);
    EXPECT_TRUE(c.view->zoomToRect({100, 50, 109, 59}));  // 10 × 10: ×4 fits 60 × 40, ×6 does not
    EXPECT_EQ(c.view->zoom(), 4);
    EXPECT_EQ(c.view->scrollX(), 105 - 30 / 4);
    EXPECT_EQ(c.view->scrollY(), 55 - 20 / 4);
    EXPECT_TRUE(c.view->zoomToRect({150, 20, 150, 20}));
    EXPECT_EQ(c.view->zoom(), 6);
    EXPECT_EQ(c.view->scrollX(), 150 - 30 / 6);
    EXPECT_EQ(c.view->scrollY(), 20 - 20 / 6);
    c.view->setZoomIndex(10);
    EXPECT_FALSE(c.view->zoomToRect({150, 20, 150, 20}));
    EXPECT_EQ(c.view->zoom(), 32);
}

TEST(CanvasWindow, GridsInBothDisplayForms) {
    // Red ramp: index i is (i, 0, 0); the picture is index 0 (black) everywhere.
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "24-bit" : "8-bit");
        Canvas c(16, 16, 1, redRamp());
        c.state.fullColourDisplay = full;
        c.view->initialise();
        EXPECT_EQ(c.view->fullColour(), full);
        c.view->setClientSize(64, 64);
        c.view->setZoomIndex(5);  // factor 8
        c.options.grid_big = 8;
        c.options.grid_small = 8;
        c.options.grid_big_x = c.options.grid_big_y = 2;
        const std::uint32_t black = 0xFF000000u;
        // Inverting black: white in 24-bit colour; index 255 = (255, 0, 0) in the 8-bit form.
        const std::uint32_t inverted = full ? 0xFFFFFFFFu : 0xFFFF0000u;

        c.options.grid_type = 1;  // dots at non-zero multiples only
        c.view->setGridVisible(true);
        EXPECT_EQ(screenAt(*c.view, 16, 16), inverted);
        EXPECT_EQ(screenAt(*c.view, 17, 16), black);
        EXPECT_EQ(screenAt(*c.view, 0, 0), black);
        EXPECT_EQ(screenAt(*c.view, 16, 0), black);
        EXPECT_EQ(screenAt(*c.view, 8, 8), black);

        c.options.grid_type = 2;  // lines at non-zero multiples
        c.view->repaintAll();
        EXPECT_EQ(screenAt(*c.view, 5, 16), inverted);
        EXPECT_EQ(screenAt(*c.view, 16, 5), inverted);
        EXPECT_EQ(screenAt(*c.view, 16, 16), inverted);  // the crossing is inverted once
        EXPECT_EQ(screenAt(*c.view, 0, 5), black);
        EXPECT_EQ(screenAt(*c.view, 8, 5), black);

        c.options.grid_type = 0;
        c.options.grid_small_col_ref = 0x00FF00;  // green: nearest entry black in the 8-bit form
        c.options.gird_big_col1_ref = 0x0000FF;   // red
        c.options.gird_big_col2_ref = 0xFFFFFF;   // white: nearest entry (255, 0, 0)
        c.view->repaintAll();
        EXPECT_EQ(screenAt(*c.view, 3, 8), full ? 0xFF00FF00u : black);  // small grid, image row 1
        EXPECT_EQ(screenAt(*c.view, 3, 0), 0xFFFF0000u);                 // large dash: col1 for 4 pixels …
        EXPECT_EQ(screenAt(*c.view, 4, 0), full ? 0xFFFFFFFFu : 0xFFFF0000u);  // … then col2
        EXPECT_EQ(screenAt(*c.view, 16, 5), full ? 0xFFFFFFFFu : 0xFFFF0000u); // column 2, row phase 5
        EXPECT_EQ(screenAt(*c.view, 3, 3), black);
        // The dash phase is counted in screen pixels from the image origin, not
        // from the window: at factor 6 with the image scrolled up by one pixel,
        // screen row 0 is 6 pixels from the origin, in the second dash.
        c.options.grid_big = 6;
        c.view->setZoomIndex(4);
        c.view->setScroll(0, 1);
        EXPECT_EQ(screenAt(*c.view, 12, 0), full ? 0xFFFFFFFFu : 0xFFFF0000u);
        EXPECT_EQ(screenAt(*c.view, 12, 1), full ? 0xFFFFFFFFu : 0xFFFF0000u);
        EXPECT_EQ(screenAt(*c.view, 12, 2), 0xFFFF0000u);  // 8 from the origin: the third dash, col1
        c.options.grid_small = 16;
        c.options.grid_big = 16;
        c.view->repaintAll();
        EXPECT_EQ(screenAt(*c.view, 0, 0), black);  // below both thresholds
    }
}

TEST(CanvasWindow, PlanesThatCouldNotBeRemadeTakeNoDrawing) {
    Canvas c(8, 8);
    // The image grows behind the view's back (as an undone size change does)
    // while memory for the view's planes is short.
    Plane bigger(32 * 32, 0);
    c.doc.edit().plane.swap(bigger);
    c.doc.width = c.doc.height = 32;
    setAllocationLimit(100);
    c.view->layersChanged();
    setAllocationLimit(0);
    clearOutOfMemoryFlag();
    c.state.tool = ID_NORMAL_PEN;
    c.view->leftButtonDown(20, 20, kModLeftButton);
    c.view->mouseMove(25, 20, kModLeftButton);
    c.view->leftButtonUp(25, 20, 0);
    EXPECT_TRUE(c.setPixels().empty());
    EXPECT_TRUE(c.recorder.kinds.empty());
    c.view->layersChanged();  // memory is back: the planes fit again and drawing works
    c.view->leftButtonDown(20, 20, kModLeftButton);
    c.view->leftButtonUp(20, 20, 0);
    EXPECT_EQ(c.setPixels(), (std::vector<std::pair<int, int>>{{20, 20}}));
}
