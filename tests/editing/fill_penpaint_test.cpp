// The paint tool's press: region types, the three ways of painting, the four
// gradient kinds with their extents, the tone option, and failures.
#include "kelo/editing/fill/Gradient.h"
#include "kelo/editing/fill/PenPaint.h"
#include "kelo/base/Reporter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelo {
namespace {

using Grid = std::vector<std::vector<int>>;

// A document with one layer, its stroke base copy, a draw-enable mask, an
// opaque opacity table (row c is all c) and a grey-ramp palette.
struct Canvas {
    CKelodrawDoc doc;
    Plane base, enable;
    std::vector<std::uint8_t> opacity = std::vector<std::uint8_t>(65536);
    std::array<std::uint8_t, 256> drawTable{};
    std::array<PatternCells, kPatternCount> patterns = DrawingState::defaultPatterns();
    RecordingReporter reporter;
    PenPaintInput in;

    explicit Canvas(const Grid& pixels) {
        Palette grey;
        for (int i = 0; i < 256; ++i) grey[i] = rgb(std::uint8_t(i), std::uint8_t(i), std::uint8_t(i));
        const int h = int(pixels.size()), w = int(pixels[0].size());
        EXPECT_TRUE(doc.initialise(w, h, grey, 0));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) layer()[std::size_t(y) * w + x] = std::uint8_t(pixels[y][x]);
        base = layer();
        enable.assign(layer().size(), 1);
        for (int c = 0; c < 256; ++c)
            for (int s = 0; s < 256; ++s) opacity[c * 256 + s] = std::uint8_t(c);
        for (int s = 0; s < 256; ++s) drawTable[s] = std::uint8_t(s + 10);
        in.doc = &doc;
        in.base = &base;
        in.enable = &enable;
        in.opacity = opacity.data();
        in.drawTable = drawTable.data();
        in.patternPass.fill(1);
        in.patterns = &patterns;
        in.col1 = 100;
        in.col2 = 106;
        in.reporter = &reporter;
    }
    Plane& layer() { return doc.edit().plane; }
    Grid pixels() {
        Grid g(doc.height, std::vector<int>(doc.width));
        for (int y = 0; y < doc.height; ++y)
            for (int x = 0; x < doc.width; ++x) g[y][x] = layer()[std::size_t(y) * doc.width + x];
        return g;
    }
    PenPaintResult press(int x, int y) { return PenPaint(in, x, y, rect); }
    CanvasRect rect{-5, -5, -5, -5};
};

Grid filled(int w, int h, int v) { return Grid(h, std::vector<int>(w, v)); }

TEST(PenPaint, GradientKindsOverTheWholeImage) {
    // 7 × 5, col1 100 (grey 100), col2 106.
    const struct {
        int kind;
        Grid expected;
    } cases[] = {
        // Rows over 0 … 4: 100 + trunc(6i/4).
        {kGradientVertical, {{100, 100, 100, 100, 100, 100, 100},
                             {101, 101, 101, 101, 101, 101, 101},
                             {103, 103, 103, 103, 103, 103, 103},
                             {104, 104, 104, 104, 104, 104, 104},
                             {106, 106, 106, 106, 106, 106, 106}}},
        {kGradientHorizontal, Grid(5, {100, 101, 102, 103, 104, 105, 106})},
        // r = 3, m = trunc(√18) = 4, centre (3, 2), k = trunc(distance).
        {kGradientCircular, {{104, 103, 103, 103, 103, 103, 104},
                             {104, 103, 101, 101, 101, 103, 104},
                             {104, 103, 101, 100, 101, 103, 104},
                             {104, 103, 101, 101, 101, 103, 104},
                             {104, 103, 103, 103, 103, 103, 104}}},
        // s = 5, h = 2, k = 2 − distance to the border: 106 103 100.
        {kGradientRectangular, {{106, 106, 106, 106, 106, 106, 106},
                                {106, 103, 103, 103, 103, 103, 106},
                                {106, 103, 100, 100, 100, 103, 106},
                                {106, 103, 103, 103, 103, 103, 106},
                                {106, 106, 106, 106, 106, 106, 106}}},
    };
    for (const auto& c : cases) {
        Canvas canvas(filled(7, 5, 0));
        canvas.in.paintGrad = c.kind;
        ASSERT_EQ(canvas.press(3, 2), PenPaintResult::Painted);
        EXPECT_EQ(canvas.pixels(), c.expected) << "kind " << c.kind;
        EXPECT_EQ(canvas.rect, (CanvasRect{0, 0, 6, 4}));
    }
}

TEST(PenPaint, ToneDithersTowardTheNextColourWithRowAndColumnExchanged) {
    // Vertical over 8 rows, 100 → 102: colours 100 ×4, 101 ×3, 102; levels
    // 15 12 8 4 | 15 10 5 | 15. A pixel takes the next colour where the cell
    // at row x & 3, column y & 3 of its level's pattern is clear.
    Canvas canvas(filled(4, 8, 0));
    canvas.in.col2 = 102;
    canvas.in.paintGrad = kGradientVertical;
    canvas.in.tone = true;
    ASSERT_EQ(canvas.press(0, 0), PenPaintResult::Painted);
    EXPECT_EQ(canvas.pixels(), (Grid{{100, 100, 100, 100},
                                     {100, 100, 100, 100},
                                     {100, 101, 100, 101},
                                     {101, 101, 101, 101},
                                     {101, 101, 101, 101},
                                     {101, 101, 102, 101},
                                     {101, 102, 101, 102},
                                     {102, 102, 102, 102}}));

    // With the invert flag the roles of set and clear cells change.
    Canvas inverted(filled(4, 8, 0));
    inverted.in.col2 = 102;
    inverted.in.paintGrad = kGradientVertical;
    inverted.in.tone = true;
    inverted.in.patternInvert = true;
    ASSERT_EQ(inverted.press(0, 0), PenPaintResult::Painted);
    EXPECT_EQ(inverted.pixels(), (Grid{{101, 101, 101, 101},
                                       {101, 101, 101, 101},
                                       {101, 100, 101, 100},
                                       {100, 100, 100, 100},
                                       {102, 102, 102, 102},
                                       {102, 102, 101, 102},
                                       {102, 101, 102, 101},
                                       {102, 102, 102, 102}}));
}

TEST(PenPaint, GradientExtentIsTheSelectionOrTheMarkedArea) {
    // A selection over rows and columns 1 … 4: the vertical gradient runs over
    // its rows (100 + i for i = 0 … 3) and nothing outside it changes.
    Canvas sel(filled(6, 6, 0));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) sel.enable[y * 6 + x] = x >= 1 && x <= 4 && y >= 1 && y <= 4;
    sel.in.col2 = 103;
    sel.in.paintGrad = kGradientVertical;
    sel.in.selectionBounds = CanvasRect{1, 1, 4, 4};
    ASSERT_EQ(sel.press(2, 2), PenPaintResult::Painted);
    EXPECT_EQ(sel.pixels(), (Grid{{0, 0, 0, 0, 0, 0},
                                  {0, 100, 100, 100, 100, 0},
                                  {0, 101, 101, 101, 101, 0},
                                  {0, 102, 102, 102, 102, 0},
                                  {0, 103, 103, 103, 103, 0},
                                  {0, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(sel.rect, (CanvasRect{1, 1, 4, 4}));

    // A region in columns 2 … 4: the horizontal gradient over the whole width
    // (100 100 101 101 102 103) or, relative, over the region (100 101 103).
    const Grid band(3, {9, 9, 0, 0, 0, 9});
    Canvas whole(band), relative(band);
    whole.in.col2 = relative.in.col2 = 103;
    whole.in.paintGrad = relative.in.paintGrad = kGradientHorizontal;
    relative.in.relativeGradient = true;
    ASSERT_EQ(whole.press(3, 1), PenPaintResult::Painted);
    ASSERT_EQ(relative.press(3, 1), PenPaintResult::Painted);
    EXPECT_EQ(whole.pixels(), Grid(3, {9, 9, 101, 101, 102, 9}));
    EXPECT_EQ(relative.pixels(), Grid(3, {9, 9, 100, 101, 103, 9}));
}

TEST(PenPaint, EqualColoursMakeEveryGradientOneColour) {
    for (int kind = kGradientVertical; kind <= kGradientRectangular; ++kind) {
        Canvas canvas(filled(40, 30, 0));
        canvas.in.col1 = canvas.in.col2 = 3;
        canvas.in.paintGrad = kind;
        canvas.in.tone = true;
        ASSERT_EQ(canvas.press(20, 15), PenPaintResult::Painted);
        EXPECT_EQ(canvas.pixels(), filled(40, 30, 3)) << "kind " << kind;
    }
}

TEST(PenPaint, OutlinesOfTheRegion) {
    // One pixel of colour 0 in a field of 1.
    const Grid dot{{1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 0, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}};
    Canvas inner(dot);
    inner.in.paintType = kPaintInnerOutline;
    ASSERT_EQ(inner.press(2, 2), PenPaintResult::Painted);
    EXPECT_EQ(inner.pixels()[2][2], 10);
    EXPECT_EQ(inner.rect, (CanvasRect{2, 2, 2, 2}));

    // Outer outline: the writable neighbours (the right one is not writable);
    // the rectangle grows by one on each side.
    Canvas outer(dot);
    outer.in.paintType = kPaintOuterOutline;
    outer.enable[2 * 5 + 3] = 0;
    ASSERT_EQ(outer.press(2, 2), PenPaintResult::Painted);
    EXPECT_EQ(outer.pixels(), (Grid{{1, 1, 1, 1, 1}, {1, 1, 11, 1, 1}, {1, 11, 0, 1, 1}, {1, 1, 11, 1, 1}, {1, 1, 1, 1, 1}}));
    EXPECT_EQ(outer.rect, (CanvasRect{1, 1, 3, 3}));

    // At the corner the rectangle stays within the image.
    Canvas corner(Grid{{0, 1, 1}, {1, 1, 1}});
    corner.in.paintType = kPaintOuterOutline;
    ASSERT_EQ(corner.press(0, 0), PenPaintResult::Painted);
    EXPECT_EQ(corner.pixels(), (Grid{{0, 11, 1}, {11, 1, 1}}));
    EXPECT_EQ(corner.rect, (CanvasRect{0, 0, 1, 1}));

    // Inner outline of the whole image: every border pixel, even though all its
    // neighbours inside the image belong to the region.
    Canvas full(filled(4, 3, 0));
    full.in.paintType = kPaintInnerOutline;
    ASSERT_EQ(full.press(1, 1), PenPaintResult::Painted);
    EXPECT_EQ(full.pixels(), (Grid{{10, 10, 10, 10}, {10, 0, 0, 10}, {10, 10, 10, 10}}));
}

TEST(PenPaint, RowAndColumnRunsStopAtOtherColours) {
    const Grid g{{0, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 0, 0}};
    Canvas row(g);
    row.in.paintType = kPaintRow;
    ASSERT_EQ(row.press(3, 1), PenPaintResult::Painted);
    EXPECT_EQ(row.pixels(), (Grid{{0, 0, 0, 0, 0, 0, 0}, {1, 1, 10, 10, 10, 1, 0}, {0, 0, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(row.rect, (CanvasRect{2, 1, 4, 1}));

    Canvas column(g);
    column.in.paintType = kPaintColumn;
    ASSERT_EQ(column.press(0, 0), PenPaintResult::Painted);
    EXPECT_EQ(column.pixels(), (Grid{{10, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(column.rect, (CanvasRect{0, 0, 0, 0}));
}

TEST(PenPaint, PlainFillReadsTheBaseCopyThroughTheTableAndPattern) {
    // The region comes from the edit layer, the painted value from the base copy.
    Canvas canvas(filled(8, 5, 0));
    std::fill(canvas.base.begin(), canvas.base.end(), 5);
    for (int i = 0; i < 16; ++i) canvas.in.patternPass[i] = i == 0;  // pattern 0: one cell in sixteen
    ASSERT_EQ(canvas.press(7, 4), PenPaintResult::Painted);
    Grid expected = filled(8, 5, 0);
    expected[0][0] = expected[0][4] = expected[4][0] = expected[4][4] = 15;
    EXPECT_EQ(canvas.pixels(), expected);
    EXPECT_EQ(canvas.rect, (CanvasRect{0, 0, 7, 4}));
}

TEST(PenPaint, TextureIsTiledFromTheTopLeftCorner) {
    Canvas canvas(Grid{{0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 9}});
    std::fill(canvas.base.begin(), canvas.base.end(), 1);
    for (int c = 0; c < 256; ++c)
        for (int s = 0; s < 256; ++s) canvas.opacity[c * 256 + s] = std::uint8_t(c * 16 + s);
    CKelodrawDoc texture;
    ASSERT_TRUE(texture.initialise(3, 2, canvas.doc.palette, 0));
    texture.edit().plane = {1, 2, 3, 4, 5, 6};
    const CKelodrawDoc* open[] = {&canvas.doc, &texture};
    canvas.in.texture = &texture;
    canvas.in.openImages = open;
    ASSERT_EQ(canvas.press(0, 0), PenPaintResult::Painted);
    // Row texture pixel, column base pixel (1).
    EXPECT_EQ(canvas.pixels(), (Grid{{17, 33, 49, 17, 33, 49, 17}, {65, 81, 97, 65, 81, 97, 65}, {17, 33, 49, 17, 33, 49, 9}}));

    // A texture that is no longer open counts as none: the plain fill.
    Canvas closed(filled(2, 1, 0));
    closed.in.texture = &texture;
    ASSERT_EQ(closed.press(0, 0), PenPaintResult::Painted);
    EXPECT_EQ(closed.pixels(), filled(2, 1, 10));
}

TEST(PenPaint, PressOutsideTheImageDoesNothing) {
    Canvas canvas(filled(3, 3, 0));
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 3}}) {
        EXPECT_EQ(canvas.press(x, y), PenPaintResult::Outside);
        EXPECT_EQ(canvas.rect, (CanvasRect{-5, -5, -5, -5}));
    }
    EXPECT_EQ(canvas.pixels(), filled(3, 3, 0));
    EXPECT_TRUE(canvas.reporter.messages.empty());
}

TEST(PenPaint, FailedAllocationsPaintNothing) {
    const struct {
        std::size_t limit;
        int type, grad, w, h;
        const char* place;
    } cases[] = {
        {24, kPaintRegion, 0, 5, 5, "void CKelodrawView::PenPaint()"},
        {25, kPaintRegion, 0, 5, 5, "メモリを確保出来ません:PaintSearch()"},
        // A column search in a one-row image needs 10 bytes of stack; the tone
        // table over the width needs 120.
        {40, kPaintColumn, kGradientHorizontal, 40, 1, "CKelodrawView::GetGradTornTable"},
        // The row and column searches' stacks: 5-byte records, two a cell of the line.
        {100, kPaintRow, 0, 40, 1, "メモリを確保出来ません:PenPaintSearchHorizontal()"},
        {100, kPaintColumn, 0, 1, 40, "メモリを確保出来ません:PenPaintSearchVertical()"},
    };
    for (const auto& c : cases) {
        Canvas canvas(filled(c.w, c.h, 0));
        canvas.in.paintType = c.type;
        canvas.in.paintGrad = c.grad;
        setAllocationLimit(c.limit);
        EXPECT_EQ(canvas.press(0, 0), PenPaintResult::Failed) << c.place;
        setAllocationLimit(0);
        clearOutOfMemoryFlag();
        EXPECT_EQ(canvas.pixels(), filled(c.w, c.h, 0)) << c.place;
        ASSERT_EQ(canvas.reporter.messages.size(), 1u) << c.place;
        const std::string& text = canvas.reporter.messages[0].text;
        EXPECT_EQ(text.substr(text.size() - std::string(c.place).size()), c.place);
        EXPECT_EQ(canvas.reporter.messages[0].caption, "out of memory");
    }
    EXPECT_EQ(allocationReporter(), nullptr) << "the fill's reporter is only borrowed";
}

} // namespace
} // namespace kelo
