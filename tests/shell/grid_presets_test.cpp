#include "kelo/shell/GridPresets.h"

#include "kelo/base/Options.h"
#include "shell/MemoryStore.h"

#include <gtest/gtest.h>

using namespace kelo;

TEST(GridPresets, StoredAsAFlagAndTwoPairsOfSixteenBitSizes) {
    GridPresets presets;
    presets[3] = {true, 32, 24, 8, 4000};
    test::MemoryStore store;
    presets.save(store);
    EXPECT_EQ(store.readInt("Menu\\GridUnit\\3", "0", -1), 1);
    EXPECT_EQ(store.readInt("Menu\\GridUnit\\3", "1", -1), 32 | (24 << 16));
    EXPECT_EQ(store.readInt("Menu\\GridUnit\\3", "2", -1), 8 | (4000 << 16));
    EXPECT_EQ(store.readInt("Menu\\GridUnit\\0", "0", -1), 0);
    EXPECT_TRUE(store.has("Menu\\GridUnit\\9", "2"));

    // Zero sizes read as 1; the other presets stay unused.
    store.writeInt("Menu\\GridUnit\\5", "0", 7);
    store.writeInt("Menu\\GridUnit\\5", "1", 0);
    store.writeInt("Menu\\GridUnit\\5", "2", 16 << 16);
    GridPresets loaded;
    loaded.load(store);
    EXPECT_TRUE(loaded[3].used);
    EXPECT_EQ(loaded[3].unitY, 4000);
    EXPECT_TRUE(loaded[5].used);
    EXPECT_EQ(loaded[5].gridX, 1);
    EXPECT_EQ(loaded[5].gridY, 1);
    EXPECT_EQ(loaded[5].unitX, 1);
    EXPECT_EQ(loaded[5].unitY, 16);
    EXPECT_FALSE(loaded[0].used);
}

TEST(GridPresets, MenuTextsCheckMarksAndApplying) {
    GridPresets presets;
    presets[2] = {true, 16, 16, 8, 8};
    presets[7] = {true, 0, 12, 3, 0};
    EXPECT_EQ(presets.menuText(0), "未使用");
    EXPECT_EQ(presets.menuText(2), "ｸﾞﾘｯﾄﾞ ：16 x 16  編集単位：8 x 8 (&2)");

    Options options;  // grid 16 × 16, edit unit 16 × 16
    EXPECT_FALSE(presets.isCurrent(2, options));
    EXPECT_FALSE(presets.isCurrent(0, options));  // an unused preset is never checked
    EXPECT_EQ(presets.apply(2, options), "ｸﾞﾘｯﾄﾞ：16 x 16  編集単位：8 x 8  に設定しました");
    EXPECT_EQ(options.eux, 8);
    EXPECT_TRUE(presets.isCurrent(2, options));

    EXPECT_EQ(presets.apply(7, options), "ｸﾞﾘｯﾄﾞ：1 x 12  編集単位：3 x 1  に設定しました");
    EXPECT_EQ(options.grid_big_x, 1);
    EXPECT_EQ(options.euy, 1);
    EXPECT_FALSE(presets.isCurrent(2, options));
}
