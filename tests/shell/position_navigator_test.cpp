// The position window's rules without a window: the scale levels and their
// steps, the reduced and enlarged picture, the frame of the canvas's area,
// dragging it, the loupe, the zoom rectangles, the hand, auto-scroll and the
// picture following the canvas rectangle by rectangle.
#include "editing/CanvasFixture.h"
#include "kelo/shell/position/PositionNavigator.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kelo;
using namespace kelo::test;

namespace {

struct FakeHost : PositionHost {
    std::vector<CanvasRect> invalidated;
    std::vector<int> started, stopped;
    int scrollStates = 0;
    void invalidatePicture(int x, int y, int w, int h) override { invalidated.push_back(CanvasRect::fromSize(x, y, w, h)); }
    void startTimer(int id, int) override { started.push_back(id); }
    void stopTimer(int id) override { stopped.push_back(id); }
    void scrollStateChanged() override { ++scrollStates; }
};

std::uint8_t valueAt(int x, int y) { return std::uint8_t((x * 3 + y * 7) % 251 + 1); }

// An image whose every pixel tells where it is, a canvas window on it and a
// position window of 60 × 40 showing it.
struct Scene {
    Canvas c;
    PositionWindowSettings settings;
    PositionNavigator nav{settings};
    FakeHost host;

    explicit Scene(int w = 300, int h = 200, PositionViewState state = {}) : c(w, h) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) c.doc.edit().plane[std::size_t(y) * w + x] = valueAt(x, y);
        c.view->setClientSize(50, 30);
        c.view->layersChanged();
        nav.setHost(&host);
        nav.setClientSize(60, 40);
        nav.showView(c.view.get(), state);
    }
    std::uint8_t at(int px, int py) const { return nav.picture()[std::size_t(py) * nav.clientWidth() + px]; }
};

PositionViewState reduced(int index, int x = 0, int y = 0) { return {kZoomTable[std::size_t(index)], index, 1, x, y}; }
PositionViewState enlarged(int index, int x = 0, int y = 0) { return {kZoomTable[std::size_t(index)], index, 0, x, y}; }

} // namespace

TEST(PositionScale, StepsThroughTheTwentyOneLevelsBothWaysAndHoldsAtTheEnds) {
    const char* const names[] = {"1/32", "1/24", "1/20", "1/16", "1/12", "1/8", "1/6", "1/4", "1/3", "1/2", "1",
                                 "2",    "3",    "4",    "6",    "8",    "12",  "16",  "20",  "24",  "32"};
    auto name = [](const PositionScale& s) {
        return (s.reduction ? "1/" : "") + std::to_string(s.factor());
    };
    PositionScale s = PositionScale::fromLevel(0);
    EXPECT_FALSE(s.stepDown());
    EXPECT_EQ(name(s), "1/32");
    for (int level = 0; level < PositionScale::kLevels; ++level) {
        EXPECT_EQ(name(s), names[level]);
        EXPECT_EQ(s.level(), level);
        EXPECT_EQ(PositionScale::fromLevel(level), s);
        if (level + 1 < PositionScale::kLevels) {
            EXPECT_TRUE(s.stepUp());
        }
    }
    EXPECT_FALSE(s.stepUp());
    EXPECT_EQ(name(s), "32");
    for (int level = PositionScale::kLevels - 1; level > 0; --level) {
        EXPECT_TRUE(s.stepDown());
        EXPECT_EQ(name(s), names[level - 1]);
    }
    EXPECT_FALSE(s.stepDown());

    // The stored form: factor, index, reduction flag; odd values read sanely.
    EXPECT_EQ(viewStateOf({5, true}, 16, 8), (PositionViewState{8, 5, 1, 16, 8}));
    EXPECT_EQ(scaleOf({8, 5, 1, 16, 8}), (PositionScale{5, true}));
    EXPECT_EQ(scaleOf({}), (PositionScale{0, false}));
    EXPECT_EQ(scaleOf({1, 0, 1, 0, 0}), (PositionScale{0, false}));  // 1/1 is 1
    EXPECT_EQ(scaleOf({32, 99, 0, 0, 0}), (PositionScale{10, false}));
}

TEST(PositionScale, LoupeAtTheLimitsChangesNothing) {
    for (const PositionViewState& state : {reduced(10, 64, 32), enlarged(10, 100, 60)}) {
        Scene s(300, 200, state);
        const bool atMax = !state.reduction;
        const PositionViewState before = s.nav.viewState();
        s.nav.setTool(kPositionLoupe);
        if (atMax)
            s.nav.leftButtonDown(10, 10);
        else
            s.nav.rightButtonDown(10, 10);
        s.nav.leftButtonUp(10, 10);
        EXPECT_EQ(s.nav.viewState(), before);
    }
}

TEST(PositionPicture, AReductionTakesEveryFthPixelWithTheOriginOnItsGrid) {
    Scene s(300, 200, reduced(2, 7, 7));  // 1/3, origin 7 asked for
    EXPECT_EQ(s.nav.originX(), 6);
    EXPECT_EQ(s.nav.originY(), 6);
    s.nav.setOrigin(0, 0);
    for (int py = 0; py < 3; ++py)
        for (int px = 0; px < 3; ++px) EXPECT_EQ(s.at(px, py), valueAt(px * 3, py * 3));
    EXPECT_TRUE(s.nav.setOrigin(7, 5));
    EXPECT_EQ(s.nav.originX(), 6);
    EXPECT_EQ(s.nav.originY(), 3);
    EXPECT_EQ(s.at(2, 1), valueAt(12, 6));
    // The picture ends with the image: 300 / 3 = 100 columns, 67 rows.
    EXPECT_EQ(s.nav.maxOrigin(), (std::array<int, 2>{(100 - 60) * 3, (67 - 40) * 3}));
    s.nav.setOrigin(1000, 1000);
    EXPECT_EQ(s.at(59, 39), valueAt(120 + 59 * 3, 81 + 39 * 3));
    EXPECT_EQ(s.nav.pictureArea(), (CanvasRect{0, 0, 59, 39}));
}

TEST(PositionPicture, AnEnlargementDrawsBlocksAndNothingBeyondTheImage) {
    Scene s(20, 7, enlarged(2));  // ×3 on a 60 × 40 window: 20 × 7 pixels are 60 × 21
    EXPECT_EQ(s.nav.pictureArea(), (CanvasRect{0, 0, 59, 20}));
    for (int py = 0; py < 21; ++py)
        for (int px = 0; px < 60; ++px) ASSERT_EQ(s.at(px, py), valueAt(px / 3, py / 3)) << px << "," << py;
    for (int px = 0; px < 60; ++px) ASSERT_EQ(s.at(px, 30), 0);  // not drawn
    EXPECT_EQ(s.nav.fittingClientSize(), (std::array<int, 2>{60, 21}));
    s.nav.setScale({5, true});  // 1/8: a whole 20 × 7 image is 3 × 1
    EXPECT_EQ(s.nav.fittingClientSize(), (std::array<int, 2>{3, 1}));
    EXPECT_EQ(s.nav.pictureArea(), (CanvasRect{0, 0, 2, 0}));
}

TEST(PositionFrame, OutlinesWhatTheCanvasShowsAtEveryScrollAndZoom) {
    struct Case {
        int zoomIndex, scrollX, scrollY;
        PositionViewState position;
        CanvasRect frame;
    } const cases[] = {
        // canvas 50 × 30 window: at ×1 it shows 50 × 30 pixels
        {0, 0, 0, enlarged(0), {0, 0, 49, 29}},
        {0, 100, 40, enlarged(0, 90, 30), {10, 10, 59, 39}},
        {0, 100, 40, enlarged(1, 90, 30), {20, 20, 119, 79}},   // ×2: each pixel two
        {1, 21, 5, enlarged(0), {21, 5, 45, 19}},                // canvas ×2: 25 × 15 pixels
        {2, 3, 3, enlarged(0), {3, 3, 19, 12}},                  // canvas ×3: 17 × 10, the last one cut
        {0, 100, 40, reduced(5), {12, 5, 18, 8}},                // 1/8: pixels 100–149, 40–69
        {0, 250, 170, reduced(1), {125, 85, 149, 99}},           // 1/2 at the image's corner
    };
    for (const Case& k : cases) {
        Scene s(300, 200, k.position);
        s.settings.m_EnableAutoScl = false;
        s.c.view->setZoomIndex(k.zoomIndex);
        s.c.view->setScroll(k.scrollX, k.scrollY);
        ASSERT_TRUE(s.nav.frameRect());
        EXPECT_EQ(*s.nav.frameRect(), k.frame) << "zoom " << k.zoomIndex << " scroll " << k.scrollX << "," << k.scrollY;
    }
}

TEST(PositionFrame, DraggingItMovesTheCanvasAtOnceOrAtTheRelease) {
    for (bool every : {true, false}) {
        Scene s(300, 200, enlarged(0));
        s.settings.enable_pos_every = every;
        s.settings.m_EnableAutoScl = false;
        s.nav.leftButtonDown(10, 10);  // inside the frame at 0, 0 – 49, 29
        s.nav.mouseMove(15, 13);
        EXPECT_EQ(s.c.view->scrollX(), every ? 5 : 0);
        EXPECT_EQ(*s.nav.frameRect(), (CanvasRect{5, 3, 54, 32}));  // drawn where it goes
        s.nav.mouseMove(-30, 12);                                    // held to the canvas's range
        EXPECT_EQ(*s.nav.frameRect(), (CanvasRect{0, 2, 49, 31}));
        s.nav.leftButtonUp(22, 20);
        EXPECT_EQ(s.c.view->scrollX(), 12);
        EXPECT_EQ(s.c.view->scrollY(), 10);
        EXPECT_FALSE(s.nav.dragging());
    }
}

TEST(PositionFrame, APressOutsideItCentresTheCanvasThereThenDrags) {
    Scene s(300, 200, reduced(1));  // 1/2
    s.settings.enable_pos_every = true;
    s.nav.leftButtonDown(50, 30);  // image pixel 100, 60
    EXPECT_EQ(s.c.view->scrollX(), 100 - 25);
    EXPECT_EQ(s.c.view->scrollY(), 60 - 15);
    s.nav.mouseMove(52, 31);  // two picture pixels: four image pixels
    EXPECT_EQ(s.c.view->scrollX(), 79);
    EXPECT_EQ(s.c.view->scrollY(), 47);
    s.nav.leftButtonUp(52, 31);
    // A press beyond the image does nothing.
    Scene small(20, 10, enlarged(0));
    small.nav.leftButtonDown(40, 35);
    EXPECT_FALSE(small.nav.dragging());
}

TEST(PositionLoupe, AClickKeepsThePixelUnderThePointerOrCentresIt) {
    for (bool centre : {false, true}) {
        Scene s(300, 200, enlarged(0, 40, 20));
        s.settings.enable_zoom_center = centre;
        s.nav.setTool(kPositionLoupe);
        s.nav.leftButtonDown(20, 10);  // image pixel 60, 30
        s.nav.leftButtonUp(20, 10);
        EXPECT_EQ(s.nav.scale(), (PositionScale{1, false}));
        EXPECT_EQ(s.nav.imagePoint(centre ? 30 : 20, centre ? 20 : 10), (std::array<int, 2>{60, 30}));
        s.nav.rightButtonDown(20, 10);  // and out again
        s.nav.rightButtonDown(20, 10);
        EXPECT_EQ(s.nav.scale(), (PositionScale{1, true}));
        if (!centre) {
            EXPECT_EQ(s.nav.imagePoint(20, 10), (std::array<int, 2>{60, 30}));
        }
    }
}

TEST(PositionLoupe, ARectangleIsZoomedToTheLargestEnlargementThatHoldsIt) {
    struct Case {
        PositionViewState start;
        CanvasRect rect;  // image pixels, as dragged
        PositionScale scale;
        std::array<int, 2> centre;  // the image pixel at the window's centre
    } const cases[] = {
        {enlarged(0, 50, 50), {60, 60, 69, 64}, {4, false}, {65, 62}},     // 10 × 5: ×6 fits 60 × 40, ×8 not
        {reduced(1, 0, 0), {16, 16, 30, 22}, {3, false}, {23, 19}},        // 15 × 7 from 1/2: ×4
        {enlarged(0, 50, 50), {60, 60, 139, 69}, {0, false}, {100, 65}},   // wider than the window: ×1, centred
        {reduced(5, 0, 0), {0, 0, 296, 192}, {0, false}, {148, 96}},       // never a reduction
    };
    for (const Case& k : cases) {
        Scene s(300, 200, k.start);
        s.nav.setTool(kPositionLoupe);
        s.settings.enable_rect = true;
        auto pictureOf = [&](int x, int y) {
            return std::array<int, 2>{s.nav.scale().pictureAt(x, s.nav.originX()), s.nav.scale().pictureAt(y, s.nav.originY())};
        };
        const auto a = pictureOf(k.rect.left, k.rect.top), b = pictureOf(k.rect.right, k.rect.bottom);
        s.nav.leftButtonDown(a[0], a[1]);
        s.nav.mouseMove(b[0], b[1]);
        ASSERT_TRUE(s.nav.rubberRect());
        s.nav.leftButtonUp(b[0], b[1]);
        EXPECT_FALSE(s.nav.rubberRect());
        EXPECT_EQ(s.nav.scale(), k.scale) << k.rect.left << "," << k.rect.top;
        EXPECT_EQ(s.nav.imagePoint(30, 20), k.centre) << k.rect.left << "," << k.rect.top;
    }
    // A rectangle of one pixel: one step in at that point.
    Scene s(300, 200, enlarged(0, 40, 20));
    s.nav.setTool(kPositionLoupe);
    s.settings.enable_rect = true;
    s.settings.enable_zoom_center = false;
    s.nav.leftButtonDown(20, 10);
    s.nav.leftButtonUp(20, 10);
    EXPECT_EQ(s.nav.scale(), (PositionScale{1, false}));
    EXPECT_EQ(s.nav.imagePoint(20, 10), (std::array<int, 2>{60, 30}));
}

TEST(PositionTools, TheNormalCursorsRectangleZoomsTheCanvasAndTheHandScrolls) {
    Scene s(300, 200, enlarged(0, 50, 50));
    s.settings.enable_rect = true;
    s.nav.leftButtonDown(10, 10);  // image 60, 60
    s.nav.mouseMove(19, 14);       // image 69, 64
    s.nav.leftButtonUp(19, 14);
    EXPECT_EQ(s.c.view->zoom(), 4);  // 10 × 5 in the canvas's 50 × 30
    EXPECT_EQ(s.c.view->scrollX(), 65 - 25 / 4);
    EXPECT_EQ(s.nav.scale(), (PositionScale{0, false}));  // the window itself stays

    s.nav.setTool(kPositionHand);
    s.nav.leftButtonDown(30, 30);
    s.nav.mouseMove(20, 35);
    EXPECT_EQ(s.nav.originX(), 60);
    EXPECT_EQ(s.nav.originY(), 45);
    s.nav.leftButtonUp(20, 35);
    s.nav.setScale({2, true});  // 1/3: a drag of one picture pixel is three image pixels
    const int x = s.nav.originX();
    s.nav.leftButtonDown(30, 30);
    s.nav.mouseMove(28, 30);
    EXPECT_EQ(s.nav.originX(), x + 6);
    s.nav.leftButtonUp(28, 30);
    EXPECT_TRUE(s.host.started.empty());  // the hand never auto-scrolls
}

TEST(PositionTools, ADragBeyondTheWindowScrollsItByTheCanvasRule) {
    Scene s(300, 200, reduced(1, 0, 0));  // 1/2
    s.settings.enable_rect = true;
    s.nav.leftButtonDown(10, 10);
    s.nav.mouseMove(60 + 16, 20);  // d = 17 beyond the right side: 3 steps of 2 pixels a tick
    ASSERT_EQ(s.host.started, std::vector<int>{kPositionAutoScrollTimer});
    s.nav.timer(kPositionAutoScrollTimer);
    EXPECT_EQ(s.nav.originX(), 6);
    s.nav.timer(kPositionAutoScrollTimer);
    EXPECT_EQ(s.nav.originX(), 12);
    // The rectangle follows the pointer over the image it now shows.
    EXPECT_EQ(s.nav.rubberRect()->right, s.nav.scale().pictureAt(12 + 76 * 2, 12));
    s.nav.mouseMove(30, 20);  // back inside: the next tick stops
    s.nav.timer(kPositionAutoScrollTimer);
    EXPECT_EQ(s.host.stopped, std::vector<int>{kPositionAutoScrollTimer});
    EXPECT_EQ(s.nav.originX(), 12);
    s.nav.leftButtonUp(30, 20);
}

TEST(PositionPicture, FollowsTheCanvasRectangleByRectangle) {
    Scene s(300, 200, reduced(5));  // 1/8
    s.host.invalidated.clear();
    s.c.state.tool = ID_NORMAL_PEN;
    s.c.state.col1 = 0;
    s.c.pen(1);
    s.c.view->leftButtonDown(16, 8, kModLeftButton);
    s.c.view->mouseMove(17, 8, kModLeftButton);
    s.c.view->leftButtonUp(17, 8, 0);
    EXPECT_EQ(s.at(2, 1), 0);                   // pixel 16, 8 drawn
    EXPECT_EQ(s.at(3, 1), valueAt(24, 8));
    ASSERT_FALSE(s.host.invalidated.empty());
    for (const CanvasRect& r : s.host.invalidated) EXPECT_EQ(r, (CanvasRect{2, 1, 2, 1}));
    // A pixel between the samples changes nothing in the picture.
    s.host.invalidated.clear();
    s.c.view->leftButtonDown(19, 9, kModLeftButton);
    s.c.view->leftButtonUp(19, 9, 0);
    EXPECT_TRUE(s.host.invalidated.empty());

    // The edit layer alone: a hidden layer above it no longer covers it.
    Canvas& c = s.c;
    c.doc.insertLayer(0, c.doc.CreateLayer());
    c.doc.editLayer = 1;
    std::fill(c.doc.layer(0).plane.begin(), c.doc.layer(0).plane.end(), std::uint8_t(200));
    c.view->layersChanged();
    // The canvas shows first: the whole picture is drawn at the window's 0 ms timer.
    EXPECT_EQ(s.at(3, 1), valueAt(24, 8));
    ASSERT_NE(std::find(s.host.started.begin(), s.host.started.end(), kPositionRedrawTimer), s.host.started.end());
    s.nav.timer(kPositionRedrawTimer);
    EXPECT_EQ(s.at(3, 1), 200);
    s.settings.m_EnableNowLayerOnly = true;
    s.nav.settingsChanged();
    EXPECT_EQ(s.at(3, 1), valueAt(24, 8));
}

TEST(PositionFrame, TheWindowFollowsACanvasThatLeavesIt) {
    Scene s(300, 200, enlarged(0));
    s.c.view->setScroll(240, 170);  // out of the window's 0–59, 0–39: centred
    EXPECT_EQ(s.nav.originX(), 265 - 30);
    EXPECT_EQ(s.nav.originY(), 160);  // held: the image ends at 199
    const auto stay = s.nav.viewState();
    s.c.view->setScroll(245, 168);  // still in view
    EXPECT_EQ(s.nav.viewState(), stay);
    s.settings.m_EnableAutoScl = false;
    s.c.view->setScroll(0, 0);
    EXPECT_EQ(s.nav.viewState(), stay);
}

TEST(PositionState, EachViewKeepsItsOwnAndTheWindowLetsGo) {
    Scene s(300, 200, reduced(2, 31, 10));  // 1/3 at 31, 10: 30, 9
    EXPECT_EQ(s.nav.viewState(), (PositionViewState{3, 2, 1, 30, 9}));
    int changes = 0;
    s.nav.onStateChanged = [&] { ++changes; };
    s.nav.setOrigin(60, 9);
    EXPECT_EQ(changes, 1);
    Canvas other(40, 40);
    s.nav.showView(other.view.get(), enlarged(3, 5, 5));
    EXPECT_FALSE(s.c.view->onScrolled);
    EXPECT_FALSE(s.c.view->onPictureChanged);
    EXPECT_EQ(s.nav.viewState(), (PositionViewState{4, 3, 0, 5, 5}));
    s.nav.showView(nullptr, {});
    EXPECT_FALSE(other.view->onScrolled);
    EXPECT_FALSE(s.nav.frameRect());
    s.nav.leftButtonDown(5, 5);  // nothing to act on
    EXPECT_FALSE(s.nav.dragging());
}
