// The Edit menu's undo and redo items and the canvas refusals.
#include "history_fixture.h"

#include "kelo/editing/history/CBackup.h"
#include "kelo/editing/history/UndoMenu.h"

#include <gtest/gtest.h>

using namespace kelo;
using kelo::test::BareView;

namespace {

TEST(UndoMenuTest, WithoutAnEntryTheItemIsTheActionWithItsShortcutAndDisabled) {
    BareView view;
    CBackup history(view);
    const UndoMenuState s = undoMenuState(&history);
    EXPECT_EQ(s.undoText, "元に戻す(&U)\tCtrl+Z");
    EXPECT_EQ(s.redoText, "やり直す(&R)\tCtrl+Y");
    EXPECT_FALSE(s.undoAvailable || s.redoAvailable || s.undoEnabled || s.redoEnabled);
    // No image window at all, and a command without a shortcut.
    const UndoMenuState none = undoMenuState(nullptr, {}, "", "");
    EXPECT_EQ(none.undoText, "元に戻す(&U)");
    EXPECT_EQ(none.redoText, "やり直す(&R)");
    EXPECT_FALSE(none.undoEnabled);
}

TEST(UndoMenuTest, ItemsNameTheEntryTheyWouldApply) {
    BareView view;
    CBackup history(view);
    view.drawRect(history, 0, 0, 2, 2, 1);
    view.stroke = {};
    history.record(71);
    UndoMenuState s = undoMenuState(&history);
    EXPECT_EQ(s.undoText, "元に戻す(&U) - ﾚｲﾔ 変更\tCtrl+Z");
    EXPECT_EQ(s.redoText, "やり直す(&R)\tCtrl+Y");
    EXPECT_TRUE(s.undoEnabled);
    EXPECT_FALSE(s.redoEnabled);

    history.undo();
    s = undoMenuState(&history, {}, "Ctrl+Z", "Ctrl+Shift+Z");
    EXPECT_EQ(s.undoText, "元に戻す(&U) - 描画\tCtrl+Z");
    EXPECT_EQ(s.redoText, "やり直す(&R) - ﾚｲﾔ 変更\tCtrl+Shift+Z");
    EXPECT_TRUE(s.undoEnabled && s.redoEnabled);

    history.undo();
    s = undoMenuState(&history);
    EXPECT_EQ(s.undoText, "元に戻す(&U)\tCtrl+Z");
    EXPECT_EQ(s.redoText, "やり直す(&R) - 描画\tCtrl+Y");  // the oldest entry is redone first
}

TEST(UndoMenuTest, ABusyCanvasDisablesTheMainItemsButKeepsTheFlags) {
    BareView view;
    CBackup history(view);
    view.drawRect(history, 0, 0, 2, 2, 1);
    history.undo();
    view.drawRect(history, 0, 0, 2, 2, 1);
    history.record(84);
    history.undo();
    CanvasBusyState busy;
    busy.bezierOpen = true;
    const UndoMenuState s = undoMenuState(&history, busy);
    EXPECT_TRUE(s.undoAvailable && s.redoAvailable);
    EXPECT_FALSE(s.undoEnabled || s.redoEnabled);
    EXPECT_EQ(s.undoText, "元に戻す(&U) - 描画\tCtrl+Z");
}

TEST(UndoMenuTest, RefusalsAreCheckedInTheCanvasOrder) {
    struct Case {
        CanvasBusyState state;
        const char* text;
    } cases[] = {
        {{}, nullptr},
        {{true, true, true, true}, "連続描画中はアンドゥ・リドゥを実行出来ません"},
        {{false, true, true, true}, "連続直線描画中はアンドゥ・リドゥを実行出来ません"},
        {{false, false, true, true}, "連続直線選択中はアンドゥ・リドゥを実行出来ません"},
        {{false, false, false, true}, "ベジェ曲線描画中はアンドゥ・リドゥを実行出来ません"},
    };
    for (const Case& c : cases) {
        const char* text = undoRefusalText(c.state);
        if (!c.text)
            EXPECT_EQ(text, nullptr);
        else
            EXPECT_STREQ(text, c.text);
        EXPECT_EQ(c.state.busy(), c.text != nullptr);
    }
}

} // namespace
