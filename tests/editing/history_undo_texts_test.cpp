#include "kelo/editing/history/UndoTexts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

TEST(UndoTexts, EveryKindHasAShortNameAndTheEnds) {
    EXPECT_STREQ(kelo::undoMenuText(), "元に戻す(&U)");
    EXPECT_STREQ(kelo::redoMenuText(), "やり直す(&R)");
    for (int k = 0; k < kelo::kUndoKindCount; ++k) {
        SCOPED_TRACE(k);
        EXPECT_GT(std::strlen(kelo::undoKindName(k)), 0u);
        EXPECT_LT(std::strlen(kelo::undoKindName(k)), std::size_t(kelo::kUndoKindNameSlot));
    }
    EXPECT_STREQ(kelo::undoKindName(0), "ｶﾗｰﾊﾟﾚｯﾄ RGB値変更");
    EXPECT_STREQ(kelo::undoKindName(25), "描画");
    EXPECT_STREQ(kelo::undoKindName(82), "ｶﾗｰﾊﾟﾚｯﾄ 選択範囲 位置交換");
    EXPECT_STREQ(kelo::undoKindName(83), "新しいﾚｲﾔに貼り付け");
    EXPECT_STREQ(kelo::undoKindName(85), "ｶﾗｰﾊﾟﾚｯﾄ\u3000未使用色の削除");
    EXPECT_STREQ(kelo::undoKindName(-1), "");
    EXPECT_STREQ(kelo::undoKindName(86), "");
}

} // namespace
