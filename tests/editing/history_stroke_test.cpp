// Stroke records (kind 25): only the touched rectangle is kept, and undo and
// redo give back its pixels exactly, on a bare view and on the canvas itself.
#include "history_fixture.h"

#include "kelo/editing/DrawingState.h"
#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/editing/history/CBackup.h"

#include <gtest/gtest.h>

#include <random>

using namespace kelo;
using kelo::test::BareView;

namespace {

void fillNoise(Plane& p, unsigned seed) {
    std::mt19937 rng(seed);
    for (auto& b : p) b = std::uint8_t(rng() % 7);
}

class StrokeHistoryTest : public ::testing::Test {
protected:
    BareView view{40, 30};
    CBackup history{view};
    Plane start;
    void SetUp() override {
        fillNoise(view.doc.edit().plane, 3);
        view.layersChanged();
        start = view.doc.edit().plane;
    }
};

TEST_F(StrokeHistoryTest, UndoThenRedoRestoresTheStrokeExactly) {
    view.drawRect(history, 5, 7, 9, 4, 200);
    const Plane drawn = view.doc.edit().plane;
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(view.doc.edit().plane, start);
    EXPECT_EQ(view.base, start);  // the rectangle was committed into the base copy
    ASSERT_TRUE(history.redo());
    EXPECT_EQ(view.doc.edit().plane, drawn);
    EXPECT_EQ(view.base, drawn);
    // The same entry keeps serving both directions.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(history.undo());
        ASSERT_TRUE(history.redo());
    }
    EXPECT_EQ(view.doc.edit().plane, drawn);
}

TEST_F(StrokeHistoryTest, UndoingTwoOverlappingStrokesRestoresTheStateBeforeBoth) {
    view.drawRect(history, 2, 2, 20, 10, 100);
    const Plane afterFirst = view.doc.edit().plane;
    view.drawRect(history, 10, 5, 20, 20, 101);  // over part of the first
    const Plane afterSecond = view.doc.edit().plane;
    ASSERT_EQ(history.undoSteps(2), 2);
    EXPECT_EQ(view.doc.edit().plane, start);
    ASSERT_TRUE(history.redo());
    EXPECT_EQ(view.doc.edit().plane, afterFirst);
    ASSERT_TRUE(history.redo());
    EXPECT_EQ(view.doc.edit().plane, afterSecond);
}

TEST_F(StrokeHistoryTest, TheRecordHoldsOnlyTheClippedRectangle) {
    // A stroke rectangle reaching past the image is cut to it.
    for (int y = 20; y < 30; ++y)
        for (int x = 35; x < 40; ++x) view.doc.edit().plane[std::size_t(y) * 40 + x] = 9;
    view.stroke = {35, 20, 44, 33};
    ASSERT_TRUE(history.record(25));
    view.commitRect(35, 20, 5, 10);
    // Rectangle and layer (17 bytes) and one compressed plane of 5 × 10 noisy pixels.
    EXPECT_LE(history.entry(0).recordSize(), 17u + 4 + 12 + 50);
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(view.doc.edit().plane, start);
}

TEST_F(StrokeHistoryTest, UndoReachesTheLayerDrawnOnWhicheverLayerIsBeingEdited) {
    view.doc.insertLayer(0, view.doc.CreateLayer());  // a new top layer; the noise is layer 1 now
    view.doc.editLayer = 1;
    view.layersChanged();
    view.drawRect(history, 1, 1, 6, 6, 77);
    view.doc.editLayer = 0;  // another layer is chosen (no entry)
    view.layersChanged();
    const Plane top = view.doc.layer(0).plane;
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(view.doc.layer(1).plane, start);
    EXPECT_EQ(view.doc.layer(0).plane, top);
    EXPECT_EQ(view.doc.editLayer, 0);
    EXPECT_EQ(view.base, top);  // the base copy still follows the edit layer
}

// The canvas records its own strokes into the history.
TEST(CanvasStrokeHistoryTest, APenStrokeOnTheCanvasIsUndoneAndRedoneExactly) {
    Options options;
    options.pen_width = 3;
    options.pen_form = 1;
    DrawingState state(options);
    state.SetPenData();
    state.fillSprayTable(1);
    state.col1 = 5;
    RecordingReporter reporter;
    CKelodrawDoc doc;
    Palette palette{};
    for (int i = 0; i < 256; ++i) palette[i] = rgb(std::uint8_t(i), std::uint8_t(i), std::uint8_t(i));
    ASSERT_TRUE(doc.initialise(24, 16, palette, 1));
    CKelodrawView view(doc, state, reporter);
    view.setClientSize(24, 16);
    ASSERT_TRUE(view.initialise());
    CBackup history(view);
    view.setUndoRecorder(&history);
    state.tool = ID_NORMAL_PEN;

    const Plane before = doc.edit().plane;
    view.leftButtonDown(3, 3, kModLeftButton);
    view.mouseMove(12, 8, kModLeftButton);
    view.mouseMove(18, 4, kModLeftButton);
    view.leftButtonUp(18, 4, 0);
    const Plane after = doc.edit().plane;
    ASSERT_NE(after, before);
    ASSERT_EQ(history.count(), 1u);
    EXPECT_EQ(history.entry(0).kind, 25);
    // Only the stroke's rectangle is kept: the record is smaller than the image.
    const CanvasRect r = view.lastStrokeRect();
    EXPECT_FALSE(r.empty());
    EXPECT_LT(r.width() * r.height(), 24 * 16);
    EXPECT_LT(history.entry(0).recordSize(), std::uint32_t(16 + 4 + 12 + r.width() * r.height()));

    ASSERT_TRUE(history.undo());
    EXPECT_EQ(doc.edit().plane, before);
    EXPECT_EQ(view.strokeBaseCopy(), before);
    ASSERT_TRUE(history.redo());
    EXPECT_EQ(doc.edit().plane, after);
    EXPECT_EQ(view.strokeBaseCopy(), after);
}

} // namespace
