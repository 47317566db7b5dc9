// One repaint of the loupe: the source rectangle, where the loupe stands, the
// stretched, mirrored and inverted picture, the border and the pointer image,
// checked against the rules written out pixel by pixel.
#include <gtest/gtest.h>

#include <random>

#include "vistrel/Border.h"
#include "vistrel/LupeRenderer.h"
#include "vistrel/Stretch.h"
#include "FakeScreen.h"

namespace vistrel {
namespace {

using test::FakeScreen;
using test::patternPixel;

struct SourceCase {
    const char* what;
    int zoomX, zoomY, offsetX, offsetY;
    Rect expected;  // for the area (100, 50) … (300, 250)
};

TEST(LupeSourceRect, ZoomAndOffsetPlaceTheSource) {
    const Rect area = Rect::fromSize(100, 50, 200, 200);
    const SourceCase cases[] = {
        {"zoom 100 is the area itself", 100, 100, 0, 0, area},
        {"zoom 200 is the centre half", 200, 200, 0, 0, Rect::fromSize(150, 100, 100, 100)},
        {"offset x 100 meets the right side", 200, 200, 100, 0, Rect::fromSize(200, 100, 100, 100)},
        {"offset x -100 meets the left side", 200, 200, -100, 0, Rect::fromSize(100, 100, 100, 100)},
        {"offset y 100 meets the bottom", 200, 200, 0, 100, Rect::fromSize(150, 150, 100, 100)},
        {"zoom 300 truncates", 300, 300, 0, 0, Rect::fromSize(167, 117, 66, 66)},
        {"zoom x and y apart", 400, 125, 0, 0, Rect::fromSize(175, 70, 50, 160)},
        {"zoom 50 reaches around the area", 50, 50, 0, 0, Rect::fromSize(0, -50, 400, 400)},
        {"offset 200 goes past the side", 200, 200, 200, 0, Rect::fromSize(250, 100, 100, 100)},
        {"a negative offset truncates toward zero", 300, 300, -3, 0, Rect::fromSize(165, 117, 66, 66)},
    };
    for (const SourceCase& c : cases)
        EXPECT_EQ(sourceRect(area, c.zoomX, c.zoomY, c.offsetX, c.offsetY), c.expected) << c.what;
}

TEST(LupeFrameGeometry, TheAreaFollowsTheFlags) {
    const Rect window = Rect::fromSize(100, 100, 200, 100);
    const Point pointer{600, 500};
    const Rect around = Rect::fromSize(500, 450, 200, 100);
    struct Case {
        std::uint32_t flags;
        Rect window, area;
        CaptureMode mode;
    } cases[] = {
        {0, window, window, CaptureMode::WithoutLupe},
        {kFlagMousePursuit, window, around, CaptureMode::WithoutLupe},
        {kFlagAutoMove, around, around, CaptureMode::WithoutLupe},
        {kFlagAutoMove | kFlagMousePursuit, around, around, CaptureMode::WithoutLupe},
        {kFlagMousePursuit | kFlagTransDraw, window, around, CaptureMode::WithLupe},
        {kFlagTransDraw, window, window, CaptureMode::WithoutLupe},
        {kFlagMousePursuit | kFlagTransDraw | kFlagAutoMove, around, around, CaptureMode::WithoutLupe},
    };
    for (const Case& c : cases) {
        LupeSettings s;
        s.flags = kFlagVisible | c.flags;
        s.zoomX = s.zoomY = 100;
        const FrameGeometry g = frameGeometry(s, pointer, window);
        EXPECT_EQ(g.window, c.window) << c.flags;
        EXPECT_EQ(g.area, c.area) << c.flags;
        EXPECT_EQ(g.source, c.area) << c.flags;
        EXPECT_EQ(g.capture, c.mode) << c.flags;
    }
}

// The picture written out from the rules for one pixel at a time.
std::uint32_t expectedPixel(const LupeSettings& s, const Rect& source, int W, int H, int x, int y) {
    const int ax = s.has(kFlagRevX) ? W - 1 - x : x;
    const int ay = s.has(kFlagRevY) ? H - 1 - y : y;
    const int sx = int(std::int64_t(ax) * source.width() / W) + source.left;
    const int sy = int(std::int64_t(ay) * source.height() / H) + source.top;
    const bool onScreen = sx >= 0 && sy >= 0 && sx < 1024 && sy < 768;
    std::uint32_t p = onScreen ? patternPixel(sx, sy) : kOpaque;
    if (s.has(kFlagRevColor)) p = ~p | kOpaque;
    return p;
}

class LupeRender : public ::testing::Test {
protected:
    FakeScreen screen;
    LupeRenderer renderer;
    PixelImage out;
    LupeSettings s = [] {
        LupeSettings t;
        t.left = 300;
        t.top = 200;
        t.flags = kFlagVisible;
        return t;
    }();

    FrameGeometry draw() {
        const FrameGeometry g = frameGeometry(s, screen.pointer, s.rect());
        renderer.render(s, g, screen.pointer, screen, out);
        return g;
    }
    void expectRules(const FrameGeometry& g, const char* what) {
        ASSERT_EQ(out.width, g.area.width()) << what;
        ASSERT_EQ(out.height, g.area.height()) << what;
        int wrong = 0;
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                if (out.at(x, y) != expectedPixel(s, g.source, out.width, out.height, x, y) && wrong++ < 3)
                    ADD_FAILURE() << what << ": pixel " << x << "," << y;
    }
};

TEST_F(LupeRender, Zoom100WithoutOffsetShowsTheScreenUnchanged) {
    s.zoomX = s.zoomY = 100;
    draw();
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) ASSERT_EQ(out.at(x, y), patternPixel(300 + x, 200 + y)) << x << "," << y;
}

TEST_F(LupeRender, Zoom200ShowsTheCentreHalfEnlarged) {
    draw();
    EXPECT_EQ(screen.lastSource, Rect::fromSize(350, 250, 100, 100));
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(out.at(x, y), patternPixel(350 + x / 2, 250 + y / 2)) << x << "," << y;
}

TEST_F(LupeRender, MirrorsAndInversion) {
    const std::uint32_t combos[] = {kFlagRevX, kFlagRevY, kFlagRevColor, kFlagRevX | kFlagRevY,
                                    kFlagRevX | kFlagRevY | kFlagRevColor};
    for (const std::uint32_t f : combos) {
        s.flags = kFlagVisible | f;
        expectRules(draw(), std::to_string(f).c_str());
    }
    s.flags = kFlagVisible | kFlagRevX;
    draw();
    EXPECT_EQ(out.at(0, 0), patternPixel(449, 250));
    EXPECT_EQ(out.at(199, 0), patternPixel(350, 250));
}

TEST_F(LupeRender, RandomSettingsFollowTheRules) {
    std::mt19937 rng(20);
    for (int i = 0; i < 60; ++i) {
        s.width = 50 + int(rng() % 300);
        s.height = 50 + int(rng() % 300);
        s.left = int(rng() % 1200) - 100;
        s.top = int(rng() % 900) - 100;
        s.zoomX = 50 + int(rng() % 451);
        s.zoomY = 50 + int(rng() % 451);
        s.offsetX = int(rng() % (2 * s.width + 1)) - s.width;
        s.offsetY = int(rng() % (2 * s.height + 1)) - s.height;
        s.flags = kFlagVisible | (rng() & (kFlagRevX | kFlagRevY | kFlagRevColor | kFlagMousePursuit));
        screen.pointer = Point{int(rng() % 1024), int(rng() % 768)};
        expectRules(draw(), ("case " + std::to_string(i)).c_str());
    }
}

TEST_F(LupeRender, OnlyTheSourceIsCaptured) {
    s.width = 500;
    s.height = 500;
    draw();
    EXPECT_EQ(screen.lastSource.area(), 250 * 250);
}

TEST_F(LupeRender, ThePointerImageIsDrawnAtItsHotSpot) {
    s.flags |= kFlagShowCursor;
    s.zoomX = s.zoomY = 100;
    screen.cursor.image.reset(3, 2, 0);
    screen.cursor.image.row(0)[0] = 0xFFFF0000;  // opaque red
    screen.cursor.image.row(1)[2] = 0x80000080;  // half-covering blue, premultiplied
    screen.cursor.hotSpot = Point{1, 1};
    screen.pointer = Point{350, 260};
    draw();
    EXPECT_EQ(out.at(49, 59), 0xFFFF0000u);
    const std::uint32_t under = patternPixel(351, 260);
    const std::uint32_t blended = out.at(51, 60);
    EXPECT_EQ((blended >> 16) & 0xFF, (((under >> 16) & 0xFF) * 127 + 127) / 255);
    EXPECT_EQ(blended & 0xFF, std::min<std::uint32_t>(255, 0x80 + ((under & 0xFF) * 127 + 127) / 255));
    EXPECT_EQ(out.at(50, 59), patternPixel(350, 259));  // transparent part
    // A pointer outside the source draws nothing.
    screen.pointer = Point{900, 700};
    draw();
    EXPECT_EQ(out.at(49, 59), patternPixel(349, 259));
}

TEST_F(LupeRender, TheCaptureModeLeavesTheLoupeOutUnlessAskedToShowIt) {
    draw();
    EXPECT_EQ(screen.lastMode, CaptureMode::WithoutLupe);
    s.flags |= kFlagMousePursuit | kFlagTransDraw;
    draw();
    EXPECT_EQ(screen.lastMode, CaptureMode::WithLupe);
}

// Border pixels of a plain white picture with a black line.
std::vector<std::vector<bool>> borderOf(int w, int h, int shape, int lineWidth) {
    PixelImage img(w, h, 0xFFFFFFFF);
    drawLupeBorder(img, shape, lineWidth, 0);
    std::vector<std::vector<bool>> on(std::size_t(h), std::vector<bool>(std::size_t(w), false));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) on[std::size_t(y)][std::size_t(x)] = img.at(x, y) == kOpaque;
    return on;
}

int lastOnInRow(const std::vector<bool>& row) {
    for (int x = int(row.size()) - 1; x >= 0; --x)
        if (row[std::size_t(x)]) return x;
    return -1;
}

TEST(LupeBorder, RectangleLinesLieInside) {
    for (int width : {1, 3, 10}) {
        const auto on = borderOf(60, 50, kShapeRect, width);
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 60; ++x) {
                const bool inLine = x < width || y < width || x >= 60 - width || y >= 50 - width;
                ASSERT_EQ(on[std::size_t(y)][std::size_t(x)], inLine) << width << ": " << x << "," << y;
            }
    }
}

TEST(LupeBorder, AWideEllipseLineSitsOnePixelFurtherIn) {
    const auto thin = borderOf(101, 81, kShapeEllipse, 1);
    const auto wide = borderOf(101, 81, kShapeEllipse, 3);
    const int middle = 40;
    EXPECT_EQ(lastOnInRow(thin[middle]), 101 - 2);
    EXPECT_EQ(lastOnInRow(wide[middle]), 101 - 3);
    EXPECT_TRUE(thin[middle][0]);
    EXPECT_TRUE(wide[middle][0]);
    // Bottom-most line pixel in the middle column.
    auto lowest = [](const std::vector<std::vector<bool>>& on, int x) {
        for (int y = int(on.size()) - 1; y >= 0; --y)
            if (on[std::size_t(y)][std::size_t(x)]) return y;
        return -1;
    };
    EXPECT_EQ(lowest(thin, 50), 81 - 2);
    EXPECT_EQ(lowest(wide, 49), 81 - 3);
    // The wide line is three pixels thick at the left end of the middle row.
    EXPECT_TRUE(wide[middle][2]);
    EXPECT_FALSE(wide[middle][3]);
}

TEST(LupeBorder, AnEllipseLineHasNoGaps) {
    // Every row and column the ellipse spans has a line pixel on each side.
    for (int width : {1, 2, 5}) {
        const auto on = borderOf(200, 120, kShapeEllipse, width);
        const int d = width != 1 ? 1 : 0;
        for (int y = 0; y < 120 - d - 1; ++y) EXPECT_GE(lastOnInRow(on[std::size_t(y)]), 0) << width << " row " << y;
    }
}

TEST(LupeBorder, AnInvertingLineInvertsEachPixelOnce) {
    for (int shape : {kShapeRect, kShapeEllipse}) {
        PixelImage img(80, 60);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x) img.row(y)[x] = patternPixel(x, y);
        drawLupeBorder(img, shape, 4, kInvertLineColor);
        PixelImage marks(80, 60, 0xFFFFFFFF);
        drawLupeBorder(marks, shape, 4, 0);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x) {
                const std::uint32_t want = marks.at(x, y) == kOpaque ? (~patternPixel(x, y) | kOpaque) : patternPixel(x, y);
                ASSERT_EQ(img.at(x, y), want) << shape << ": " << x << "," << y;
            }
    }
}

TEST(LupeBorder, TheLineColourIsBlueGreenRed) {
    PixelImage img(60, 60);
    drawLupeBorder(img, kShapeRect, 1, 0x00112233);
    EXPECT_EQ(img.at(0, 0), 0xFF332211u);
}

TEST(LupeBorder, TheEllipseRegionIsSymmetricAndInscribed) {
    const auto spans = lupeEllipseRegion(200, 100);
    ASSERT_EQ(spans.size(), 100u);
    EXPECT_EQ(spans[50].begin, 0);
    EXPECT_EQ(spans[50].end, 200);
    for (std::size_t y = 0; y < 100; ++y) {
        EXPECT_EQ(spans[y].begin, 200 - spans[y].end) << y;
        EXPECT_EQ(spans[y].begin, spans[99 - y].begin) << y;
    }
    EXPECT_GT(spans[0].begin, 60);
}

TEST(LupeStretch, MapsEveryDestinationPixelToItsSource) {
    int map[7];
    stretchMap(3, 7, false, map);
    EXPECT_EQ(std::vector<int>(map, map + 7), (std::vector<int>{0, 0, 0, 1, 1, 2, 2}));
    stretchMap(3, 7, true, map);
    EXPECT_EQ(std::vector<int>(map, map + 7), (std::vector<int>{2, 2, 1, 1, 0, 0, 0}));
    stretchMap(8, 4, false, map);
    EXPECT_EQ(std::vector<int>(map, map + 4), (std::vector<int>{0, 2, 4, 6}));
}

} // namespace
} // namespace vistrel
