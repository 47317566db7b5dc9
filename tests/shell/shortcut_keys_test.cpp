#include "kelo/shell/ShortcutKeys.h"

#include "kelo/base/Reporter.h"
#include "shell/MemoryStore.h"

#include <gtest/gtest.h>

#include <set>

using namespace kelo;

namespace {

int row(const CAccelKey& keys, const char* name) {
    const int r = keys.findByName(name);
    EXPECT_GE(r, 0) << name;
    return r;
}

} // namespace

TEST(ShortcutTable, HoldsTheCommandsInOrderWithTheirBuiltInKeys) {
    const CAccelKey keys;
    ASSERT_EQ(keys.count(), 160);
    EXPECT_STREQ(keys.name(0), "ID_FILE_NEW");
    EXPECT_STREQ(keys.name(12), "ID_APP_EXIT");
    EXPECT_STREQ(keys.name(138), "ID_MENU_GRIDUNIT_0");
    EXPECT_STREQ(keys.name(147), "ID_MENU_GRIDUNIT_9");
    EXPECT_STREQ(keys.name(159), "ID_WINDOW_SCROLL_EU_RIGHT");
    std::set<std::string> names;
    std::set<int> ids;
    for (int i = 0; i < keys.count(); ++i) {
        names.insert(keys.name(i));
        ids.insert(keys.id(i));
        EXPECT_EQ(keys.findById(keys.id(i)), i);
    }
    EXPECT_EQ(names.size(), 160u);
    EXPECT_EQ(ids.size(), 160u);

    struct Default {
        const char* name;
        const char* text;
    };
    const Default defaults[] = {
        {"ID_FILE_NEW", "Ctrl+N"},        {"ID_FILE_PNG_AS", "Ctrl+Shift+P"}, {"ID_MENU_DELETE", "Del"},
        {"ID_MENU_PASTE_NEW", "Ctrl+Shift+V"}, {"ID_MENU_SELECTED_MOVE_UP", "↑"}, {"ID_MENU_SELECTED_MOVE_RIGHT", "→"},
        {"ID_MENU_LAYER_MOVE_DOWN", "F5"}, {"ID_MENU_ZOOM_1", "C"},        {"ID_MENU_ZOOM_OUT", "X"},
        {"ID_WINDOW_NEXT", "F7"},         {"ID_FILE_CLOSE", ""},             {"ID_MENU_HELP", ""},
    };
    for (const Default& d : defaults) EXPECT_EQ(keyText(keys.key(row(keys, d.name))), d.text) << d.name;
    int withKeys = 0;
    for (int i = 0; i < keys.count(); ++i) withKeys += keys.key(i) != 0;
    EXPECT_EQ(withKeys, 26);
    EXPECT_EQ(keys.key(0), 0x024E);  // stored word of Ctrl+N
}

TEST(ShortcutTable, KeyNamesAndKeyTexts) {
    EXPECT_EQ(keyNameTable()[65], " 65:A");
    EXPECT_EQ(keyNameTable()[112], "112:F1");
    EXPECT_EQ(keyNameTable()[10], " 10:");
    EXPECT_EQ(keyName(96), "Num0");
    EXPECT_EQ(keyName(126), "F15");
    EXPECT_EQ(keyName(220), "'\\'");
    EXPECT_EQ(keyName(146), "Num'='");
    EXPECT_EQ(keyName(18), "");

    struct Case {
        KeyWord key;
        const char* text;
    };
    const Case cases[] = {
        {0, ""},
        {keyWord(10), "Unknown[10]"},
        {keyWord(10, kKeyAlt), "Alt+Unknown[10]"},
        {keyWord('N', kKeyCtrl), "Ctrl+N"},
        {keyWord('P', kKeyShift | kKeyCtrl), "Ctrl+Shift+P"},
        {keyWord(vk::kF1 + 11, kKeyShift | kKeyCtrl | kKeyAlt), "Ctrl+Shift+Alt+F12"},
        {keyWord(vk::kLeft), "←"},
        {keyWord(vk::kAdd, kKeyAlt), "Alt+Num'+'"},
    };
    for (const Case& c : cases) EXPECT_EQ(keyText(c.key), c.text) << c.key;
}

TEST(ShortcutTable, LoadsAndSavesUnderTheCommandNames) {
    test::MemoryStore store;
    store.writeInt("Key\\Shortcut", "ID_FILE_NEW", 0);                       // cleared
    store.writeInt("Key\\Shortcut", "ID_MENU_HELP", keyWord(vk::kF1));       // F1
    store.writeInt("Key\\Shortcut", "ID_APP_EXIT", 0x10000 | keyWord('Q', kKeyCtrl));  // only 16 bits count
    CAccelKey keys;
    keys.load(store);
    EXPECT_EQ(keys.key(row(keys, "ID_FILE_NEW")), 0);
    EXPECT_EQ(keyText(keys.key(row(keys, "ID_MENU_HELP"))), "F1");
    EXPECT_EQ(keyText(keys.key(row(keys, "ID_APP_EXIT"))), "Ctrl+Q");
    EXPECT_EQ(keyText(keys.key(row(keys, "ID_FILE_OPEN"))), "Ctrl+O");  // not stored: built-in

    test::MemoryStore saved;
    keys.save(saved);
    EXPECT_EQ(saved.ints.size(), 160u);
    EXPECT_EQ(saved.readInt("Key\\Shortcut", "ID_FILE_OPEN", -1), 0x024F);
    EXPECT_EQ(saved.readInt("Key\\Shortcut", "ID_FILE_NEW", -1), 0);
    EXPECT_EQ(saved.readInt("Key\\Shortcut", "ID_WINDOW_SCROLL_EU_RIGHT", -1), 0);
}

TEST(ShortcutTable, FindsRowsByKeyAndTheDialogBackupComesBackOnCancel) {
    CAccelKey keys;
    EXPECT_EQ(keys.findByKey(keyWord('S', kKeyCtrl)), row(keys, "ID_FILE_SAVE"));
    EXPECT_EQ(keys.findByKey(keyWord('S', kKeyCtrl | kKeyShift)), -1);
    EXPECT_EQ(keys.findByKey(0), -1);  // rows without a key are no match

    RecordingReporter reporter;
    EXPECT_FALSE(keys.recover(reporter));
    EXPECT_EQ(reporter.lastMessage(), "error:void CAccelKey::BackupRecover()");
    keys.backup();
    keys.setKey(0, 0);
    keys.setKey(1, keyWord('Q'));
    EXPECT_TRUE(keys.recover(reporter));
    EXPECT_EQ(keyText(keys.key(0)), "Ctrl+N");
    EXPECT_EQ(keyText(keys.key(1)), "Ctrl+O");
    EXPECT_EQ(reporter.messages.size(), 1u);
}

TEST(ShortcutTable, MenuAndTreeCaptions) {
    EXPECT_EQ(menuCaption("新規作成(&N)", keyWord('N', kKeyCtrl)), "新規作成(&N)\tCtrl+N");
    EXPECT_EQ(menuCaption("新規作成(&N)\tCtrl+N", keyWord('M', kKeyCtrl)), "新規作成(&N)\tCtrl+M");
    EXPECT_EQ(menuCaption("新規作成(&N)\tCtrl+N", 0), "新規作成(&N)");  // cleared: no tab text
    EXPECT_EQ(treeCaption("開く(&O)...\tCtrl+O", keyWord('O', kKeyCtrl)), "開く　　　　[ Ctrl+O ]");
    EXPECT_EQ(treeCaption("12倍\t", 0), "12倍");
    EXPECT_EQ(treeCaption("グリッド", keyWord(vk::kF1)), "グリッド　　　　[ F1 ]");
}

TEST(ShortcutTable, AssigningAKeyInTheDialog) {
    CAccelKey keys;
    const int open = row(keys, "ID_FILE_OPEN");
    const int close = row(keys, "ID_FILE_CLOSE");

    // Ctrl+N for a second command: refused, naming the first; both keep their keys.
    const KeyAssignment conflict = assignKey(keys, open, keyWord('N', kKeyCtrl));
    EXPECT_EQ(conflict.result, KeyAssignResult::Conflict);
    EXPECT_EQ(conflict.otherRow, row(keys, "ID_FILE_NEW"));
    EXPECT_EQ(keyText(keys.key(open)), "Ctrl+O");
    EXPECT_EQ(keyText(keys.key(conflict.otherRow)), "Ctrl+N");
    EXPECT_EQ(conflictMessage("新規作成"), "そのキーは、\n[ 新規作成 ]\nで既に使用されています。");

    // The key the command has already: nothing happens.
    EXPECT_EQ(assignKey(keys, open, keyWord('O', kKeyCtrl)).result, KeyAssignResult::Unchanged);
    // Modifiers alone are no key.
    EXPECT_EQ(assignKey(keys, close, keyWord(vk::kControl, kKeyCtrl)).result, KeyAssignResult::Ignored);
    EXPECT_EQ(assignKey(keys, close, keyWord(vk::kShift, kKeyShift)).result, KeyAssignResult::Ignored);
    EXPECT_EQ(assignKey(keys, close, keyWord(vk::kAlt, kKeyAlt)).result, KeyAssignResult::Ignored);
    // A line that is no command: refused (a key in use is reported as in use first).
    EXPECT_EQ(assignKey(keys, -1, keyWord('W', kKeyCtrl)).result, KeyAssignResult::NotACommand);
    EXPECT_EQ(assignKey(keys, -1, keyWord('N', kKeyCtrl)).result, KeyAssignResult::Conflict);

    const KeyAssignment set = assignKey(keys, close, keyWord('W', kKeyCtrl));
    EXPECT_EQ(set.result, KeyAssignResult::Changed);
    EXPECT_EQ(keys.findByKey(keyWord('W', kKeyCtrl)), close);
    // Taking a key that was freed works.
    keys.setKey(open, 0);
    EXPECT_EQ(assignKey(keys, close, keyWord('O', kKeyCtrl)).result, KeyAssignResult::Changed);
}
