// Every layer command and the canvas size change, done, undone and redone on
// the canvas view, leaves the document exactly as it should be: the saved
// ".kel" bytes and the fields the file does not keep (edit layer, selection
// masks) are compared.
#include "history_fixture.h"

#include "kelo/document/NativeFile.h"
#include "kelo/editing/DrawingState.h"
#include "kelo/editing/LayerCommands.h"
#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/editing/history/CBackup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>

using namespace kelo;
using kelo::test::serialise;

namespace {

// Equal documents, or where they first differ (the strings are long).
::testing::AssertionResult same(const std::string& a, const std::string& b) {
    if (a == b) return ::testing::AssertionSuccess();
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return ::testing::AssertionFailure() << "sizes " << a.size() << " / " << b.size() << ", first difference at " << i;
}

struct Step {
    const char* name;
    int edit;  // edit layer before the step
    std::function<bool(struct LayerHistoryTest&)> run;
    int kind;  // the entry it records
};

struct LayerHistoryTest : ::testing::Test {
    Options options;
    DrawingState state{options};
    RecordingReporter reporter;
    CKelodrawDoc doc;
    std::unique_ptr<CKelodrawView> view;
    std::unique_ptr<CBackup> history;
    std::unique_ptr<LayerCommandContext> ctx;
    std::string kelPath;

    void SetUp() override {
        setAllocationReporter(&reporter);
        Palette palette{};
        for (int i = 0; i < 256; ++i) palette[i] = rgb(std::uint8_t(i), std::uint8_t(i * 3), std::uint8_t(255 - i));
        ASSERT_TRUE(doc.initialise(10, 6, palette, 0));
        doc.insertLayer(1, doc.CreateLayer());
        doc.insertLayer(2, doc.CreateLayer());
        std::mt19937 rng(5);
        for (int i = 0; i < 3; ++i)
            for (auto& b : doc.layer(i).plane) b = std::uint8_t(rng() % 5);
        doc.layer(0).setNameText("top");
        doc.layer(1).setNameText("middle");
        doc.layer(2).setNameText("bottom");
        doc.layer(1).visible = 0;
        doc.layer(2).selectionMask.assign(doc.planeSize(), 0);
        doc.layer(2).selectionMask[7] = 1;
        doc.transparentIndex = 3;
        doc.editLayer = 1;
        state.col2 = 4;
        view = std::make_unique<CKelodrawView>(doc, state, reporter);
        view->setClientSize(10, 6);
        ASSERT_TRUE(view->initialise());
        history = std::make_unique<CBackup>(*view);
        view->setUndoRecorder(history.get());
        ctx = std::make_unique<LayerCommandContext>(LayerCommandContext{doc, *history, reporter});
        kelPath = "/tmp/history_layers_test_" + std::to_string(getpid()) + ".kel";
    }
    void TearDown() override {
        std::remove(kelPath.c_str());
        setAllocationReporter(nullptr);
    }

    // The saved file's bytes plus every field it leaves out.
    std::string snapshot(bool withEditLayer = true) {
        EXPECT_TRUE(writeNativeFile(doc, kelPath, true, reporter));
        std::ifstream in(kelPath, std::ios::binary);
        std::string kel((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(view->strokeBaseCopy(), doc.edit().plane);  // the view has caught up
        const std::uint16_t edit = doc.editLayer;
        if (!withEditLayer) doc.editLayer = 0;
        std::string all = kel + "|" + serialise(doc);
        doc.editLayer = edit;
        return all;
    }
    bool layerCommand(const std::function<bool(LayerCommandContext&)>& command) {
        const bool changed = command(*ctx);
        if (changed) view->layersChanged();  // as the layer window does after a command
        return changed;
    }
    // Moving the edit layer (as the layer window's drag will): entry first,
    // and the moved layer stays the edit layer.
    bool moveEditLayer(int to) {
        to = std::min(to, doc.layerCount - 1);
        if (to == doc.editLayer) return false;
        history->record(84, to);
        auto layer = doc.removeLayer(doc.editLayer);
        doc.insertLayer(to, std::move(layer));
        doc.editLayer = std::uint16_t(to);
        view->layersChanged();
        return true;
    }
};

const Step kSteps[] = {
    {"new layer", 1, [](LayerHistoryTest& t) { return t.layerCommand(newLayer); }, 66},
    {"new layer sharing the selection", 2,
     [](LayerHistoryTest& t) {
         t.ctx->selectedAreaShare = true;
         return t.layerCommand(newLayer);
     },
     66},
    {"delete the middle layer", 1, [](LayerHistoryTest& t) { return t.layerCommand(deleteLayer); }, 67},
    {"delete the bottom layer", 2, [](LayerHistoryTest& t) { return t.layerCommand(deleteLayer); }, 67},
    {"swap with the layer above", 1,
     [](LayerHistoryTest& t) { return t.layerCommand([](LayerCommandContext& c) { return swapLayer(c, -1); }); }, 68},
    {"swap with the layer below", 1,
     [](LayerHistoryTest& t) { return t.layerCommand([](LayerCommandContext& c) { return swapLayer(c, +1); }); }, 69},
    {"merge keeping the edit layer's name", 0, [](LayerHistoryTest& t) { return t.layerCommand(mergeDown); }, 70},
    {"merge keeping the lower layer's name", 1,
     [](LayerHistoryTest& t) {
         t.ctx->overlapName = kKeepLowerLayerName;
         return t.layerCommand(mergeDown);
     },
     70},
    {"properties", 1,
     [](LayerHistoryTest& t) {
         return t.layerCommand([](LayerCommandContext& c) {
             return applyProperties(c, LayerProperties{"renamed", true, 9}) || true;
         });
     },
     71},
    {"move the top layer to the bottom", 0, [](LayerHistoryTest& t) { return t.moveEditLayer(2); }, 84},
    {"move the bottom layer to the top", 2, [](LayerHistoryTest& t) { return t.moveEditLayer(0); }, 84},
    {"canvas larger", 1, [](LayerHistoryTest& t) { return t.view->changeCanvasSize(14, 9); }, 72},
    {"canvas smaller", 1, [](LayerHistoryTest& t) { return t.view->changeCanvasSize(5, 4); }, 72},
};

TEST_F(LayerHistoryTest, EachCommandIsUndoneAndRedoneToTheExactDocument) {
    const std::string initial = snapshot();
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.name);
        history->clear();
        doc.editLayer = std::uint16_t(step.edit);
        view->layersChanged();
        ctx = std::make_unique<LayerCommandContext>(LayerCommandContext{doc, *history, reporter});
        const std::string before = snapshot();
        ASSERT_TRUE(step.run(*this));
        ASSERT_EQ(history->count(), 1u);
        EXPECT_EQ(history->entry(0).kind, step.kind);
        const std::string after = snapshot();
        ASSERT_FALSE(same(after, before));
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(history->undo());
            EXPECT_TRUE(same(snapshot(), before));
            ASSERT_TRUE(history->redo());
            EXPECT_TRUE(same(snapshot(), after));
        }
        // Back to the common start for the next step.
        ASSERT_TRUE(history->undo());
        ASSERT_TRUE(same(snapshot(), before));
        doc.editLayer = 1;
        view->layersChanged();
        ASSERT_TRUE(same(snapshot(), initial));
    }
}

TEST_F(LayerHistoryTest, AChainOfCommandsAndStrokesUndoesToTheStartAndRedoesToTheEnd) {
    // Between the entries another layer is chosen for editing, which makes no
    // entry: every entry must still reach the layers it was made for.
    options.pen_width = 1;
    state.SetPenData();
    state.fillSprayTable(1);
    state.tool = ID_NORMAL_PEN;
    std::vector<std::string> states{snapshot(false)};
    int strokes = 0;
    for (const Step& step : kSteps) {
        if (step.edit >= doc.layerCount) continue;
        doc.editLayer = std::uint16_t(step.edit);
        view->layersChanged();
        if (!step.run(*this)) continue;
        states.push_back(snapshot(false));
        // A pen click on another layer than the one the command left for editing.
        doc.editLayer = std::uint16_t((doc.editLayer + 1) % doc.layerCount);
        view->layersChanged();
        state.col1 = std::uint8_t(100 + strokes);
        const int x = strokes % doc.width, y = strokes % doc.height;
        view->leftButtonDown(x, y, kModLeftButton);
        view->leftButtonUp(x, y, 0);
        ++strokes;
        states.push_back(snapshot(false));
    }
    const std::size_t n = history->count();
    ASSERT_EQ(n + 1, states.size());
    ASSERT_GE(n, 20u);
    for (std::size_t i = n; i > 0; --i) {
        ASSERT_TRUE(history->undo()) << i;
        ASSERT_TRUE(same(snapshot(false), states[i - 1])) << "undo to " << i - 1 << ", kind " << history->redoKind();
    }
    for (std::size_t i = 1; i <= n; ++i) {
        ASSERT_TRUE(history->redo()) << i;
        ASSERT_TRUE(same(snapshot(false), states[i])) << "redo to " << i << ", kind " << history->undoKind();
    }
}

TEST_F(LayerHistoryTest, AFullCanvasRecordIsKeptCompressed) {
    const std::string before = snapshot();
    ASSERT_TRUE(view->changeCanvasSize(400, 300));
    ASSERT_TRUE(history->undo());
    // Undone, the entry holds three 400 × 300 layers that are mostly col2.
    EXPECT_LT(history->entry(0).recordSize(), 3u * 400 * 300 / 20);
    EXPECT_TRUE(same(snapshot(), before));
}

TEST_F(LayerHistoryTest, ARecordThatNoLongerFitsTheDocumentChangesNothing) {
    // A merge entry whose layers were taken away behind the history's back.
    doc.editLayer = 0;
    view->layersChanged();
    ASSERT_TRUE(layerCommand(mergeDown));
    ASSERT_TRUE(history->undo());
    doc.removeLayer(2);
    doc.removeLayer(1);
    view->layersChanged();
    const std::string odd = snapshot();
    EXPECT_FALSE(history->redo());
    EXPECT_TRUE(same(snapshot(), odd));
    EXPECT_EQ(history->appliedCount(), 0u);
}

} // namespace

namespace {

// The last line of the last out-of-memory message: the place that failed.
std::string failedPlace(const RecordingReporter& r) {
    for (auto it = r.messages.rbegin(); it != r.messages.rend(); ++it)
        if (it->caption == "out of memory") return it->text.substr(it->text.rfind('\n') + 1);
    return "(no out-of-memory message)";
}

struct MemoryCase {
    const char* name;
    int edit;
    std::function<bool(LayerHistoryTest&)> run;
    std::size_t limit;  // requests above this fail (the 10 × 6 layers are 60 bytes)
    const char* place;
};

} // namespace

TEST_F(LayerHistoryTest, ARecordThatCannotBeHadNamesItsPlaceAndKeepsTheHistoryUsable) {
    const MemoryCase cases[] = {
        {"delete", 1, [](LayerHistoryTest& t) { return t.layerCommand(deleteLayer); }, 30,
         "void CBackup::ViewBackupLayerDelete"},
        {"properties", 1,
         [](LayerHistoryTest& t) {
             return t.layerCommand([](LayerCommandContext& c) {
                 return applyProperties(c, LayerProperties{"renamed", true, 9}) || true;
             });
         },
         50, "layer sel"},
        {"canvas smaller", 1, [](LayerHistoryTest& t) { return t.view->changeCanvasSize(5, 4); }, 30,
         "void CBackup::ViewBackupResize"},
    };
    // (A merge makes its merged plane before it records, so its record's
    // place cannot be reached with a size limit.)
    for (const MemoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        history->clear();
        doc.editLayer = std::uint16_t(c.edit);
        view->layersChanged();
        reporter.messages.clear();
        setAllocationLimit(c.limit);
        c.run(*this);
        setAllocationLimit(0);
        clearOutOfMemoryFlag();
        EXPECT_EQ(failedPlace(reporter), c.place);
        // The entry stays, without a record; applying it changes nothing.
        ASSERT_EQ(history->count(), 1u);
        EXPECT_FALSE(history->entry(0).hasRecord);
        const std::string after = snapshot();
        ASSERT_TRUE(history->undo());
        EXPECT_TRUE(same(snapshot(), after));
        ASSERT_TRUE(history->redo());
        // Put the document back for the next case.
        SetUp();
    }
}

TEST_F(LayerHistoryTest, AnUndoThatCannotBeHadNamesItsPlaceAndChangesNothing) {
    const MemoryCase cases[] = {
        {"new layer", 1, [](LayerHistoryTest& t) { return t.layerCommand(newLayer); }, 30,
         "void CBackup::ViewUndoLayerNew"},
        {"merge", 0, [](LayerHistoryTest& t) { return t.layerCommand(mergeDown); }, 30,
         "void CBackup::ViewUndoLayerOverlap"},
        {"properties", 1,
         [](LayerHistoryTest& t) {
             return t.layerCommand([](LayerCommandContext& c) {
                 return applyProperties(c, LayerProperties{"renamed", true, 9}) || true;
             });
         },
         50, "ViewUndoLayerSelect"},
        {"canvas larger", 1, [](LayerHistoryTest& t) { return t.view->changeCanvasSize(14, 9); }, 100,
         "void CBackup::ViewBackupResize"},
    };
    for (const MemoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        history->clear();
        doc.editLayer = std::uint16_t(c.edit);
        view->layersChanged();
        const std::string before = snapshot();
        ASSERT_TRUE(c.run(*this));
        const std::string after = snapshot();
        const std::size_t total = history->totalBytes();
        reporter.messages.clear();
        setAllocationLimit(c.limit);
        EXPECT_FALSE(history->undo());
        setAllocationLimit(0);
        clearOutOfMemoryFlag();
        EXPECT_EQ(failedPlace(reporter), c.place);
        EXPECT_TRUE(same(snapshot(), after));
        EXPECT_EQ(history->appliedCount(), 1u);
        EXPECT_EQ(history->totalBytes(), total);
        // With memory back the same entry undoes and redoes.
        ASSERT_TRUE(history->undo());
        EXPECT_TRUE(same(snapshot(), before));
        ASSERT_TRUE(history->redo());
        EXPECT_TRUE(same(snapshot(), after));
        SetUp();
    }
}
