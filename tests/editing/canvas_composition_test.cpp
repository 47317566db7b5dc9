// The Up and Down planes are composed when shown (and in idle time) rather
// than whole at every layer change: whatever is read of them, the display
// buffer, a colour pick from the visible layers or the whole planes, must equal
// the plain composition of the taking-part layers, written here from the rules.
#include "CanvasFixture.h"

#include <gtest/gtest.h>

#include <random>

using namespace kelo;
using namespace kelo::test;

namespace {

struct FakeHost : CanvasHost {
    std::vector<int> started, stopped;
    void invalidateWindow(int, int, int, int) override {}
    void setMouseCapture(bool) override {}
    void startTimer(int id, int) override { started.push_back(id); }
    void stopTimer(int id) override { stopped.push_back(id); }
    void scrollStateChanged() override {}
};

// Fill with the transparent index, then overlay the taking-part visible layers
// from the highest index to the lowest.
Plane composed(const CKelodrawDoc& doc, bool up, int showType) {
    const int e = doc.editLayer, n = doc.layerCount;
    const std::uint8_t t = doc.transparentIndex;
    Plane out(doc.planeSize(), t);
    auto takesPart = [&](int i) {
        if (!doc.layer(i).visible) return false;
        if (up ? i >= e : i <= e) return false;
        switch (showType) {
        case kShowAll: return true;
        case kShowEditAndAbove: return up && i == e - 1;
        case kShowEditAndBelow: return !up && i == e + 1;
        case kShowEditAndAllAbove: return up;
        case kShowEditAndAllBelow: return !up;
        default: return false;
        }
    };
    for (int i = n - 1; i >= 0; --i)
        if (takesPart(i))
            for (std::size_t p = 0; p < out.size(); ++p)
                if (doc.layer(i).plane[p] != t) out[p] = doc.layer(i).plane[p];
    return out;
}

// What a repaint shows, pixel by pixel.
Plane shownPlane(const CKelodrawDoc& doc, int showType) {
    const LayerRecord& edit = doc.layer(doc.editLayer);
    if (doc.layerCount <= 1 || showType == kShowEditOnly) return edit.plane;
    const Plane up = composed(doc, true, showType), down = composed(doc, false, showType);
    const std::uint8_t t = doc.transparentIndex;
    Plane out(doc.planeSize());
    for (std::size_t p = 0; p < out.size(); ++p) {
        std::uint8_t v = down[p];
        if (edit.visible && edit.plane[p] != t) v = edit.plane[p];
        if (up[p] != t) v = up[p];
        out[p] = v;
    }
    return out;
}

// An image wider and taller than one composition tile, with layers of
// scattered pixels (about a third not transparent) and some hidden layers.
struct Scene {
    Canvas c;
    std::mt19937 rng{5};
    explicit Scene(int layers) : c(600, 40, layers) {
        c.doc.transparentIndex = 7;
        for (int i = 0; i < layers; ++i) {
            for (auto& v : c.doc.layer(i).plane) v = rng() % 3 == 0 ? std::uint8_t(rng() % 16) : 7;
            c.doc.layer(i).visible = i % 4 != 3;
        }
        c.view->setClientSize(40, 20);  // a small window: most of the image is not shown
        c.view->layersChanged();
    }
};

} // namespace

TEST(Composition, EveryReadSeesTheExactPlanesBeforeTheRestIsComposed) {
    for (int mode = kShowAll; mode <= kShowEditAndAllBelow; ++mode)
        for (int edit : {0, 2, 5}) {
            Scene s(6);
            CKelodrawView& v = *s.c.view;
            v.setEditLayer(edit);
            v.setLayerShowType(mode);
            ASSERT_TRUE(v.composing());
            const Plane expected = shownPlane(s.c.doc, mode);
            // Picks from the visible layers anywhere in the image, then repaints
            // of rectangles outside the window.
            s.c.options.m_bRCGetFromVL = true;
            s.c.state.tool = ID_NORMAL_PEN;
            for (int k = 0; k < 30; ++k) {
                const int x = int(s.rng() % 600), y = int(s.rng() % 40);
                v.setScroll(std::max(0, x - 5), std::max(0, y - 5));
                v.rightButtonDown((x - v.scrollX()), (y - v.scrollY()), 0);
                ASSERT_EQ(s.c.state.col1, expected[std::size_t(y) * 600 + x])
                    << "mode " << mode << " edit " << edit << " at " << x << "," << y;
            }
            v.repaint(300, 25, 280, 12);
            for (int y = 25; y < 37; ++y)
                for (int x = 300; x < 580; ++x)
                    ASSERT_EQ(v.displayBuffer()[std::size_t(y) * 600 + x], expected[std::size_t(y) * 600 + x]);
            if (mode == kShowEditOnly) continue;
            EXPECT_EQ(v.upPlane(), composed(s.c.doc, true, mode)) << "mode " << mode << " edit " << edit;
            EXPECT_EQ(v.downPlane(), composed(s.c.doc, false, mode)) << "mode " << mode << " edit " << edit;
            EXPECT_FALSE(v.composing());
        }
}

TEST(Composition, TheIdleTimerFinishesItAndEachChangeStartsAgain) {
    Scene s(5);
    FakeHost host;
    CKelodrawView& v = *s.c.view;
    v.setHost(&host);  // the composition started before the window came: the timer starts now
    EXPECT_EQ(host.started, std::vector<int>{kComposeTimer});
    int ticks = 0;
    while (v.composing() && ticks < 1000) {
        v.timer(kComposeTimer);
        ++ticks;
    }
    EXPECT_FALSE(v.composing());
    EXPECT_EQ(host.stopped, std::vector<int>{kComposeTimer});

    // A stroke on another layer, then the layers change: the planes follow the
    // layers as they are at the change, wherever they are read first.
    v.setEditLayer(1);
    s.c.state.tool = ID_NORMAL_PEN;
    s.c.pen(3);
    s.c.state.col1 = 12;
    v.leftButtonDown(10, 10, kModLeftButton);
    v.mouseMove(30, 15, kModLeftButton);
    v.leftButtonUp(30, 15, 0);
    v.setEditLayer(3);
    EXPECT_EQ(host.started.back(), kComposeTimer);
    EXPECT_TRUE(v.composing());
    s.c.doc.layer(4).visible = 0;
    v.layersChanged();
    EXPECT_EQ(v.upPlane(), composed(s.c.doc, true, kShowAll));
    EXPECT_EQ(v.downPlane(), composed(s.c.doc, false, kShowAll));
    v.setHost(nullptr);
}

TEST(Composition, ASingleLayerOrAHiddenEditLayerStillShowsExactly) {
    Canvas one(300, 20, 1);
    EXPECT_FALSE(one.view->composing());
    one.doc.edit().plane[5] = 9;
    one.view->repaintAll();
    EXPECT_EQ(one.view->displayBuffer()[5], 9);

    Scene s(3);
    s.c.view->setEditLayer(1);
    s.c.doc.edit().visible = 0;
    s.c.view->layersChanged();
    s.c.view->repaint(0, 0, 600, 40);
    EXPECT_EQ(s.c.view->displayBuffer(), shownPlane(s.c.doc, kShowAll));
}

TEST(Composition, ShownRowsSampleTheExactPictureAnywhereComposedOrNot) {
    // Sparse samples (a reduced picture) come from composed tiles and from
    // the layers alike; they compose nothing, a dense read composes its tiles.
    for (int mode : {kShowAll, kShowEditOnly, kShowEditAndAbove, kShowEditAndAllBelow})
        for (bool hiddenEdit : {false, true}) {
            Scene s(6);
            CKelodrawView& v = *s.c.view;
            v.setEditLayer(2);
            s.c.doc.edit().visible = !hiddenEdit;
            v.layersChanged();
            v.setLayerShowType(mode);
            v.repaint(200, 0, 300, 30);  // some tiles composed, most not
            const Plane expected = shownPlane(s.c.doc, mode);
            for (int step : {32, 8, 3, 1}) {
                for (int y : {0, 17, 39})
                    for (int x : {0, 5, 250, 599}) {
                        const int count = (599 - x) / step + 1;
                        std::vector<std::uint8_t> row(std::size_t(count) + 1, 0xEE);
                        v.shownRow(y, x, step, count, row.data());
                        for (int i = 0; i < count; ++i)
                            ASSERT_EQ(row[std::size_t(i)], expected[std::size_t(y) * 600 + x + i * step])
                                << "mode " << mode << " step " << step << " at " << x + i * step << "," << y;
                        ASSERT_EQ(row[std::size_t(count)], 0xEE);  // nothing past the count
                    }
                // Every tile row was read: only the dense read composed them all.
                if (mode != kShowEditOnly) {
                    EXPECT_EQ(v.composing(), step != 1) << "mode " << mode << " step " << step;
                }
            }
        }
}

TEST(Composition, ThePictureChangeReportsTheRepaintedRectangleOrTheWholeImage) {
    Scene s(3);
    CKelodrawView& v = *s.c.view;
    std::vector<CanvasRect> changes;
    v.onPictureChanged = [&](const CanvasRect& r) { changes.push_back(r); };
    v.repaint(10, 5, 4, 3);
    v.setScroll(100, 10);  // only the window moves
    v.setZoomIndex(2);
    const CanvasRect whole{0, 0, 599, 39};
    v.setLayerShowType(kShowEditOnly);
    v.setEditLayer(1);
    v.paletteChanged();
    s.c.state.tool = ID_NORMAL_PEN;
    s.c.pen(1);
    v.leftButtonDown(0, 0, kModLeftButton);
    v.leftButtonUp(0, 0, 0);
    ASSERT_GE(changes.size(), 5u);
    EXPECT_EQ(changes[0], (CanvasRect{10, 5, 13, 7}));
    EXPECT_EQ(changes[1], whole);
    EXPECT_EQ(changes[2], whole);
    EXPECT_EQ(changes[3], whole);
    // The stamp under the pointer: the canvas now shows pixel (100, 10) at the top-left.
    EXPECT_TRUE(changes.back().contains(100, 10));
    EXPECT_LE(changes.back().width(), 2);
}
