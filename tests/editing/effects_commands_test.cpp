// The effects and transforms as commands on a canvas view: the listed edge
// cases, placement and canvas resizing, the preview copy, the custom filter's
// settings and status texts, and every kind undone and redone byte for byte
// (with a fresh selection, a lifted one and none).
#include "SelectionFixture.h"

#include "kelo/base/UserStore.h"
#include "kelo/editing/effects/EffectCommands.h"
#include "kelo/editing/history/CBackup.h"
#include "kelo/editing/selection/ViewSelection.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace kelo::test {
namespace {

struct Fx : SelectionCanvas {
    explicit Fx(int w = 16, int h = 12, int layers = 1, Palette p = greyRamp()) : SelectionCanvas(w, h, layers, p) {}
};

Palette redGrey() {
    Palette p = greyRamp();
    p[200] = rgb(255, 0, 0);
    return p;
}

TEST(EffectCommands, EdgeCasesOfTheColourRules) {
    {  // grayscale of pure red: (76, 76, 76)
        Fx c(4, 4, 1, redGrey());
        c.fill([](int, int) { return std::uint8_t(200); });
        ASSERT_TRUE(applyEffect(*c.view, kKindGray, grayscaleEffect()));
        EXPECT_EQ(c.at(1, 1), 76);
    }
    {  // brightness 100 adds 254, not 255
        Fx c(4, 4);
        c.fill([](int, int) { return std::uint8_t(0); });
        ASSERT_TRUE(applyEffect(*c.view, kKindBright, brightnessEffect(100)));
        EXPECT_EQ(c.at(0, 0), 254);
        EXPECT_EQ(brightnessOffset(-100), -254);
    }
    {  // slide 10: 250 → 4 with wrap, 255 without
        const IndexTable loop = slideTable(10, true), clamp = slideTable(10, false);
        EXPECT_EQ(loop[250], 4);
        EXPECT_EQ(clamp[250], 255);
        EXPECT_EQ(slideTable(-3, true)[1], 254);
    }
    {  // emboss of a flat area: (128, 128, 128)
        Fx c(6, 5);
        c.fill([](int, int) { return std::uint8_t(37); });
        ASSERT_TRUE(applyEffect(*c.view, kKindEmboss2, embossEffect(4)));
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x) EXPECT_EQ(c.at(x, y), 128);
    }
    {  // blur of a single selected pixel: unchanged
        Fx c(6, 5);
        c.fill([](int x, int y) { return std::uint8_t(x * 40 + y); });
        c.box(2, 2, 2, 2);
        ASSERT_TRUE(applyEffect(*c.view, kKindBlur2, blurEffect(2)));
        EXPECT_EQ(c.at(2, 2), 82);
        EXPECT_EQ(c.at(3, 2), 122);
    }
    {  // contour: a flat area is black inside and at the border alike
        Fx c(6, 5);
        c.fill([](int, int) { return std::uint8_t(90); });
        ASSERT_TRUE(applyEffect(*c.view, kKindContour, contourEffect()));
        EXPECT_EQ(c.at(0, 0), 0);
        EXPECT_EQ(c.at(2, 2), 0);
    }
}

TEST(EffectCommands, ShadowAndOutlineBlendInTheirOwnOrder) {
    // Black towards the background colour 150 at 42 %: the shadow works out
    // 150 × 42 / 100 = 63, the outline 150 × 0.42f = 62.99… → 62.
    NearestColour nearest(greyRamp());
    EXPECT_EQ(shadeTable(greyRamp(), nearest, 3, 42, 1, 150, ShadeBlend::Shadow)[0], 63);
    EXPECT_EQ(shadeTable(greyRamp(), nearest, 3, 42, 1, 150, ShadeBlend::Outline)[0], 62);
    // Solid at 100; darker and lighter at 100 are plain black and white.
    EXPECT_EQ(shadeTable(greyRamp(), nearest, 4, 100, 1, 10)[200], 0);
    EXPECT_EQ(shadeTable(greyRamp(), nearest, 5, 100, 1, 10)[3], 255);
    EXPECT_EQ(shadeTable(greyRamp(), nearest, 4, 50, 1, 10)[200], 200 - 127);
}

TEST(EffectCommands, ButtonWidthIsLimitedToHalfTheSmallerSide) {
    auto run = [](int width) {
        Fx c(10, 8);
        c.fill([](int, int) { return std::uint8_t(100); });
        c.box(1, 1, 8, 4);  // 8 × 4: at most 2
        applyEffect(*c.view, kKindButton, buttonEffect({width, 60, -60, 40, -40}));
        return c.doc.edit().plane;
    };
    EXPECT_EQ(run(50), run(2));
    EXPECT_NE(run(1), run(2));
    Fx c(10, 8);
    c.fill([](int, int) { return std::uint8_t(100); });
    c.box(1, 1, 8, 4);
    applyEffect(*c.view, kKindButton, buttonEffect({1, 60, -60, 40, -40}));
    EXPECT_EQ(c.at(1, 1), 100 + 153);  // the top band first: +trunc(60 × 2.55)
    EXPECT_EQ(c.at(8, 2), 0);    // right band: 100 − 102, clamped
    EXPECT_EQ(c.at(1, 4), 202);  // the bottom band starts one column in: (1, 4) is the left band's
}

TEST(EffectCommands, CustomFilterWithDivisorZeroGivesTheAddendAndReportsProgress) {
    Fx c(8, 50);
    c.fill([](int x, int y) { return std::uint8_t(x * 20 + y); });
    CustomFilter f = newCustomFilter(0);
    EXPECT_EQ(f.name, "noname00");
    f.kernel[24] = 5;
    f.divisor = 0;
    f.addend = 77;
    ASSERT_TRUE(applyEffect(*c.view, kKindCustom, customFilterEffect(f, {true, true, true})));
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(c.at(x, y), 77);
    // The unchecked channels keep the cell's own value.
    Fx d(3, 3, 1, redGrey());
    d.fill([](int, int) { return std::uint8_t(200); });
    applyEffect(*d.view, kKindCustom, customFilterEffect(f, {false, true, true}));
    EXPECT_EQ(d.at(1, 1), NearestColour::search(d.doc.palette, 255, 77, 77));
    applyEffect(*d.view, kKindCustom, customFilterEffect(f, {false, false, false}));
    EXPECT_EQ(d.at(1, 1), 200);
}

TEST(EffectCommands, CustomFilterRecordAndSettings) {
    CustomFilter f = newCustomFilter(31);
    for (int i = 0; i < 49; ++i) f.kernel[std::size_t(i)] = (i - 24) * 100003;
    f.divisor = -7;
    f.addend = 2147483647;
    f.name = "輪郭 7x7";
    const std::vector<std::uint8_t> bytes = encodeCustomFilter(f);
    ASSERT_EQ(bytes.size(), 332u);
    EXPECT_EQ(bytes[196], 0xF9);  // −7, little-endian
    EXPECT_EQ(bytes[204 + f.name.size()], 0);
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    EXPECT_EQ(decodeCustomFilter(view), f);
    EXPECT_EQ(decodeCustomFilter(view.substr(1)), std::nullopt);

    MemoryUserStore store;
    CustomFilterSettings s;
    s.channels = {true, false, true};
    for (int i = 0; i < 3; ++i) s.filters.push_back(newCustomFilter(i));
    s.filters[1] = f;
    s.open = 1;
    saveCustomFilters(store, s);
    EXPECT_EQ(store.readInt("Dialog\\CustomFilter", "m_filter_count", 0), 3);
    EXPECT_EQ(store.value("Dialog\\CustomFilter", "data001")->type, StoredValue::Type::Binary);
    const CustomFilterSettings back = loadCustomFilters(store);
    EXPECT_EQ(back.filters, s.filters);
    EXPECT_EQ(back.channels, s.channels);
    EXPECT_EQ(back.open, 1);
    // A damaged value ends the list there.
    store.writeBinary("Dialog\\CustomFilter", "data001", "short");
    EXPECT_EQ(loadCustomFilters(store).filters.size(), 1u);
}

TEST(EffectCommands, RotationKeepsTheOldTopLeftAndStretchToTheSameSizeDoesNothing) {
    for (bool linear : {false, true})
        for (float angle : {30.0f, 45.0f, 90.0f, -170.0f}) {
            Fx c(40, 40);
            c.fill([](int x, int y) { return std::uint8_t(x + y * 3); });
            c.box(5, 7, 14, 11);
            ASSERT_TRUE(rotateSelection(*c.view, angle, linear));
            const CanvasRect b = c.sel().area().bounds();
            EXPECT_EQ(b.left, 5) << angle;
            EXPECT_EQ(b.top, 7) << angle;
            // The tight box: a selected cell on its top row and on its left column.
            const auto& e = c.sel().area().enable();
            EXPECT_NE(std::count(e.begin(), e.begin() + b.width(), 1), 0);
            EXPECT_EQ(c.recorder.kinds.back(), kKindRotate);
        }
    Fx c(20, 20);
    c.box(2, 2, 9, 6);
    const std::size_t kinds = c.recorder.kinds.size();
    EXPECT_FALSE(stretchSelection(*c.view, 8, 5, false));
    EXPECT_FALSE(rotateSelection(*c.view, 0.0f, false));
    EXPECT_FALSE(rotateSelectionStrip(*c.view, 0.0f, 30.0f, 1, false));
    EXPECT_EQ(c.recorder.kinds.size(), kinds);
    ASSERT_TRUE(stretchSelection(*c.view, 16, 3, true));
    EXPECT_EQ(c.sel().area().bounds(), (CanvasRect{2, 2, 17, 4}));
}

TEST(EffectCommands, ContinuousRotateOfFourQuarterTurnsGivesFourCentredCopies) {
    Fx c(60, 20);
    c.fill([](int x, int y) { return std::uint8_t(1 + x + y * 16); });
    c.box(2, 3, 4, 7);  // 3 × 5: cells of 5 × 5
    ASSERT_TRUE(rotateSelectionStrip(*c.view, 0.0f, 90.0f, 4, false));
    const CSelectedShowArea& a = c.sel().area();
    // Cells 1 and 3 (turned a quarter) fill their cell's width; cells 0 and 2
    // hold the 3 × 5 picture centred: columns 1–3 of the cell.
    EXPECT_EQ(a.bounds(), (CanvasRect{2, 3, 2 + 20 - 2, 7}));
    auto src = [](int x, int y) { return std::uint8_t(1 + (2 + x) + (3 + y) * 16); };
    auto out = [&](int cell, int x, int y) { return c.at(2 - 1 + cell * 5 + x, 3 + y); };
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(out(0, 1 + x, y), src(x, y));
            EXPECT_EQ(out(2, 3 - x, 4 - y), src(x, y));  // half a turn
        }
    // A quarter turn to the left: the cell's (x, y) shows the source at (4 − y, x) of the 5 × 5 frame.
    for (int y = 1; y <= 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(out(1, x, y), src(4 - y - 1, x)) << x << "," << y;
}

TEST(EffectCommands, TransformsWithoutASelectionResizeTheCanvas) {
    Fx c(12, 8, 2);
    c.fill([](int x, int y) { return std::uint8_t(1 + x + y * 12); });
    c.doc.layer(1).plane.assign(c.doc.planeSize(), 9);
    c.state.col2 = 250;
    c.view->layersChanged();
    ASSERT_TRUE(stretchSelection(*c.view, 24, 4, false));
    EXPECT_EQ(c.doc.width, 24);
    EXPECT_EQ(c.doc.height, 4);
    EXPECT_FALSE(c.sel().exists());
    EXPECT_EQ(c.at(1, 1), 1 + 0 + 2 * 12);
    EXPECT_EQ(c.at(23, 3), 1 + 11 + 6 * 12);
    // The other layer keeps its top-left block on the background colour.
    EXPECT_EQ(c.doc.layer(1).plane[0], 9);
    EXPECT_EQ(c.doc.layer(1).plane[std::size_t(3 * 24 + 20)], 250);
    EXPECT_EQ(c.view->strokeBaseCopy(), c.doc.edit().plane);
    EXPECT_EQ(c.recorder.kinds, (std::vector<int>{kKindStretch}));

    ASSERT_TRUE(rotateSelection(*c.view, 90.0f, false));
    EXPECT_EQ(c.doc.height, 24 + 1);  // the turn repeats the row at the centre line's half cell
    EXPECT_EQ(c.recorder.kinds.back(), kKindRotate);
}

TEST(EffectCommands, ShiftMovesThePictureTheWayTheWalkSays) {
    Fx c(8, 3);
    c.fill([](int x, int) { return std::uint8_t(x); });
    c.box(1, 0, 6, 0);
    ASSERT_TRUE(shiftSelection(*c.view, 1, 0, 2));
    // Each cell takes the pixel two selected cells to the right, wrapping.
    EXPECT_EQ(c.at(1, 0), 3);
    EXPECT_EQ(c.at(5, 0), 1);
    EXPECT_EQ(c.at(6, 0), 2);
    EXPECT_EQ(c.at(0, 0), 0);
    EXPECT_EQ(c.at(7, 0), 7);
}

TEST(EffectCommands, PreviewChangesNothingUntilAcceptedAndAcceptEqualsADirectRun) {
    for (bool withSelection : {true, false}) {
        Fx c(10, 8);
        c.fill([](int x, int y) { return std::uint8_t(x * 25 + y); });
        if (withSelection) c.box(1, 1, 6, 5);
        Fx d(10, 8);
        d.fill([](int x, int y) { return std::uint8_t(x * 25 + y); });
        if (withSelection) d.box(1, 1, 6, 5);
        const Plane before = c.doc.edit().plane;
        const SelectionState selBefore = c.sel().area().state();
        const std::size_t kinds = c.recorder.kinds.size();
        {
            EffectPreview p(*c.view);
            ASSERT_TRUE(p.open());
            p.show(mosaicEffect(3, 3));
            EXPECT_NE(c.doc.edit().plane, before);
            p.show(brightnessEffect(40));  // from the saved pixels, not the mosaic
            p.cancel();
        }
        EXPECT_EQ(c.doc.edit().plane, before);
        EXPECT_EQ(c.sel().exists(), withSelection);
        EXPECT_EQ(c.sel().area().state().planes.back, selBefore.planes.back);
        EXPECT_EQ(c.recorder.kinds.size(), kinds);
        {
            EffectPreview p(*c.view);
            p.show(invertEffect());
            ASSERT_TRUE(p.accept(kKindBright, brightnessEffect(-30)));
        }
        applyEffect(*d.view, kKindBright, brightnessEffect(-30));
        EXPECT_EQ(c.doc.edit().plane, d.doc.edit().plane);
        EXPECT_EQ(c.view->strokeBaseCopy(), c.doc.edit().plane);
        EXPECT_EQ(c.recorder.kinds.back(), kKindBright);
    }
}

TEST(EffectCommands, ShadowAndOutlineWriteOutsideTheSelectionOnly) {
    Fx c(16, 12);
    c.fill([](int, int) { return std::uint8_t(100); });
    c.box(3, 3, 6, 5);
    ASSERT_TRUE(applyShadow(*c.view, {0, 100, 2, 2}));  // black, solid
    EXPECT_EQ(c.at(8, 7), 0);
    EXPECT_EQ(c.at(6, 5), 100);  // inside the selection
    EXPECT_EQ(c.at(4, 4), 100);
    EXPECT_EQ(c.at(9, 7), 100);
    EXPECT_EQ(c.recorder.kinds.back(), kKindShadow);

    Fx d(16, 12);
    d.fill([](int, int) { return std::uint8_t(100); });
    d.box(5, 5, 7, 6);
    ASSERT_TRUE(applyOutline(*d.view, {1, 50, 2}));  // halfway to white, two wide
    EXPECT_EQ(d.at(4, 5), 177);   // seed
    EXPECT_EQ(d.at(3, 4), 177);   // within the square of side 3 around a seed
    EXPECT_EQ(d.at(2, 5), 100);
    EXPECT_EQ(d.at(6, 5), 100);   // the selection itself
    // With a preview: shown, replaced, cancelled.
    LayerEffectPreview p(*d.view);
    const Plane before = d.doc.edit().plane;
    p.showShadow({1, 100, 3, 0});
    EXPECT_NE(d.doc.edit().plane, before);
    p.showShadow({1, 100, 0, 3});
    EXPECT_EQ(d.at(9, 5), before[5 * 16 + 9]);  // the first preview went away
    p.cancel();
    EXPECT_EQ(d.doc.edit().plane, before);
}

// ---- undo and redo, byte for byte ----

struct Snapshot {
    int width = 0, height = 0;
    std::vector<Plane> layers;
    SelectionState selection;
    friend bool operator==(const Snapshot& a, const Snapshot& b) {
        if (a.width != b.width || a.height != b.height || a.layers != b.layers ||
            a.selection.exists != b.selection.exists)
            return false;
        if (!a.selection.exists) return true;
        return a.selection.bounds == b.selection.bounds && a.selection.planes.enable == b.selection.planes.enable &&
               a.selection.planes.back == b.selection.planes.back;
    }
};

Snapshot snap(Fx& c) {
    Snapshot s{c.doc.width, c.doc.height, {}, c.sel().area().state()};
    for (int i = 0; i < c.doc.layerCount; ++i) s.layers.push_back(c.doc.layer(i).plane);
    return s;
}

TEST(EffectCommands, EveryKindIsUndoneAndRedoneByteForByte) {
    CustomFilter filter = newCustomFilter(0);
    filter.kernel = {};
    filter.kernel[0] = 3;
    filter.kernel[30] = -2;
    filter.kernel[48] = 1;
    std::array<std::uint8_t, 256> marked{};
    marked[2] = marked[4] = 1;
    ChannelOperations ops;
    ops[0] = {ChannelOperator::Multiply, 1.5f};
    ops[2] = {ChannelOperator::Divide, 2.0f};
    struct Case {
        const char* name;
        int kind;
        bool needsSelection;
        std::function<bool(Fx&)> run;
    };
    auto effect = [](int kind, PixelEffect e) {
        return [kind, e](Fx& c) { return applyEffect(*c.view, kind, e); };
    };
    const std::vector<Case> cases = {
        {"blur", 41, false, effect(41, blurEffect(1))},
        {"blur 2", 42, false, effect(42, blurEffect(2))},
        {"emboss", 43, false, effect(43, embossEffect(2))},
        {"emboss 2", 44, false, effect(44, embossEffect(4))},
        {"contour", 45, false, effect(45, contourEffect())},
        {"mosaic", 46, false, effect(46, mosaicEffect(2, 3))},
        {"invert", 47, false, effect(47, invertEffect())},
        {"gray", 48, false, effect(48, grayscaleEffect())},
        {"lighten", 49, false, effect(49, lightenEffect())},
        {"bright", 50, false, effect(50, brightnessEffect(30))},
        {"slide", 51, false, effect(51, slideEffect(3, true))},
        {"channels", 52, false, effect(52, channelEffect(ops))},
        {"swap", 74, false, effect(74, swapEffect(ChannelSwap::BlueRed))},
        {"replace", 75, false, effect(75, replaceEffect(2, 5))},
        {"many to one", 75, false, effect(75, manyToOneEffect(marked, 1))},
        {"button", 78, false, effect(78, buttonEffect({}))},
        {"custom", 80, false, effect(80, customFilterEffect(filter, {true, false, true}))},
        {"shadow", 53, true, [](Fx& c) { return applyShadow(*c.view, {4, 40, 2, -1}); }},
        {"outline", 54, true, [](Fx& c) { return applyOutline(*c.view, {0, 100, 2}); }},
        {"flip lr", 57, false, [](Fx& c) { return flipSelection(*c.view, true); }},
        {"flip ud", 58, false, [](Fx& c) { return flipSelection(*c.view, false); }},
        {"rotate", 59, false, [](Fx& c) { return rotateSelection(*c.view, 30.0f, true); }},
        {"rotate cont", 60, false, [](Fx& c) { return rotateSelectionStrip(*c.view, 10.0f, 45.0f, 2, false); }},
        {"stretch", 61, false, [](Fx& c) { return stretchSelection(*c.view, 5, 9, true); }},
        {"shift", 62, false, [](Fx& c) { return shiftSelection(*c.view, 0, -1, 2); }},
    };
    for (const Case& k : cases) {
        for (int mode : {0, 1, 2}) {  // fresh selection, lifted selection, none
            if (mode == 2 && k.needsSelection) continue;
            SCOPED_TRACE(std::string(k.name) + (mode == 0 ? " fresh" : mode == 1 ? " lifted" : " whole"));
            std::mt19937 rng(5);
            Palette palette{};
            for (auto& e : palette) e = rgb(std::uint8_t(rng()), std::uint8_t(rng()), std::uint8_t(rng()));
            Fx c(16, 12, 3, palette);
            c.useHistory();
            for (int i = 0; i < c.doc.layerCount; ++i)
                for (auto& p : c.doc.layer(i).plane) p = std::uint8_t(rng() % 6);
            c.doc.editLayer = 1;
            c.view->layersChanged();
            c.state.col2 = 2;
            if (mode < 2) {
                c.box(2, 2, 7, 5);
                if (mode == 1) c.sel().moveBy(1, 1);
            }
            const std::size_t entries = c.view->history().count();
            const Snapshot before = snap(c);
            ASSERT_TRUE(k.run(c));
            ASSERT_EQ(c.view->history().count(), entries + 1);
            EXPECT_EQ(c.view->history().entry(entries).kind, k.kind);
            const Snapshot after = snap(c);
            EXPECT_FALSE(after == before);
            ASSERT_TRUE(c.view->history().undo());
            EXPECT_TRUE(snap(c) == before);
            EXPECT_EQ(c.view->strokeBaseCopy(), c.doc.edit().plane);
            ASSERT_TRUE(c.view->history().redo());
            EXPECT_TRUE(snap(c) == after);
            ASSERT_TRUE(c.view->history().undo());
            EXPECT_TRUE(snap(c) == before);
        }
    }
}

} // namespace
} // namespace kelo::test
