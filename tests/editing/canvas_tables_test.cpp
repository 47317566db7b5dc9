// Pen masks, patterns, the pen line, spray, zoom limits, the colour tables and
// the nearest-colour lookup.
#include "CanvasFixture.h"

#include "kelo/editing/canvas/PenTables.h"
#include "kelo/document/palette/NearestColour.h"

#include <gtest/gtest.h>

#include <random>

using namespace kelo;
using namespace kelo::test;

namespace {
std::string maskArt(int width, int form) {
    Plane m;
    EXPECT_TRUE(DrawingState::buildPenMask(width, form, m));
    std::string s;
    for (int r = 0; r < width; ++r) {
        for (int c = 0; c < width; ++c) s += m[r * width + c] ? '#' : '.';
        s += '\n';
    }
    return s;
}
} // namespace

TEST(PenMask, RoundWidths) {
    EXPECT_EQ(maskArt(1, 0), art({"#"}));
    EXPECT_EQ(maskArt(2, 0), art({"##", "##"}));
    EXPECT_EQ(maskArt(3, 0), art({".#.", "###", ".#."}));
    EXPECT_EQ(maskArt(4, 0), art({".##.", "####", "####", ".##."}));
    EXPECT_EQ(maskArt(7, 0), art({"..###..", ".#####.", "#######", "#######", "#######", ".#####.", "..###.."}));
}

TEST(PenMask, SquareLinesAndUnknownForms) {
    EXPECT_EQ(maskArt(3, 1), art({"###", "###", "###"}));
    EXPECT_EQ(maskArt(4, 2), art({"....", "....", "####", "...."}));
    EXPECT_EQ(maskArt(4, 3), art({"..#.", "..#.", "..#.", "..#."}));
    EXPECT_EQ(maskArt(2, 9), art({"..", ".."}));
}

TEST(Patterns, Pattern15InvertedDrawsNothingAndPattern0OneInSixteen) {
    Canvas c(16, 16);
    c.pen(16, 1);
    c.options.pen_pattern = 15;
    c.state.patternInvert = true;
    c.view->penStamp(8, 8);
    EXPECT_TRUE(c.setPixels().empty());

    c.state.patternInvert = false;
    c.options.pen_pattern = 0;
    c.view->penStamp(8, 8);
    const auto set = c.setPixels();
    ASSERT_EQ(set.size(), 16u);  // 256 pixels, one in sixteen
    for (auto [x, y] : set) EXPECT_TRUE((x & 3) == 0 && (y & 3) == 0) << x << "," << y;  // threshold 0 sits at cell (0,0)

    // Inverted pattern 0 draws the other fifteen cells.
    Canvas d(16, 16);
    d.pen(16, 1);
    d.options.pen_pattern = 0;
    d.state.patternInvert = true;
    d.view->penStamp(8, 8);
    EXPECT_EQ(d.setPixels().size(), 240u);
}

TEST(PenLine, StampsTheSteppedPoints) {
    Canvas c(8, 4);
    c.view->penLine(0, 0, 5, 2, true, false);
    const std::vector<std::pair<int, int>> expected{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}};
    auto got = c.setPixels();
    std::sort(got.begin(), got.end());
    auto want = expected;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
    EXPECT_EQ(c.view->changeRect(), (CanvasRect{0, 0, 5, 2}));
}

TEST(PenLine, DrawFirstOffSkipsTheStartAndTheEndIsAlwaysStamped) {
    Canvas c(8, 8);
    c.view->changeRect() = {};
    c.view->penLine(1, 1, 1, 5, false, false);
    EXPECT_EQ(c.picture(), art({"........", "........", ".#......", ".#......", ".#......", ".#......", "........",
                                "........"}));
    Canvas d(8, 8);
    d.view->penLine(3, 3, 3, 3, false, false);  // a point: stamped by the end rule
    EXPECT_EQ(d.setPixels(), (std::vector<std::pair<int, int>>{{3, 3}}));
}

TEST(Spray, ProbabilityZeroDrawsNothingAndFullDensityDrawsAll) {
    Canvas c(16, 16);
    c.pen(9, 1);
    c.options.pen_prob = 0;
    for (int i = 0; i < 50; ++i) c.view->sprayStamp(8, 8);
    EXPECT_TRUE(c.setPixels().empty());

    std::array<std::uint16_t, kSprayTableSize> table{};
    for (int i = 0; i < kSprayTableSize; ++i) table[i] = std::uint16_t(i % 2 ? 9999 : 0);
    c.state.setSprayTable(table);
    c.options.pen_prob = 1;  // draws where the table holds 0: every second covered pixel
    c.view->sprayStamp(8, 8);
    const auto n = c.setPixels().size();
    EXPECT_GE(n, 40u);
    EXPECT_LE(n, 41u);
}

TEST(Zoom, LimitsHoldAndCommandsSetTheIndex) {
    Canvas c(64, 64);
    EXPECT_FALSE(c.view->changeZoom(-1));
    EXPECT_EQ(c.view->zoom(), 1);
    EXPECT_TRUE(c.view->onCommand(ID_MENU_ZOOM_32));
    EXPECT_EQ(c.view->zoomIndex(), 10);
    EXPECT_FALSE(c.view->changeZoom(1));
    EXPECT_EQ(c.view->zoom(), 32);
    c.view->onCommand(ID_MENU_ZOOM_OUT);
    EXPECT_EQ(c.view->zoom(), 24);
    c.view->onCommand(ID_MENU_ZOOM_6);
    EXPECT_EQ(c.view->zoom(), 6);
    c.view->onCommand(ID_MENU_ZOOM_IN);
    EXPECT_EQ(c.view->zoom(), 8);
    // The wheel's notches are held to the table instead of refused.
    EXPECT_TRUE(c.view->wheelZoom(9, 0, 0));
    EXPECT_EQ(c.view->zoomIndex(), 10);
    EXPECT_FALSE(c.view->wheelZoom(1, 0, 0));
    EXPECT_TRUE(c.view->wheelZoom(-20, 0, 0));
    EXPECT_EQ(c.view->zoomIndex(), 0);
}

TEST(Zoom, ClickKeepsThePixelUnderThePointerOrCentresIt) {
    Canvas c(100, 100);
    c.view->setClientSize(40, 40);
    c.options.enable_zoom_center = false;
    c.state.tool = ID_ZOOM;
    c.view->leftButtonDown(30, 20, 0);  // pixel (30,20) at zoom 1
    EXPECT_EQ(c.view->zoom(), 2);
    int x, y;
    c.view->windowToImage(30, 20, x, y);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 20);
    c.options.enable_zoom_center = true;
    c.view->leftButtonDown(30, 20, 0);  // pixel (30,20) again; now it comes to the centre
    EXPECT_EQ(c.view->zoom(), 3);
    c.view->windowToImage(20, 20, x, y);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 20);
    c.view->rightButtonDown(0, 0, 0);
    EXPECT_EQ(c.view->zoom(), 2);
}

TEST(OpacityTable, HundredIsIdentityAndOtherValuesBlendToPaletteEntries) {
    const Palette pal = greyRamp();
    NearestColour nearest(pal);
    std::vector<std::uint8_t> table(65536);
    buildOpacityTable(pal, 100, nearest, table.data());
    for (int c = 0; c < 256; ++c)
        for (int s = 0; s < 256; s += 17) EXPECT_EQ(table[c * 256 + s], c);
    buildOpacityTable(pal, 50, nearest, table.data());
    EXPECT_EQ(table[200 * 256 + 100], 150);  // trunc(100 + 100 × 0.5)
    EXPECT_EQ(table[0 * 256 + 255], 127);    // trunc(255 − 127.5)
    buildOpacityTable(pal, 0, nearest, table.data());
    EXPECT_EQ(table[9 * 256 + 77], 77);
}

TEST(PenEffectTable, LightenDarkenAndIndexShift) {
    Palette pal{};
    for (int i = 0; i < 256; ++i) pal[i] = rgb(std::uint8_t(i / 2), std::uint8_t(i / 2), std::uint8_t(i / 2));
    pal[200] = rgb(255, 255, 255);
    pal[3] = rgb(0, 0, 0);  // a second black, after index 0
    NearestColour nearest(pal);
    std::array<std::uint8_t, 256> t{};
    buildPenEffectTable(pal, 1, 100, 1, nearest, t);
    for (int s = 0; s < 256; ++s) EXPECT_EQ(t[s], 200);
    buildPenEffectTable(pal, 2, 100, 1, nearest, t);
    for (int s = 0; s < 256; ++s) EXPECT_EQ(t[s], 0);
    buildPenEffectTable(pal, 1, 10, 1, nearest, t);  // k = 25
    EXPECT_EQ(t[20], NearestColour::search(pal, 35, 35, 35));
    buildPenEffectTable(pal, 3, 0, 5, nearest, t);
    EXPECT_EQ(t[253], 2);
    buildPenEffectTable(pal, 4, 0, 5, nearest, t);
    EXPECT_EQ(t[2], 253);
}

TEST(NearestColour, MatchesBruteForceOnRandomPalettesWithTies) {
    std::mt19937 gen(7);
    for (int round = 0; round < 6; ++round) {
        Palette pal{};
        // Few distinct levels: many duplicates and equidistant entries.
        const int levels = round < 3 ? 4 : 256;
        for (auto& e : pal) e = rgb(std::uint8_t(gen() % levels * (255 / std::max(1, levels - 1))),
                                    std::uint8_t(gen() % levels * (255 / std::max(1, levels - 1))),
                                    std::uint8_t(gen() % levels * (255 / std::max(1, levels - 1))));
        if (round == 5)
            for (auto& e : pal) e = rgb(std::uint8_t(gen() % 8 + 120), std::uint8_t(gen() % 8), 0);  // clustered
        NearestColour lookup(pal);
        for (int i = 0; i < 40000; ++i) {
            const int r = int(gen() % 256), g = int(gen() % 256), b = int(gen() % 256);
            ASSERT_EQ(lookup.find(r, g, b), NearestColour::search(pal, r, g, b)) << r << "," << g << "," << b;
        }
        // Exact midpoints between two entries are ties: the lower index wins.
        for (int i = 0; i < 255; ++i) {
            const PaletteEntry a = pal[i], z = pal[i + 1];
            if ((a.red + z.red) % 2 || (a.green + z.green) % 2 || (a.blue + z.blue) % 2) continue;
            const int r = (a.red + z.red) / 2, g = (a.green + z.green) / 2, b = (a.blue + z.blue) / 2;
            ASSERT_EQ(lookup.find(r, g, b), NearestColour::search(pal, r, g, b));
        }
        const auto m = NearestColour::map(pal, greyRamp());
        for (int i = 0; i < 256; ++i)
            EXPECT_EQ(m[i], NearestColour::search(greyRamp(), pal[i].red, pal[i].green, pal[i].blue));
    }
    Palette twins{};
    twins[7] = rgb(10, 10, 10);
    twins[9] = rgb(10, 10, 10);
    for (int i = 0; i < 256; ++i)
        if (i != 7 && i != 9) twins[i] = rgb(250, 250, 250);
    NearestColour lookup(twins);
    EXPECT_EQ(lookup.find(0, 0, 0), 7);
    EXPECT_EQ(lookup.find(300, -5, 255), NearestColour::search(twins, 255, 0, 255));
}

TEST(PenEffectTable, StrengthHundredReachesWhiteAndBlackExactly) {
    // k = trunc(100 × 2.55) must be 255: with 254, black would only reach
    // (254, 254, 254) and white only (1, 1, 1), whose nearest entries are others.
    Palette pal{};
    for (auto& e : pal) e = rgb(128, 128, 128);
    pal[0] = rgb(0, 0, 0);
    pal[1] = rgb(254, 254, 254);
    pal[2] = rgb(255, 255, 255);
    pal[3] = rgb(1, 1, 1);
    NearestColour nearest(pal);
    std::array<std::uint8_t, 256> t{};
    buildPenEffectTable(pal, kPenEffectLighten, 100, 1, nearest, t);
    EXPECT_EQ(t[0], 2);
    EXPECT_EQ(t[3], 2);
    buildPenEffectTable(pal, kPenEffectDarken, 100, 1, nearest, t);
    EXPECT_EQ(t[2], 0);
    EXPECT_EQ(t[1], 0);
    // Below 100 the offset is the exact product, truncated: 20 → 51, 99 → 252.
    buildPenEffectTable(pal, kPenEffectDarken, 20, 1, nearest, t);
    EXPECT_EQ(t[2], NearestColour::search(pal, 204, 204, 204));
    buildPenEffectTable(pal, kPenEffectLighten, 99, 1, nearest, t);
    EXPECT_EQ(t[0], NearestColour::search(pal, 252, 252, 252));
}

TEST(BlurStamp, AveragesTheBaseCopyNeighboursAndBlendsOverTheCurrentPixel) {
    Canvas c(4, 4);
    c.pen(1, 1);
    auto& p = c.doc.edit().plane;
    auto at = [&](int x, int y) -> std::uint8_t& { return p[std::size_t(y) * 4 + x]; };
    at(1, 1) = 0;
    at(0, 1) = 10;
    at(2, 1) = 20;
    at(1, 0) = 30;
    at(1, 2) = 41;
    at(0, 0) = 9;
    c.view->layersChanged();  // the base copy takes these values
    c.view->blurStamp(1, 1);  // (0 + 10 + 20 + 30 + 41) / 5 = 20.2 → 20
    EXPECT_EQ(at(1, 1), 20);
    c.view->blurStamp(0, 0);  // corner: (9 + 30 + 10) / 3 = 16.3 → 16
    EXPECT_EQ(at(0, 0), 16);

    // The blurred index b is drawn through the opacity table: row b, column
    // the pixel's current value in the edit layer (not its base-copy value).
    Canvas d(4, 4);
    d.pen(1, 1);
    auto& q = d.doc.edit().plane;
    q[1 * 4 + 0] = 10;
    q[1 * 4 + 2] = 20;
    q[0 * 4 + 1] = 30;
    q[2 * 4 + 1] = 41;
    d.view->layersChanged();
    q[1 * 4 + 1] = 100;  // drawn over since the last commit
    d.state.opacity = 50;
    d.view->ensureTables();
    d.view->blurStamp(1, 1);
    EXPECT_EQ(q[1 * 4 + 1], 60);  // trunc(100 + (20 − 100) × 50 / 100)
}

TEST(Spray, TablePositionAdvancesOnlyForPixelsThatPassMaskAndPattern) {
    Canvas c(16, 16);
    c.pen(16, 1);
    c.options.pen_pattern = 0;  // 16 of the 256 pixels pass, four columns apart
    std::array<std::uint16_t, kSprayTableSize> table{};
    for (int i = 0; i < kSprayTableSize; ++i) table[i] = std::uint16_t(i % 2 ? 9999 : 0);
    c.state.setSprayTable(table);
    c.options.pen_prob = 1;
    c.view->sprayStamp(8, 8);
    // Consecutive table values go to consecutive passing pixels: every second one is drawn.
    EXPECT_EQ(c.setPixels().size(), 8u);
}

TEST(Stroke, PenEffectReturnsToNoneAfterAStrokeWhenAsked) {
    for (const bool reset : {false, true}) {
        Canvas c(8, 8);
        c.options.m_bResetPenEffectAfterDraw = reset;
        c.state.penEffect = kPenEffectIndexUp;
        c.state.tool = ID_NORMAL_PEN;
        c.view->leftButtonDown(2, 2, kModLeftButton);
        c.view->leftButtonUp(2, 2, 0);
        EXPECT_EQ(c.doc.edit().plane[2 * 8 + 2], 1);  // index 0 moved up by pen_slide 1
        EXPECT_EQ(c.state.penEffect, reset ? kPenEffectNone : kPenEffectIndexUp);
    }
}

TEST(PenLine, ChangeRectangleIsTheBoxOfTheLineWidenedByThePen) {
    Canvas c(20, 20);
    c.pen(3, 1);
    c.view->changeRect() = {};
    c.view->penLine(10, 4, 4, 6, true, false);
    // From (min x − 1, min y − 1), dx + w by dy + w.
    EXPECT_EQ(c.view->changeRect(), (CanvasRect{3, 3, 3 + 6 + 3 - 1, 3 + 2 + 3 - 1}));
    c.pen(4, 1);
    c.view->changeRect() = {};
    c.view->penLine(5, 5, 5, 9, true, false);
    EXPECT_EQ(c.view->changeRect(), (CanvasRect{3, 3, 3 + 0 + 4 - 1, 3 + 4 + 4 - 1}));
}
