// The floating selection: moves by key and mouse, remove, deselect, the
// plane commands, off-image cells, continuous drawing, and every command's
// undo and redo restoring every layer and the selection byte for byte.
#include "SelectionFixture.h"

#include "kelo/editing/history/CBackup.h"
#include "kelo/editing/selection/ViewSelection.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace kelo::test {
namespace {

struct Floating : SelectionCanvas {
    explicit Floating(int w = 10, int h = 6, int layers = 1) : SelectionCanvas(w, h, layers) {}
    void dragSelection(int x0, int y0, int x1, int y1) {
        view->leftButtonDown(x0, y0, kModLeftButton);
        view->mouseMove(x1, y1, kModLeftButton);
        view->leftButtonUp(x1, y1, 0);
    }
};

// Pixel (x, y) of the ramp fixture: a distinct index per pixel.
std::uint8_t ramp(int x, int y) { return std::uint8_t(10 + y * 10 + x); }

TEST(FloatingSelection, ArrowKeyMoveLeavesABackgroundStripAndKeepsThePixels) {
    Floating c;
    c.state.col2 = 200;
    c.fill(ramp);
    c.box(2, 1, 4, 3);
    ASSERT_TRUE(c.sel().moveBy(1, 0));
    for (int y = 1; y <= 3; ++y) {
        EXPECT_EQ(c.at(2, y), 200);
        for (int x = 3; x <= 5; ++x) EXPECT_EQ(c.at(x, y), ramp(x - 1, y));
    }
    EXPECT_EQ(c.at(6, 2), ramp(6, 2));
    EXPECT_EQ(c.reporter.statuses.back(), "座標(3,1)→(5,3)  (3 x 3)");
    EXPECT_EQ(c.recorder.kinds, (std::vector<int>{26, 27}));
    // The base copy follows the layer; drawing is allowed at the new place only.
    EXPECT_EQ(c.view->strokeBaseCopy(), c.doc.edit().plane);
    EXPECT_EQ(c.view->drawEnableMask()[1 * 10 + 2], 0);
    EXPECT_EQ(c.view->drawEnableMask()[1 * 10 + 5], 1);
}

TEST(FloatingSelection, RemoveAfterAMoveRestoresTheCoveredArea) {
    Floating c;
    c.state.col2 = 200;
    c.fill(ramp);
    c.box(2, 1, 4, 3);
    c.dragSelection(3, 2, 6, 2);  // three pixels to the right
    EXPECT_EQ(c.at(5, 1), ramp(2, 1));
    ASSERT_TRUE(c.sel().remove());
    EXPECT_FALSE(c.sel().exists());
    for (int y = 1; y <= 3; ++y) {
        for (int x = 2; x <= 4; ++x) EXPECT_EQ(c.at(x, y), 200) << x << "," << y;
        for (int x = 5; x <= 7; ++x) EXPECT_EQ(c.at(x, y), ramp(x, y));
    }
    EXPECT_EQ(std::count(c.view->drawEnableMask().begin(), c.view->drawEnableMask().end(), 1), 60);
}

TEST(FloatingSelection, MouseMoveShowsTheStatusRepaintsTheUnionAndRecordsOnce) {
    struct Host : CanvasHost {
        std::vector<std::array<int, 4>> painted;
        void invalidateWindow(int x, int y, int w, int h) override { painted.push_back({x, y, w, h}); }
        void setMouseCapture(bool) override {}
        void startTimer(int, int) override {}
        void stopTimer(int) override {}
        void scrollStateChanged() override {}
    } host;
    Floating c(40, 30);
    c.fill(ramp);
    c.box(2, 2, 5, 4);
    c.view->setHost(&host);
    c.view->leftButtonDown(3, 3, kModLeftButton);
    host.painted.clear();
    c.view->mouseMove(5, 4, kModLeftButton);
    ASSERT_FALSE(host.painted.empty());
    // Only the union of the old and the new rectangle: (2,2)-(7,5).
    for (const auto& p : host.painted) {
        EXPECT_GE(p[0], 2);
        EXPECT_GE(p[1], 2);
        EXPECT_LE(p[0] + p[2], 8);
        EXPECT_LE(p[1] + p[3], 6);
    }
    EXPECT_EQ(c.reporter.statuses.back(), "座標(4,3)→(7,5)  (4 x 3)");
    c.view->mouseMove(6, 5, kModLeftButton);
    c.view->leftButtonUp(6, 5, 0);
    EXPECT_EQ(c.recorder.kinds, (std::vector<int>{26, 27}));
    EXPECT_EQ(c.sel().area().bounds(), (CanvasRect{5, 4, 8, 6}));
    EXPECT_EQ(c.at(5, 4), ramp(2, 2));
    c.view->setHost(nullptr);
}

TEST(FloatingSelection, MouseMoveSnapsToTheEditUnit) {
    for (int type : {0, 1}) {
        Floating c(40, 30);
        c.box(1, 1, 3, 3);
        c.options.enable_edit_unit = true;
        c.options.eux = c.options.euy = 4;
        c.options.edit_unit_type = std::uint8_t(type);
        c.dragSelection(2, 2, 7, 2);  // 5 pixels of travel
        // relative: one unit (left 5); absolute: left snapped onto the grid (4)
        EXPECT_EQ(c.sel().area().bounds().left, type == 0 ? 5 : 4) << type;
    }
}

TEST(FloatingSelection, DeselectWithColourKeyLetsTheLayerShowThroughBackgroundPixels) {
    Floating c;
    c.state.col2 = 0;
    c.fill([](int x, int y) { return std::uint8_t(x < 3 && y < 3 ? (x == 1 ? 0 : 9) : 50); });
    c.box(0, 0, 2, 2);
    c.dragSelection(0, 0, 5, 0);  // the column x = 1 of the selection is background colour
    c.options.enable_colorkey2 = true;
    ASSERT_TRUE(c.sel().deselect());
    EXPECT_EQ(c.at(5, 1), 9);
    EXPECT_EQ(c.at(6, 1), 50);  // shows through
    EXPECT_EQ(c.at(7, 1), 9);
    EXPECT_FALSE(c.sel().exists());
}

TEST(FloatingSelection, ShrinkingATwoPixelSelectionReleasesIt) {
    Floating c;
    c.box(2, 2, 3, 5);
    ASSERT_TRUE(c.sel().exists());
    c.sel().shrink();
    EXPECT_FALSE(c.sel().exists());
    EXPECT_FALSE(c.view->selectionBounds());
}

TEST(FloatingSelection, GrowOutlineAndShrinkWorkOnTheEnablePlane) {
    Floating c(12, 10);
    c.box(3, 3, 5, 5);
    c.sel().grow();
    EXPECT_EQ(c.sel().area().bounds(), (CanvasRect{2, 2, 6, 6}));
    int n = 0;
    for (std::uint8_t v : c.sel().area().enable()) n += v;
    EXPECT_EQ(n, 25 - 4);  // a 3 × 3 square grown by its 4-neighbours
    c.sel().shrink();  // back to the square
    EXPECT_EQ(c.sel().area().bounds(), (CanvasRect{3, 3, 5, 5}));
    n = 0;
    for (std::uint8_t v : c.sel().area().enable()) n += v;
    EXPECT_EQ(n, 9);
    c.sel().outline();
    n = 0;
    for (std::uint8_t v : c.sel().area().enable()) n += v;
    EXPECT_EQ(n, 8);  // only the centre cell has four selected neighbours
}

TEST(FloatingSelection, OffImageCellsAreKeptSkippedAndDroppedByInvert) {
    Floating c(8, 6);
    c.options.sel_clip = false;
    c.state.col2 = 99;
    c.fill(ramp);
    c.box(5, 3, 9, 7);  // 3 × 3 of its 5 × 5 cells lie inside
    ASSERT_TRUE(c.sel().moveBy(-1, 0));
    EXPECT_EQ(c.sel().area().bounds(), (CanvasRect{4, 3, 8, 7}));
    EXPECT_EQ(c.at(4, 3), ramp(5, 3));
    EXPECT_EQ(c.at(7, 3), 99);  // its cell came from outside the image: background colour
    c.sel().invert();
    EXPECT_EQ(c.sel().area().bounds(), (CanvasRect{0, 0, 7, 5}));
    EXPECT_FALSE(c.sel().area().selects(4, 3));
    EXPECT_TRUE(c.sel().area().selects(3, 3));
}

TEST(FloatingSelection, DeleteMaskSwapAndDrawChangeThePlanes) {
    Floating c;
    c.state.col2 = 3;
    c.fill(ramp);
    c.box(1, 1, 2, 2);
    c.sel().deleteSelected();
    EXPECT_EQ(c.at(1, 1), 3);
    EXPECT_TRUE(c.sel().exists());

    Floating m;
    m.state.col2 = 0;
    m.fill([](int x, int) { return std::uint8_t(x == 0 ? 0 : 100); });
    m.sel().mask();  // without a selection: the whole image, then released
    EXPECT_FALSE(m.sel().exists());
    EXPECT_EQ(m.at(0, 0), 255);  // grey ramp: white
    EXPECT_EQ(m.at(1, 0), 0);

    Floating s;
    s.state.col2 = 7;
    s.fill(ramp);
    s.box(1, 1, 2, 2);
    s.sel().moveBy(1, 0);
    s.sel().backgroundSwap();  // the covered pixels come to the front
    EXPECT_EQ(s.at(2, 1), 7);
    EXPECT_EQ(s.at(3, 1), ramp(3, 1));
    s.sel().backgroundSwap();
    EXPECT_EQ(s.at(3, 1), ramp(2, 1));

    Floating d;
    d.fill(ramp);
    d.box(1, 1, 2, 2);
    d.sel().moveBy(3, 0);
    d.sel().draw();  // a copy stays where the selection moves away
    d.sel().moveBy(0, 2);
    EXPECT_EQ(d.at(4, 1), ramp(1, 1));
    EXPECT_EQ(d.at(4, 3), ramp(1, 1));
}

TEST(FloatingSelection, SelectAllCommandsAndTheirRefusals) {
    Floating c;
    c.state.col2 = 4;
    c.fill([](int x, int y) { return std::uint8_t(x >= 2 && x <= 3 && y == 1 ? 4 : 1); });
    EXPECT_TRUE(c.sel().selectAll());
    EXPECT_EQ(c.sel().area().bounds(), (CanvasRect{0, 0, 9, 5}));
    EXPECT_TRUE(c.sel().selectBackground(false));
    EXPECT_EQ(c.sel().area().bounds(), (CanvasRect{2, 1, 3, 1}));
    EXPECT_TRUE(c.sel().selectBackground(true));
    EXPECT_EQ(c.sel().area().bounds(), (CanvasRect{0, 0, 9, 5}));
    EXPECT_FALSE(c.sel().area().selects(2, 1));
    EXPECT_EQ(c.recorder.kinds, (std::vector<int>{31, 77, 76}));
    c.sel().deselect();
    c.state.setTool(ID_SELECT_LINE);
    c.view->leftButtonDown(5, 5, kModLeftButton);
    c.view->leftButtonUp(5, 5, 0);
    EXPECT_FALSE(c.sel().selectAll());  // a polygon is being placed
}

TEST(FloatingSelection, AddingBeyond4000IsRefused) {
    Floating c(4000, 2);
    c.options.sel_clip = false;
    c.box(0, 0, 1, 1);
    c.options.sel_set_type = 1;
    c.box(3998, 0, 4005, 1);
    EXPECT_EQ(c.reporter.lastMessage(), "選択範囲のサイズが大き過ぎです");
    EXPECT_EQ(c.sel().area().bounds(), (CanvasRect{0, 0, 1, 1}));
}

TEST(FloatingSelection, ContinuousDrawingStampsAndTheRightButtonEndsIt) {
    Floating c(20, 10);
    c.fill([](int x, int y) { return std::uint8_t(x < 2 && y < 2 ? 9 : 1); });
    c.state.tool = ID_SELECT_BOX;
    c.box(0, 0, 1, 1);
    ASSERT_TRUE(c.sel().beginContinuousDraw());
    EXPECT_EQ(c.state.tool, kToolContinuousDraw);
    EXPECT_FALSE(c.sel().exists());
    EXPECT_TRUE(c.view->refusesUndo());
    c.view->mouseMove(10, 5, 0);  // the stamp's centre (1, 1) under the pointer
    c.view->leftButtonDown(10, 5, kModLeftButton);
    c.view->leftButtonUp(10, 5, 0);
    c.view->mouseMove(15, 5, 0);
    c.view->rightButtonDown(15, 5, kModRightButton);
    EXPECT_EQ(c.state.tool, ID_SELECT_BOX);
    EXPECT_EQ(c.at(9, 4), 9);
    EXPECT_EQ(c.at(10, 5), 9);
    EXPECT_EQ(c.at(14, 4), 1);  // the last preview went away
    EXPECT_EQ(c.recorder.kinds, (std::vector<int>{26, 28, 56}));
}

// ---- undo and redo, byte for byte ----

struct Snapshot {
    std::vector<Plane> layers;
    SelectionState selection;
    friend bool operator==(const Snapshot& a, const Snapshot& b) {
        if (a.layers != b.layers || a.selection.exists != b.selection.exists) return false;
        if (!a.selection.exists) return true;
        return a.selection.bounds == b.selection.bounds && a.selection.planes.enable == b.selection.planes.enable &&
               a.selection.planes.back == b.selection.planes.back;
    }
};

Snapshot snap(Floating& c) {
    Snapshot s;
    for (int i = 0; i < c.doc.layerCount; ++i) s.layers.push_back(c.doc.layer(i).plane);
    s.selection = c.sel().area().state();
    return s;
}

TEST(FloatingSelection, EveryCommandIsUndoneAndRedoneByteForByte) {
    struct Case {
        const char* name;
        int kind;
        std::function<void(Floating&)> run;
    };
    const std::vector<Case> cases = {
        {"new", 26, [](Floating& c) { c.box(1, 1, 6, 4); }},
        {"move by key", 27, [](Floating& c) { c.sel().moveBy(0, 1); }},
        {"move by mouse", 27, [](Floating& c) { c.dragSelection(4, 3, 8, 5); }},
        {"deselect", 28, [](Floating& c) { c.sel().deselect(); }},
        {"remove", 29, [](Floating& c) { c.sel().remove(); }},
        {"select all", 31, [](Floating& c) { c.sel().selectAll(); }},
        {"invert", 32, [](Floating& c) { c.sel().invert(); }},
        {"outline", 33, [](Floating& c) { c.sel().outline(); }},
        {"grow", 34, [](Floating& c) { c.sel().grow(); }},
        {"shrink", 35, [](Floating& c) { c.sel().shrink(); }},
        {"add", 36,
         [](Floating& c) {
             c.options.sel_set_type = 1;
             c.box(10, 6, 13, 9);
         }},
        {"subtract", 37,
         [](Floating& c) {
             c.options.sel_set_type = 2;
             c.box(2, 2, 3, 9);
         }},
        {"delete", 39, [](Floating& c) { c.sel().deleteSelected(); }},
        {"mask", 40, [](Floating& c) { c.sel().mask(); }},
        {"draw", 55, [](Floating& c) { c.sel().draw(); }},
        {"swap", 73, [](Floating& c) { c.sel().backgroundSwap(); }},
        {"paste", 63,
         [](Floating& c) {
             SelectionState pasted;
             pasted.exists = true;
             pasted.bounds = {9, 7, 12, 9};
             pasted.planes.enable.assign(12, 1);
             pasted.planes.enable[5] = 0;
             pasted.planes.front.assign(12, 4);
             pasted.planes.back.assign(12, c.state.col2);
             c.sel().setSelection(63, pasted, true);
         }},
        {"all but background", 76, [](Floating& c) { c.sel().selectBackground(true); }},
        {"background", 77, [](Floating& c) { c.sel().selectBackground(false); }},
    };
    for (const Case& k : cases) {
        for (bool fresh : {true, false}) {
            SCOPED_TRACE(std::string(k.name) + (fresh ? " fresh" : " lifted"));
            Floating c(16, 12, 3);
            c.useHistory();
            std::mt19937 rng(11);
            for (int i = 0; i < c.doc.layerCount; ++i)
                for (auto& p : c.doc.layer(i).plane) p = std::uint8_t(rng() % 6);
            c.doc.editLayer = 1;
            c.view->layersChanged();
            c.state.col2 = 2;
            c.state.opacity = 60;
            if (k.kind != 26) {
                c.box(2, 2, 7, 5);
                if (!fresh) c.sel().moveBy(1, 1);  // pixels lifted, back plane real
            }
            const std::size_t entries = c.view->history().count();
            const Snapshot before = snap(c);
            k.run(c);
            ASSERT_EQ(c.view->history().count(), entries + 1);
            EXPECT_EQ(c.view->history().entry(entries).kind, k.kind);
            const Snapshot after = snap(c);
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

TEST(FloatingSelection, TextKindsAreUndoneByteForByte) {
    struct Font : TextRenderer {
        TextExtent measure(const TextStyle&, const std::string& l) override { return {int(l.size()) * 2, 3}; }
        void draw(const TextStyle&, const std::string& l, int x, int y, std::uint8_t* p, int w, int) override {
            for (std::size_t i = 0; i < l.size(); ++i) p[std::size_t(y + 1) * w + x + int(i) * 2] = 1;
        }
    } font;
    for (int mode : {0, 1}) {
        Floating c(100, 20, 2);
        c.useHistory();
        std::mt19937 rng(5);
        for (auto& p : c.doc.edit().plane) p = std::uint8_t(rng() % 4);
        c.view->layersChanged();
        c.box(40, 8, 60, 12);
        c.sel().moveBy(1, 0);
        c.sel().textRenderer = &font;
        c.sel().askText = [](TextStyle& s) {
            s.lines = {"abc"};
            s.fill = 3;
            return true;
        };
        c.options.sel_set_type = std::uint8_t(mode);
        const Snapshot before = snap(c);
        c.state.tool = ID_STRING;
        c.view->leftButtonDown(20, 10, kModLeftButton);
        c.view->leftButtonUp(20, 10, 0);
        EXPECT_EQ(c.view->history().entry(c.view->history().count() - 1).kind, mode == 0 ? 64 : 65);
        const Snapshot after = snap(c);
        ASSERT_TRUE(c.view->history().undo());
        EXPECT_TRUE(snap(c) == before) << mode;
        ASSERT_TRUE(c.view->history().redo());
        EXPECT_TRUE(snap(c) == after) << mode;
    }
}

TEST(FloatingSelection, EachLayerKeepsItsOwnSelectionUnlessShared) {
    Floating c(10, 6, 2);
    c.box(1, 1, 3, 3);
    c.view->setEditLayer(1);
    EXPECT_FALSE(c.sel().exists());
    c.box(5, 2, 6, 4);
    c.view->setEditLayer(0);
    EXPECT_EQ(c.sel().area().bounds(), (CanvasRect{1, 1, 3, 3}));
    c.options.m_bSelectedAreaShare = true;
    c.view->setEditLayer(1);
    EXPECT_EQ(c.sel().area().bounds(), (CanvasRect{1, 1, 3, 3}));
}

// A layer that goes away while it holds the selection (a new layer undone)
// leaves nothing behind: a later layer that gets the same address (here the
// very same record, put back as a new layer) has no selection of its own.
TEST(FloatingSelection, ALayerThatIsGoneLeavesNoSelectionForALaterLayer) {
    Floating c(10, 6, 2);
    c.view->setEditLayer(1);
    c.box(5, 2, 6, 4);
    ASSERT_TRUE(c.sel().exists());
    std::unique_ptr<LayerRecord> gone = c.doc.removeLayer(1);
    c.doc.editLayer = 0;
    c.view->layersChanged();
    EXPECT_FALSE(c.sel().exists());  // layer 0 had none
    c.doc.insertLayer(1, std::move(gone));
    c.view->layersChanged();
    c.view->setEditLayer(1);
    EXPECT_FALSE(c.sel().exists());
}

} // namespace
} // namespace kelo::test
