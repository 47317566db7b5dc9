// The paint tool checked against a plain model of its rules
// (fill_reference_paint.h) over many random small images: the region marks,
// the gradient colour list and tone table, the gradient positions, and whole
// presses — every region type, every way of painting, every gradient kind,
// tone and relative gradient on and off, random selections, palettes, tables
// and colour pairs — compared pixel for pixel, with the change rectangle.
#include "fill_reference_paint.h"

#include "kelo/editing/DrawingState.h"
#include "kelo/editing/fill/Gradient.h"
#include "kelo/editing/fill/PaintSearch.h"
#include "kelo/editing/fill/PaintTool.h"
#include "kelo/editing/fill/PenPaint.h"
#include "kelo/base/Options.h"
#include "kelo/base/Reporter.h"

#include "tests/editing/CanvasFixture.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

namespace kelo {
namespace {

using paintref::Bytes;
using Rng = std::mt19937;

int uniform(Rng& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
bool chance(Rng& rng, int percent) { return uniform(rng, 0, 99) < percent; }

// Palettes that make the nearest-colour lookup work: fully random ones, a grey
// ramp, a handful of colours repeated (many ties) and random ones whose
// entries lie close together.
Palette randomPalette(Rng& rng) {
    Palette pal;
    switch (uniform(rng, 0, 3)) {
    case 0:
        for (auto& e : pal) e = rgb(std::uint8_t(uniform(rng, 0, 255)), std::uint8_t(uniform(rng, 0, 255)),
                                    std::uint8_t(uniform(rng, 0, 255)));
        break;
    case 1:
        for (int i = 0; i < 256; ++i) pal[i] = rgb(std::uint8_t(i), std::uint8_t(i), std::uint8_t(i));
        break;
    case 2: {
        PaletteEntry few[5];
        for (auto& e : few) e = rgb(std::uint8_t(uniform(rng, 0, 255)), std::uint8_t(uniform(rng, 0, 255)),
                                    std::uint8_t(uniform(rng, 0, 255)));
        for (auto& e : pal) e = few[uniform(rng, 0, 4)];
        break;
    }
    default: {
        const int r = uniform(rng, 0, 200), g = uniform(rng, 0, 200), b = uniform(rng, 0, 200);
        for (auto& e : pal) e = rgb(std::uint8_t(r + uniform(rng, 0, 55)), std::uint8_t(g + uniform(rng, 0, 55)),
                                    std::uint8_t(b + uniform(rng, 0, 55)));
        break;
    }
    }
    return pal;
}

// A picture of a few colours: noise, or rectangles over a background, so that
// regions come in every shape from single pixels to most of the image.
Bytes randomPicture(Rng& rng, int w, int h) {
    std::uint8_t colours[4];
    for (auto& c : colours) c = std::uint8_t(uniform(rng, 0, 255));
    const int count = uniform(rng, 1, 4);
    Bytes px(std::size_t(w) * h);
    if (chance(rng, 50)) {
        for (auto& p : px) p = colours[uniform(rng, 0, count - 1)];
    } else {
        std::fill(px.begin(), px.end(), colours[0]);
        for (int n = uniform(rng, 0, 12); n > 0; --n) {
            const int x0 = uniform(rng, 0, w - 1), y0 = uniform(rng, 0, h - 1);
            const int x1 = uniform(rng, x0, w - 1), y1 = uniform(rng, y0, h - 1);
            const std::uint8_t c = colours[uniform(rng, 0, count - 1)];
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) px[std::size_t(y) * w + x] = c;
        }
    }
    return px;
}

// A selection: its bounds (sometimes reaching past the image) and a mask that
// is non-zero only inside them — a rectangle, an ellipse or random cells.
struct Selection {
    CanvasRect bounds;
    Bytes mask;
};

Selection randomSelection(Rng& rng, int w, int h) {
    Selection s;
    const bool beyond = chance(rng, 25);
    const int x0 = beyond ? uniform(rng, -5, w - 1) : uniform(rng, 0, w - 1);
    const int y0 = beyond ? uniform(rng, -5, h - 1) : uniform(rng, 0, h - 1);
    const int x1 = beyond ? uniform(rng, std::max(x0, 0), w + 4) : uniform(rng, x0, w - 1);
    const int y1 = beyond ? uniform(rng, std::max(y0, 0), h + 4) : uniform(rng, y0, h - 1);
    s.bounds = {x0, y0, x1, y1};
    s.mask.assign(std::size_t(w) * h, 0);
    const int shape = uniform(rng, 0, 2);
    const int density = uniform(rng, 20, 95);
    const double cx = (x0 + x1) / 2.0, cy = (y0 + y1) / 2.0, rx = (x1 - x0 + 1) / 2.0, ry = (y1 - y0 + 1) / 2.0;
    for (int y = std::max(y0, 0); y <= std::min(y1, h - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, w - 1); ++x) {
            bool on = true;
            if (shape == 1) on = ((x - cx) * (x - cx)) / (rx * rx) + ((y - cy) * (y - cy)) / (ry * ry) <= 1.0;
            if (shape == 2) on = chance(rng, density);
            s.mask[std::size_t(y) * w + x] = on ? std::uint8_t(uniform(rng, 1, 255)) : 0;
        }
    return s;
}

// Random tables: any wrong row, column or index shows.
Bytes randomBytes(Rng& rng, std::size_t n) {
    Bytes out(n);
    for (std::size_t i = 0; i < n; i += 4) {
        const std::uint32_t v = rng();
        for (std::size_t j = 0; j < 4 && i + j < n; ++j) out[i + j] = std::uint8_t(v >> (8 * j));
    }
    return out;
}

std::string grid(const Bytes& px, int w, int h) {
    std::ostringstream out;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) out << ' ' << int(px[std::size_t(y) * w + x]);
        out << '\n';
    }
    return out.str();
}

std::string rectText(const CanvasRect& r) {
    std::ostringstream out;
    out << '(' << r.left << ',' << r.top << ")-(" << r.right << ',' << r.bottom << ')';
    return out.str();
}

// ---------------------------------------------------------------------------

TEST(FillReference, RegionSearchesMarkTheSamePixelsAndRectangle) {
    Rng rng(20240611);
    for (int n = 0; n < 4000; ++n) {
        const int w = uniform(rng, 1, 40), h = uniform(rng, 1, 30);
        const Bytes layer = randomPicture(rng, w, h);
        Bytes enable;
        if (chance(rng, 40)) enable = randomSelection(rng, w, h).mask;
        const int x = uniform(rng, 0, w - 1), y = uniform(rng, 0, h - 1);
        const int kind = n % 3;
        Bytes expected;
        CanvasRect expectedRect;
        paintref::markRegion(layer, enable, w, h, x, y, paintref::Pushes(kind), expected, expectedRect);

        Bytes map(std::size_t(w) * h, 0);
        const SearchPlanes planes{layer.data(), enable.empty() ? nullptr : enable.data(), map.data(), w, h};
        CanvasRect rect{-9, -9, -9, -9};
        const bool ok = kind == 0   ? PaintSearch(planes, x, y, rect)
                        : kind == 1 ? PenPaintSearchHorizontal(planes, x, y, rect)
                                    : PenPaintSearchVertical(planes, x, y, rect);
        ASSERT_TRUE(ok);
        ASSERT_EQ(map, expected) << "search " << kind << " from " << x << ',' << y << " in\n"
                                 << grid(layer, w, h) << (enable.empty() ? "" : "enable\n" + grid(enable, w, h));
        ASSERT_EQ(rect, expectedRect) << "search " << kind << ": " << rectText(rect) << " vs " << rectText(expectedRect);
    }
}

// The colour list: each entry is what the single-precision blend gives, except
// that a channel whose exact value is a whole number may be that value where
// the single-precision result is one below it (the editor blends exactly). No
// other difference is accepted. The tone table follows the list.
TEST(FillReference, GradientColourListAndToneTable) {
    Rng rng(77031);
    int wholeNumberChannels = 0;
    for (int n = 0; n < 3000; ++n) {
        const Palette pal = randomPalette(rng);
        NearestColour lookup(pal);
        std::uint8_t col1 = std::uint8_t(uniform(rng, 0, 255)), col2 = std::uint8_t(uniform(rng, 0, 255));
        if (chance(rng, 15)) col2 = col1;
        const int first = uniform(rng, -8, 40), last = first + uniform(rng, 0, chance(rng, 10) ? 250 : 60);
        SCOPED_TRACE("case " + std::to_string(n) + ": first " + std::to_string(first) + ", last " +
                     std::to_string(last) + ", col1 " + std::to_string(col1) + ", col2 " + std::to_string(col2));

        const auto literal = paintref::gradColours(pal, col1, col2, first, last, false);
        const auto exact = paintref::gradColours(pal, col1, col2, first, last, true);
        Plane list;
        ASSERT_TRUE(GetGradCol(first, last, col1, col2, lookup, list));
        ASSERT_EQ(list.size(), literal.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] == literal[i].index) continue;
            // Only the whole-number channels may differ, each by one.
            const int a[3] = {literal[i].r, literal[i].g, literal[i].b}, e[3] = {exact[i].r, exact[i].g, exact[i].b};
            for (int c = 0; c < 3; ++c) {
                ASSERT_TRUE(a[c] == e[c] || a[c] == e[c] - 1) << "position " << i << " channel " << c;
                wholeNumberChannels += a[c] != e[c];
            }
            ASSERT_EQ(list[i], exact[i].index) << "position " << i;
        }
        ASSERT_EQ(list, paintref::gradIndices(exact));

        const auto tones = paintref::toneTable(paintref::gradIndices(exact));
        Plane table;
        ASSERT_TRUE(GetGradTornTable(first, last, col1, col2, lookup, table));
        ASSERT_EQ(table.size(), tones.size() * 3);
        for (std::size_t k = 0; k < tones.size(); ++k) {
            const ToneEntry got = toneEntry(table, int(k));
            ASSERT_EQ((paintref::Tone{got.colour, got.next, got.level}), tones[k]) << "entry " << k;
        }
    }
    // The one accepted difference does occur (equal colours alone give it).
    EXPECT_GT(wholeNumberChannels, 0);
}

TEST(FillReference, GradientPositionsOverTheExtent) {
    Rng rng(5150);
    for (int n = 0; n < 3000; ++n) {
        const int left = uniform(rng, -6, 30), top = uniform(rng, -6, 30);
        const CanvasRect e{left, top, left + uniform(rng, 0, 40), top + uniform(rng, 0, 30)};
        const int kind = uniform(rng, kGradientVertical, kGradientRectangular);
        const paintref::GradTable t = paintref::gradTable(kind, e);
        const GradientPositions pos(kind, e);
        ASSERT_EQ(pos.first(), t.first) << "kind " << kind << " over " << rectText(e);
        ASSERT_EQ(pos.last(), t.last) << "kind " << kind << " over " << rectText(e);
        for (int y = e.top; y <= e.bottom; ++y)
            for (int x = e.left; x <= e.right; ++x)
                ASSERT_EQ(pos.position(x, y), paintref::gradPosition(kind, e, x, y))
                    << "kind " << kind << " over " << rectText(e) << " at " << x << ',' << y;
    }
}

// Ways of painting a press: the drawing colour's table, a texture (open, or
// chosen but closed again), or a gradient kind with tone and relative flags.
struct Way {
    int grad;
    bool tone, relative;
    enum Texture { None, Open, Closed, Self } texture;
};

std::vector<Way> allWays() {
    std::vector<Way> ways{{0, false, false, Way::None},
                          {0, false, false, Way::Open},
                          {0, false, false, Way::Closed},
                          {0, false, false, Way::Self}};
    for (int grad = kGradientVertical; grad <= kGradientRectangular; ++grad)
        for (bool tone : {false, true})
            for (bool relative : {false, true})
                // A chosen texture must give way to the gradient.
                ways.push_back({grad, tone, relative, tone == relative ? Way::Open : Way::None});
    return ways;
}

TEST(FillReference, PressesPaintLikeTheModel) {
    Rng rng(911);
    RecordingReporter reporter;
    int failures = 0;
    int run = 0;
    for (int type = kPaintRegion; type <= kPaintColumn; ++type)
        for (const Way& way : allWays())
            for (int n = 0; n < 80 && failures < 5; ++n, ++run) {
                paintref::Press press;
                press.w = uniform(rng, 1, 40);
                press.h = uniform(rng, 1, 30);
                const int w = press.w, h = press.h;
                press.layer = randomPicture(rng, w, h);
                press.base = chance(rng, 50) ? press.layer : randomPicture(rng, w, h);
                press.palette = randomPalette(rng);
                press.opacity = randomBytes(rng, 65536);
                press.drawTable = randomBytes(rng, 256);
                press.penPattern = chance(rng, 50) ? 15 : uniform(rng, 0, 15);
                press.invert = chance(rng, 30);
                press.col1 = std::uint8_t(uniform(rng, 0, 255));
                press.col2 = chance(rng, 10) ? press.col1 : std::uint8_t(uniform(rng, 0, 255));
                press.type = type;
                press.grad = way.grad;
                press.tone = way.tone;
                press.relative = way.relative;
                const int enableKind = uniform(rng, 0, 2);  // none, all writable, a selection
                if (enableKind == 1) press.enable.assign(std::size_t(w) * h, 1);
                if (enableKind == 2) {
                    Selection s = randomSelection(rng, w, h);
                    press.enable = std::move(s.mask);
                    press.selection = s.bounds;
                }
                press.x = chance(rng, 3) ? uniform(rng, -2, w + 1) : uniform(rng, 0, w - 1);
                press.y = chance(rng, 3) ? uniform(rng, -2, h + 1) : uniform(rng, 0, h - 1);

                CKelodrawDoc textureDoc;
                if (way.texture == Way::Self) {
                    // The image itself: each pixel reads its own edit-layer value.
                    press.texture = paintref::Texture{w, h, press.layer};
                } else if (way.texture != Way::None) {
                    paintref::Texture t;
                    t.w = uniform(rng, 1, 9);
                    t.h = uniform(rng, 1, 9);
                    t.pixels.resize(std::size_t(t.w) * t.h);
                    for (auto& v : t.pixels) v = std::uint8_t(uniform(rng, 0, 255));
                    ASSERT_TRUE(textureDoc.initialise(t.w, t.h, randomPalette(rng), 0));
                    textureDoc.edit().plane = t.pixels;
                    if (way.texture == Way::Open) press.texture = t;
                }

                CKelodrawDoc doc;
                ASSERT_TRUE(doc.initialise(w, h, press.palette, 0));
                doc.edit().plane = press.layer;

                // The editor's input, the settings coming from the drawing state.
                Options options;
                options.pen_paint_type = std::uint8_t(type);
                options.pen_paint_grad = std::uint8_t(way.grad);
                options.pen_pattern = std::uint8_t(press.penPattern);
                DrawingState state(options);
                state.col1 = press.col1;
                state.col2 = press.col2;
                state.patternInvert = press.invert;
                state.tone = press.tone;
                state.relativeGradient = press.relative;
                state.texture = way.texture == Way::None ? nullptr : way.texture == Way::Self ? &doc : &textureDoc;

                const Plane base = press.base, enable = press.enable;
                NearestColour lookup(press.palette);
                const CKelodrawDoc* open[] = {&doc, &textureDoc};
                PenPaintInput in = penPaintSettings(state);
                in.doc = &doc;
                in.base = &base;
                in.enable = press.enable.empty() && chance(rng, 50) ? nullptr : &enable;
                in.opacity = press.opacity.data();
                in.drawTable = press.drawTable.data();
                in.nearest = chance(rng, 50) ? &lookup : nullptr;
                in.selectionBounds = press.selection;
                // The image itself is always open; the other one only while chosen and open.
                in.openImages = std::span<const CKelodrawDoc* const>(open, way.texture == Way::Open ? 2 : 1);
                in.reporter = &reporter;

                const paintref::Outcome want = paintref::penPaint(press);
                ASSERT_FALSE(want.positionOutOfTable) << "the case generator made an impossible gradient";
                const CanvasRect untouched{-7, -7, -7, -7};
                CanvasRect rect = untouched;
                const PenPaintResult result = PenPaint(in, press.x, press.y, rect);

                std::ostringstream why;
                why << "run " << run << ": type " << type << ", grad " << way.grad << ", tone " << way.tone
                    << ", relative " << way.relative << ", texture " << int(way.texture) << ", pattern "
                    << press.penPattern << (press.invert ? " inverted" : "") << ", col1 " << int(press.col1)
                    << ", col2 " << int(press.col2) << ", press " << press.x << ',' << press.y << ", " << w << " x "
                    << h << (press.selection ? ", selection " + rectText(*press.selection) : std::string()) << "\n";
                const bool sameResult = result == (want.outside ? PenPaintResult::Outside : PenPaintResult::Painted);
                const bool sameRect = want.outside ? rect == untouched : rect == want.rect;
                const bool samePixels = doc.edit().plane == want.layer;
                if (!sameResult || !sameRect || !samePixels) {
                    ++failures;
                    ADD_FAILURE() << why.str() << "rect " << rectText(rect) << " expected " << rectText(want.rect)
                                  << "\nlayer\n"
                                  << grid(press.layer, w, h) << "base\n"
                                  << grid(press.base, w, h)
                                  << (press.enable.empty() ? "" : "enable\n" + grid(press.enable, w, h)) << "got\n"
                                  << grid(doc.edit().plane, w, h) << "expected\n"
                                  << grid(want.layer, w, h);
                }
            }
    EXPECT_TRUE(reporter.messages.empty());
}

// The same presses run by the canvas: its own opacity and pen-effect tables
// (opacity below 100, index-shift effects), its selection, and a texture that
// is the image itself (until the open images are supplied only the view's own
// document counts as open).
TEST(FillReference, CanvasPressesPaintLikeTheModel) {
    Rng rng(4242);
    int failures = 0;
    for (int n = 0; n < 120 && failures < 3; ++n) {
        paintref::Press press;
        press.w = uniform(rng, 1, 40);
        press.h = uniform(rng, 1, 30);
        const int w = press.w, h = press.h;
        press.layer = randomPicture(rng, w, h);
        press.base = press.layer;
        press.palette = randomPalette(rng);
        press.penPattern = chance(rng, 50) ? 15 : uniform(rng, 0, 15);
        press.invert = chance(rng, 30);
        press.col1 = std::uint8_t(uniform(rng, 0, 255));
        press.col2 = chance(rng, 10) ? press.col1 : std::uint8_t(uniform(rng, 0, 255));
        press.type = uniform(rng, kPaintRegion, kPaintColumn);
        press.grad = chance(rng, 40) ? 0 : uniform(rng, kGradientVertical, kGradientRectangular);
        press.tone = chance(rng, 50);
        press.relative = chance(rng, 50);
        const bool selfTexture = chance(rng, 30);
        if (selfTexture) press.texture = paintref::Texture{w, h, press.layer};
        const int opacity = chance(rng, 30) ? 100 : uniform(rng, 0, 99);
        const int effect = uniform(rng, 0, 2) == 0 ? kPenEffectNone : chance(rng, 50) ? kPenEffectIndexUp
                                                                                      : kPenEffectIndexDown;
        const int slide = uniform(rng, 0, 255);
        press.opacity = paintref::opacityTable(press.palette, opacity);
        press.drawTable = effect == kPenEffectNone
                              ? Bytes(press.opacity.begin() + press.col1 * 256,
                                      press.opacity.begin() + press.col1 * 256 + 256)
                              : paintref::indexShiftTable(slide, effect == kPenEffectIndexUp);
        std::optional<Selection> selection;
        if (chance(rng, 40)) {
            selection = randomSelection(rng, w, h);
            press.enable = selection->mask;
            press.selection = selection->bounds;
        }
        press.x = uniform(rng, 0, w - 1);
        press.y = uniform(rng, 0, h - 1);

        test::Canvas canvas(w, h, 1, press.palette);
        canvas.view->setToolDelegate(ID_PAINT, &sharedPaintTool());
        canvas.state.tool = ID_PAINT;
        canvas.options.pen_paint_type = std::uint8_t(press.type);
        canvas.options.pen_paint_grad = std::uint8_t(press.grad);
        canvas.options.pen_pattern = std::uint8_t(press.penPattern);
        canvas.options.pen_slide = std::uint8_t(slide);
        canvas.state.col1 = press.col1;
        canvas.state.col2 = press.col2;
        canvas.state.patternInvert = press.invert;
        canvas.state.tone = press.tone;
        canvas.state.relativeGradient = press.relative;
        canvas.state.texture = selfTexture ? &canvas.doc : nullptr;
        canvas.state.setOpacity(opacity);
        canvas.state.setPenEffect(effect);
        canvas.doc.edit().plane = press.layer;
        canvas.view->commit(CanvasRect{0, 0, w - 1, h - 1});
        if (selection) {
            canvas.view->drawEnableMask() = selection->mask;
            canvas.view->setSelectionBounds(selection->bounds);
        }

        const paintref::Outcome want = paintref::penPaint(press);
        ASSERT_FALSE(want.positionOutOfTable);
        canvas.view->leftButtonDown(press.x, press.y, kModLeftButton);
        canvas.view->leftButtonUp(press.x, press.y, 0);
        EXPECT_TRUE(canvas.reporter.messages.empty()) << "case " << n;
        if (canvas.doc.edit().plane != want.layer) {
            ++failures;
            ADD_FAILURE() << "case " << n << ": type " << press.type << ", grad " << press.grad << ", tone "
                          << press.tone << ", relative " << press.relative << ", texture " << selfTexture
                          << ", opacity " << opacity << ", effect " << effect << " by " << slide << ", pattern "
                          << press.penPattern << (press.invert ? " inverted" : "") << ", col1 " << int(press.col1)
                          << ", col2 " << int(press.col2) << ", press " << press.x << ',' << press.y << "\nlayer\n"
                          << grid(press.layer, w, h) << "got\n"
                          << grid(canvas.doc.edit().plane, w, h) << "expected\n"
                          << grid(want.layer, w, h);
        }
    }
}

} // namespace
} // namespace kelo
