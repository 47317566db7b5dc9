#include "kelo/editing/LayerCommands.h"

#include "kelo/editing/UndoRecorder.h"
#include "kelo/document/palette/BuiltinPalettes.h"
#include "kelo/document/palette/NearestColour.h"
#include "kelo/base/Reporter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kelo;

namespace {

struct KindLog : UndoRecorder {
    std::vector<int> kinds;
    bool record(int kind, int, int) override {
        kinds.push_back(kind);
        return true;
    }
};

class LayerCommandsTest : public ::testing::Test {
protected:
    CKelodrawDoc doc;
    KindLog log;
    RecordingReporter reporter;
    LayerCommandContext ctx{doc, log, reporter};

    void SetUp() override {
        Palette p;
        builtinPalette(kPaletteKelo256, p);
        ASSERT_TRUE(doc.initialise(8, 4, p, NearestColour::search(p, 0, 0, 0)));
    }
    void paint(int layer, std::uint8_t value, int from, int count) {
        for (int i = from; i < from + count; ++i) doc.layer(layer).plane[i] = value;
    }
};

TEST_F(LayerCommandsTest, NewDocumentHasOneLayerNamedNoname000FilledNearBlack) {
    EXPECT_EQ(doc.layerCount, 1);
    EXPECT_EQ(doc.layer(0).nameBytes(), "noname000");
    EXPECT_EQ(doc.layer(0).plane, Plane(32, 0));
    EXPECT_EQ(doc.nextLayerNumber, 1);
}

TEST_F(LayerCommandsTest, NewLayerGoesOnTopAsTransparentEditLayer) {
    doc.transparentIndex = 7;
    ASSERT_TRUE(newLayer(ctx));
    EXPECT_EQ(doc.layerCount, 2);
    EXPECT_EQ(doc.editLayer, 0);
    EXPECT_EQ(doc.layer(0).nameBytes(), "noname001");
    EXPECT_EQ(doc.layer(0).plane, Plane(32, 7));
    EXPECT_EQ(log.kinds, std::vector<int>{66});
    Plane composed;
    ASSERT_TRUE(doc.LayerAllToOne(composed, true));
    EXPECT_EQ(composed, doc.layer(1).plane);
}

TEST_F(LayerCommandsTest, The128thLayerIsAcceptedAndThe129thRefused) {
    for (int i = 1; i < 128; ++i) ASSERT_TRUE(newLayer(ctx)) << i;
    EXPECT_EQ(doc.layerCount, 128);
    log.kinds.clear();
    EXPECT_FALSE(newLayer(ctx));
    EXPECT_EQ(doc.layerCount, 128);
    EXPECT_TRUE(log.kinds.empty());
    EXPECT_EQ(reporter.lastMessage(), "これ以上レイヤを増やすことは出来ません");
}

TEST_F(LayerCommandsTest, RefusalsDuringContinuousDrawingChangeNothing) {
    ASSERT_TRUE(newLayer(ctx));
    log.kinds.clear();
    ctx.continuousDrawing = true;
    EXPECT_FALSE(newLayer(ctx));
    EXPECT_FALSE(deleteLayer(ctx));
    EXPECT_FALSE(mergeDown(ctx));
    EXPECT_FALSE(toggleVisible(ctx));
    EXPECT_EQ(doc.layerCount, 2);
    EXPECT_TRUE(log.kinds.empty());
    ASSERT_EQ(reporter.messages.size(), 4u);
    for (const auto& m : reporter.messages) EXPECT_EQ(m.text, "連続描画中にレイヤの作成・消去は出来ません");
}

TEST_F(LayerCommandsTest, DeleteKeepsAtLeastOneLayerAndMovesTheEditLayer) {
    EXPECT_FALSE(deleteLayer(ctx));
    EXPECT_EQ(reporter.lastMessage(), "これ以上レイヤを消す事は出来ません");
    ASSERT_TRUE(newLayer(ctx));
    ASSERT_TRUE(newLayer(ctx));  // noname002, noname001, noname000
    doc.editLayer = 2;            // the bottom layer
    ASSERT_TRUE(deleteLayer(ctx));
    EXPECT_EQ(doc.layerCount, 2);
    EXPECT_EQ(doc.editLayer, 1);
    EXPECT_EQ(doc.layer(1).nameBytes(), "noname001");
    doc.editLayer = 0;
    ASSERT_TRUE(deleteLayer(ctx));
    EXPECT_EQ(doc.editLayer, 0);
    EXPECT_EQ(doc.layer(0).nameBytes(), "noname001");
}

TEST_F(LayerCommandsTest, SwapMovesTheEditLayerWithItsContentAndRecordsAfterwards) {
    ASSERT_TRUE(newLayer(ctx));
    log.kinds.clear();
    EXPECT_FALSE(swapLayer(ctx, -1));  // the top layer upward: nothing, no entry
    EXPECT_TRUE(log.kinds.empty());
    ASSERT_TRUE(swapLayer(ctx, +1));
    EXPECT_EQ(doc.editLayer, 1);
    EXPECT_EQ(doc.layer(1).nameBytes(), "noname001");
    EXPECT_EQ(log.kinds, std::vector<int>{69});
    ASSERT_TRUE(swapLayer(ctx, -1, false));
    EXPECT_EQ(log.kinds, std::vector<int>{69});
    EXPECT_EQ(doc.layer(0).nameBytes(), "noname001");
}

TEST_F(LayerCommandsTest, MergingAnAllTransparentLayerYieldsTheLowerPixelsUnderTheUpperName) {
    paint(0, 5, 0, 10);
    ASSERT_TRUE(newLayer(ctx));  // layer 0 all transparent (index 0)
    const Plane lower = doc.layer(1).plane;
    ASSERT_TRUE(mergeDown(ctx));
    EXPECT_EQ(doc.layerCount, 1);
    EXPECT_EQ(doc.layer(0).plane, lower);
    EXPECT_EQ(doc.layer(0).nameBytes(), "noname001");
    EXPECT_EQ(log.kinds, (std::vector<int>{66, 70}));
}

TEST_F(LayerCommandsTest, MergeSkipsTransparentPixelsAndCanKeepTheLowerName) {
    doc.transparentIndex = 0;
    paint(0, 3, 0, 32);
    ASSERT_TRUE(newLayer(ctx));
    paint(0, 9, 4, 2);
    doc.layer(0).visible = 0;
    ctx.overlapName = kKeepLowerLayerName;
    ASSERT_TRUE(mergeDown(ctx));
    Plane expected(32, 3);
    expected[4] = expected[5] = 9;
    EXPECT_EQ(doc.layer(0).plane, expected);
    EXPECT_EQ(doc.layer(0).nameBytes(), "noname000");
    EXPECT_EQ(doc.layer(0).visible, 0);  // the edit layer's flag stays
}

TEST_F(LayerCommandsTest, FlatteningWithAllLayersHidden) {
    doc.transparentIndex = 4;
    paint(0, 1, 0, 32);
    ASSERT_TRUE(newLayer(ctx));
    paint(0, 2, 0, 3);
    doc.layer(0).visible = doc.layer(1).visible = 0;
    Plane visible, all;
    ASSERT_TRUE(doc.LayerAllToOne(visible, true));
    ASSERT_TRUE(doc.LayerAllToOne(all, false));
    EXPECT_EQ(visible, Plane(32, 4));
    Plane expected(32, 1);
    expected[0] = expected[1] = expected[2] = 2;
    EXPECT_EQ(all, expected);
}

TEST_F(LayerCommandsTest, PropertiesRecordOnlyRealChangesAndSayWhenToRepaint) {
    LayerProperties p = currentProperties(doc);
    EXPECT_FALSE(applyProperties(ctx, p));
    EXPECT_TRUE(log.kinds.empty());
    p.name = "背景";
    EXPECT_FALSE(applyProperties(ctx, p));  // a new name needs no full repaint
    EXPECT_EQ(doc.layer(0).nameText(), "背景");
    EXPECT_EQ(doc.layer(0).nameBytes(), "\x94\x77\x8C\x69");  // CP932
    p.transparentIndex = 12;
    EXPECT_TRUE(applyProperties(ctx, p));
    EXPECT_EQ(doc.transparentIndex, 12);
    EXPECT_EQ(log.kinds, (std::vector<int>{71, 71}));
}

TEST_F(LayerCommandsTest, EnabledStates) {
    EXPECT_FALSE(layerCommandEnabled(ID_LAYER_NEW, nullptr));
    EXPECT_TRUE(layerCommandEnabled(ID_LAYER_NEW, &doc));
    EXPECT_FALSE(layerCommandEnabled(ID_LAYER_DELETE, &doc));
    EXPECT_FALSE(layerCommandEnabled(ID_LAYER_SWAP_DOWN, &doc));
    ASSERT_TRUE(newLayer(ctx));
    EXPECT_TRUE(layerCommandEnabled(ID_LAYER_DELETE, &doc));
    EXPECT_FALSE(layerCommandEnabled(ID_LAYER_SWAP_UP, &doc));
    EXPECT_TRUE(layerCommandEnabled(ID_LAYER_SWAP_DOWN, &doc));
    EXPECT_TRUE(layerCommandEnabled(ID_LAYER_OVERLAP, &doc));
}

TEST_F(LayerCommandsTest, RefusedAllocationAddsNoLayerAndNoEntry) {
    setAllocationReporter(&reporter);
    setAllocationLimit(16);
    EXPECT_FALSE(newLayer(ctx));
    setAllocationLimit(0);
    setAllocationReporter(nullptr);
    EXPECT_EQ(doc.layerCount, 1);
    EXPECT_TRUE(log.kinds.empty());
    EXPECT_EQ(reporter.lastMessage(), "メモリ不足です\n33byteの確保に失敗しました\nCreateLayer()");
    EXPECT_EQ(reporter.messages.back().caption, "out of memory");
}

} // namespace
