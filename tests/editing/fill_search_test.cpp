// The run-based region searches against the plain per-pixel search: same
// marked pixels, same change rectangle, on shapes that stress run searches
// (mazes, spirals, rings, one-pixel regions, the whole image, regions cut by a
// selection) and on random images.
#include "kelo/editing/fill/PaintSearch.h"
#include "kelo/base/Allocation.h"
#include "kelo/base/Reporter.h"
#include "tests/editing/fill_maze.h"
#include "tests/editing/fill_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace kelo {
namespace {

struct Image {
    int w = 0, h = 0;
    std::vector<std::uint8_t> px, enable;  // enable empty = all writable
    std::uint8_t& at(int x, int y) { return px[std::size_t(y) * w + x]; }
};

Image blank(int w, int h, std::uint8_t c = 0) { return {w, h, std::vector<std::uint8_t>(std::size_t(w) * h, c), {}}; }

// A perfect maze (tests/editing/fill_maze.h).
Image maze(int w, int h, unsigned seed) { return {w, h, reference::carveMaze(w, h, seed), {}}; }

// A square spiral wall (1) with a one-pixel corridor (0) winding to the centre.
Image spiral(int n) {
    Image im = blank(n, n, 0);
    int left = 0, top = 0, right = n - 1, bottom = n - 1, x = 0, y = 0;
    for (int turn = 0; left <= right && top <= bottom; ++turn) {
        switch (turn % 4) {
        case 0: for (x = left; x <= right; ++x) im.at(x, top) = 1; top += 2; break;
        case 1: for (y = top - 2; y <= bottom; ++y) im.at(right, y) = 1; right -= 2; break;
        case 2: for (x = right + 2; x >= left; --x) im.at(x, bottom) = 1; bottom -= 2; break;
        case 3: for (y = bottom + 2; y >= top; --y) im.at(left, y) = 1; left += 2; break;
        }
    }
    return im;
}

// Concentric rings of alternating colours around the centre, with a gap in
// every other ring so that rings join in a zigzag.
Image rings(int w, int h) {
    Image im = blank(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int r = int(std::sqrt(double((x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2))));
            im.at(x, y) = (r / 2) % 2;
            if (r % 8 >= 2 && r % 8 <= 3 && std::abs(x - w / 2) <= 1 && y < h / 2) im.at(x, y) = 0;
        }
    return im;
}

Image randomImage(std::mt19937& rng) {
    std::uniform_int_distribution<int> side(1, 40);
    Image im = blank(side(rng), side(rng));
    std::uniform_int_distribution<int> colours(1, 3), percent(0, 99);
    const int k = colours(rng), density = percent(rng);
    for (auto& p : im.px) p = percent(rng) < density ? std::uint8_t(rng() % k) : 0;
    if (rng() % 2) {
        im.enable.resize(im.px.size());
        const int holes = percent(rng) / 3;
        for (auto& e : im.enable) e = percent(rng) < holes ? 0 : std::uint8_t(1 + rng() % 200);
    }
    return im;
}

// Both searches from one seed: equal maps and rectangles.
void expectSameAsReference(const Image& im, int sx, int sy, const std::string& what) {
    const std::uint8_t* enable = im.enable.empty() ? nullptr : im.enable.data();
    const struct {
        reference::Pushes pushes;
        bool (*fast)(const SearchPlanes&, int, int, CanvasRect&);
        const char* name;
    } kinds[] = {
        {reference::Pushes::FourWay, [](const SearchPlanes& p, int x, int y, CanvasRect& r) { return PaintSearch(p, x, y, r); }, "four-way"},
        {reference::Pushes::Horizontal, PenPaintSearchHorizontal, "row"},
        {reference::Pushes::Vertical, PenPaintSearchVertical, "column"},
    };
    for (const auto& kind : kinds) {
        std::vector<std::uint8_t> expectedMap(im.px.size(), 0), map(im.px.size(), 0);
        CanvasRect expectedRect, rect;
        reference::search(im.px.data(), enable, expectedMap.data(), im.w, im.h, sx, sy, expectedRect, kind.pushes);
        ASSERT_TRUE(kind.fast(SearchPlanes{im.px.data(), enable, map.data(), im.w, im.h}, sx, sy, rect));
        ASSERT_EQ(rect, expectedRect) << what << " " << kind.name << " seed " << sx << "," << sy;
        ASSERT_EQ(map, expectedMap) << what << " " << kind.name << " seed " << sx << "," << sy;
    }
}

void expectSameFromSeeds(const Image& im, int seeds, unsigned rngSeed, const std::string& what) {
    std::mt19937 rng(rngSeed);
    for (int i = 0; i < seeds; ++i)
        expectSameAsReference(im, int(rng() % im.w), int(rng() % im.h), what);
}

TEST(FillSearch, MatchesReferenceOnShapedRegions) {
    expectSameFromSeeds(maze(61, 41, 1), 40, 1, "maze");
    expectSameFromSeeds(maze(9, 121, 2), 40, 2, "tall maze");
    expectSameFromSeeds(spiral(47), 40, 3, "spiral");
    expectSameFromSeeds(spiral(48), 40, 4, "even spiral");
    expectSameFromSeeds(rings(50, 37), 60, 5, "rings");
    // Every pixel its own region.
    Image checker = blank(13, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x) checker.at(x, y) = std::uint8_t((x + y) & 1);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x) expectSameAsReference(checker, x, y, "checker");
    // The whole image, including one-pixel-wide images.
    for (auto [w, h] : {std::pair{1, 1}, {1, 17}, {23, 1}, {31, 29}}) {
        const Image whole = blank(w, h, 7);
        expectSameAsReference(whole, 0, 0, "whole");
        expectSameAsReference(whole, w / 2, h / 2, "whole");
        expectSameAsReference(whole, w - 1, h - 1, "whole");
    }
}

TEST(FillSearch, MatchesReferenceWhereASelectionCutsTheRegion) {
    // A ring-shaped selection over a uniform image, and a maze seen through a
    // diagonal band: the mask, not the colour, bounds the region.
    Image ring = blank(41, 41, 3);
    ring.enable.resize(ring.px.size());
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 41; ++x) {
            const int d2 = (x - 20) * (x - 20) + (y - 20) * (y - 20);
            ring.enable[std::size_t(y) * 41 + x] = d2 >= 64 && d2 <= 300 ? 1 : 0;
        }
    expectSameFromSeeds(ring, 50, 6, "ring selection");
    expectSameAsReference(ring, 20, 20, "seed outside the selection");

    Image band = maze(51, 51, 7);
    band.enable.resize(band.px.size());
    for (int y = 0; y < 51; ++y)
        for (int x = 0; x < 51; ++x) band.enable[std::size_t(y) * 51 + x] = std::abs(x - y) < 12 ? 255 : 0;
    expectSameFromSeeds(band, 50, 8, "band selection");
}

TEST(FillSearch, MatchesReferenceOnRandomImages) {
    std::mt19937 rng(2024);
    for (int i = 0; i < 1500; ++i) {
        const Image im = randomImage(rng);
        expectSameFromSeeds(im, 4, unsigned(i), "random image " + std::to_string(i));
    }
}

TEST(FillSearch, StackMemoryStaysSmallOnAnOpenImage) {
    const Image open = blank(500, 400, 0);
    std::vector<std::uint8_t> map(open.px.size(), 0);
    CanvasRect rect;
    SearchStats stats;
    ASSERT_TRUE(PaintSearch(SearchPlanes{open.px.data(), nullptr, map.data(), 500, 400}, 250, 200, rect, &stats));
    EXPECT_EQ(rect, (CanvasRect{0, 0, 499, 399}));
    EXPECT_LE(stats.peakStackRecords, 8u);
}

class FillSearchMemory : public ::testing::Test {
protected:
    void SetUp() override { setAllocationReporter(&reporter); }
    void TearDown() override {
        setAllocationLimit(0);
        setAllocationReporter(nullptr);
        clearOutOfMemoryFlag();
    }
    RecordingReporter reporter;
};

TEST_F(FillSearchMemory, NoStackMarksNothing) {
    const Image im = blank(20, 10, 0);
    std::vector<std::uint8_t> map(im.px.size(), 0);
    CanvasRect rect;
    setAllocationLimit(64);
    EXPECT_FALSE(PaintSearch(SearchPlanes{im.px.data(), nullptr, map.data(), 20, 10}, 5, 5, rect));
    EXPECT_EQ(rect, (CanvasRect{5, 5, 5, 5}));
    EXPECT_EQ(map, std::vector<std::uint8_t>(im.px.size(), 0));
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].caption, "out of memory");
    EXPECT_NE(reporter.messages[0].text.find("メモリ不足です\n"), std::string::npos);
    EXPECT_NE(reporter.messages[0].text.find("\nメモリを確保出来ません:PaintSearch()"), std::string::npos);
}

TEST_F(FillSearchMemory, PendingRunsThatCannotGrowLeaveNoMarks) {
    // A lattice of one-pixel pillars, filled from its middle: every other row
    // splits into a hundred runs that are pending at once.
    Image lattice = blank(200, 200, 0);
    for (int y = 1; y < 200; y += 2)
        for (int x = 1; x < 200; x += 2) lattice.at(x, y) = 1;
    std::vector<std::uint8_t> map(lattice.px.size(), 0);
    CanvasRect rect;
    SearchStats stats;
    const SearchPlanes planes{lattice.px.data(), nullptr, map.data(), 200, 200};
    ASSERT_TRUE(PaintSearch(planes, 100, 100, rect, &stats));
    const std::size_t initialBytes = (200 / 2 + 16) * 8;  // room for one row's runs
    ASSERT_GT(stats.peakStackRecords * 8, initialBytes) << "the fixture must make the pending runs grow";

    std::fill(map.begin(), map.end(), 0);
    setAllocationLimit(initialBytes);
    EXPECT_FALSE(PaintSearch(planes, 100, 100, rect));
    EXPECT_EQ(rect, (CanvasRect{100, 100, 100, 100}));
    EXPECT_EQ(map, std::vector<std::uint8_t>(lattice.px.size(), 0));
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_NE(reporter.messages[0].text.find("PaintSearch()"), std::string::npos);
}

} // namespace
} // namespace kelo
