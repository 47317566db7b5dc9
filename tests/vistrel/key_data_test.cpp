// "KeyData.dat", key names and the registered hotkeys.
#include <gtest/gtest.h>

#include "kelo/base/ProfileFile.h"
#include "kelo/base/Reporter.h"
#include "vistrel/HotkeySet.h"
#include "vistrel/KeyData.h"
#include "vistrel/VirtualKeys.h"

namespace vistrel {
namespace {

const char* kFixture =
    "[Key001]\r\nFuncType=ZOOM\r\nFuncOption=+25\r\nKeyCode=0x26\r\nKeyMod=0x3\r\n"
    "[Key002]\r\nFuncType=visible\r\nFuncOption=TOGGLE\r\nKeyCode=112\r\nKeyMod_Shift=ON\r\nKeyMod_Win=on\r\n"
    "KeyMod_Ctrl=OFF\r\n"
    "[Key003]\r\nFuncType=\r\nKeyCode=0x41\r\n"
    "[Key004]\r\nFuncType=QUIT\r\nKeyCode=0x51\r\nKeyMod=0x2\r\n";

TEST(KeyData, ReadingStopsAtTheFirstEmptyFunction) {
    const auto entries = readKeyData(kelo::ProfileFile::parse(kFixture));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].keyCode, 0x26);
    EXPECT_EQ(entries[0].modifiers, kModAlt | kModCtrl);
    EXPECT_EQ(entries[0].call, (FunctionCall{0x420, 25}));
    EXPECT_EQ(entries[1].keyCode, 0x70);
    EXPECT_EQ(entries[1].modifiers, kModShift | kModWin);
    EXPECT_EQ(entries[1].call, (FunctionCall{0x107, 2}));
}

TEST(KeyData, AnAdjustEntryWrittenAsPlus25ReadsBackTheSame) {
    const std::vector<HotkeyEntry> entries = {
        {0x26, kModCtrl, {0x420, 25}},
        {0x28, kModCtrl | kModShift, {0x31F, 400}},
        {0x70, 0, {0x31E, std::int32_t(0xFFFFFFFF)}},
        {0x71, kModWin, {0x511, 0x00040004}},
        {0x72, kModAlt, {0, 0}},
        {0x73, 0, {0x02C, 0}},
    };
    kelo::ProfileFile file = kelo::ProfileFile::parse(kFixture);
    writeKeyData(file, entries);
    EXPECT_EQ(file.rawValue("Key001", "FuncOption"), "+25");
    EXPECT_EQ(file.rawValue("Key001", "KeyCode"), "0x26");
    EXPECT_EQ(file.rawValue("Key002", "KeyMod"), "0x6");
    EXPECT_EQ(file.rawValue("Key003", "FuncOption"), "=0xFFFFFFFF");
    EXPECT_EQ(file.rawValue("Key004", "FuncOption"), "M_CT-M_MD");
    EXPECT_EQ(file.rawValue("Key005", "FuncType"), "None");
    EXPECT_EQ(file.rawValue("Key007", "FuncType"), "");
    // The stale words of the old Key002 are gone with it.
    EXPECT_FALSE(file.rawValue("Key002", "KeyMod_Win"));
    EXPECT_EQ(readKeyData(kelo::ProfileFile::parse(file.text())), entries);
}

TEST(KeyData, WritingFewerEntriesRemovesTheRest) {
    kelo::ProfileFile file = kelo::ProfileFile::parse(kFixture);
    writeKeyData(file, {{0x41, kModCtrl, {0x001, 0}}});
    EXPECT_EQ(file.sections(), (std::vector<std::string>{"Key001", "Key002"}));
    EXPECT_EQ(readKeyData(file).size(), 1u);
}

TEST(KeyNames, DisplayTexts) {
    struct Case {
        std::uint8_t code, mods;
        const char* text;
    } cases[] = {
        {0x41, kModCtrl, "Ctrl + A"},
        {0x25, kModCtrl | kModShift | kModAlt | kModWin, "Ctrl + Shift + Alt + Win + ←"},
        {0x26, 0, "↑"},
        {0x27, kModAlt, "Alt + →"},
        {0x28, kModShift, "Shift + ↓"},
        {0x70, 0, "F1"},
        {0x87, 0, "F24"},
        {0x21, kModWin, "Win + Page Up"},
        {0x60, 0, "Num 0"},
        {0xBB, 0, "="},
        {0x07, kModCtrl, "Ctrl + [07]"},
        {0xFF, 0, "[FF]"},
    };
    for (const auto& c : cases) EXPECT_EQ(keyDisplayText(c.code, c.mods), c.text);
}

TEST(KeyNames, KeysymsMapBothWays) {
    EXPECT_EQ(virtualKey(0x41)->keysym, 0x61u);  // 'a'
    EXPECT_EQ(virtualKeyOfKeysym(0x61), 0x41);
    EXPECT_EQ(virtualKeyOfKeysym(0x41), 0x41);   // 'A' as well
    EXPECT_EQ(virtualKeyOfKeysym(0xFFBE), 0x70);  // F1
    EXPECT_EQ(virtualKeyOfKeysym(0xFF51), 0x25);  // Left
    EXPECT_EQ(virtualKeyOfKeysym(0xFFB5), 0x65);  // KP_5
    EXPECT_FALSE(virtualKeyOfKeysym(0x12345));
    for (int code = 0; code < 256; ++code) {
        if (const VirtualKey* k = virtualKey(std::uint8_t(code))) {
            EXPECT_EQ(virtualKeyOfKeysym(k->keysym), code);
        }
    }
}

// A desktop that refuses the combinations in `held`.
class FakeKeys : public HotkeyAccess {
public:
    std::vector<std::pair<std::uint8_t, std::uint8_t>> held;
    std::map<int, std::pair<std::uint8_t, std::uint8_t>> grabbed;
    std::vector<int> pressed;

    bool grab(int id, std::uint8_t key, std::uint8_t mods) override {
        for (const auto& h : held)
            if (h == std::pair{key, mods}) return false;
        grabbed[id] = {key, mods};
        return true;
    }
    void release(int id) override { grabbed.erase(id); }
    int eventFd() const override { return -1; }
    std::vector<int> takePressed() override { return std::exchange(pressed, {}); }
};

TEST(HotkeySet, LoadingStopsAtTheFirstRefusedKey) {
    FakeKeys keys;
    keys.held = {{0x42, kModCtrl}};
    kelo::RecordingReporter reporter;
    HotkeySet set(keys);
    const std::vector<HotkeyEntry> entries = {
        {0x41, kModCtrl, {0x001, 0}}, {0x42, kModCtrl, {0x009, 0}}, {0x43, kModCtrl, {0x02C, 0}}};
    EXPECT_EQ(set.load(entries, reporter), 1u);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, "以下のホットキー登録に失敗しました。\r\nCtrl + B");
    EXPECT_EQ(reporter.messages[0].caption, "ホットキー登録失敗");
    EXPECT_EQ(keys.grabbed.size(), 1u);
    const int id = keys.grabbed.begin()->first;
    EXPECT_EQ(set.callFor(id), (FunctionCall{0x001, 0}));
    EXPECT_FALSE(set.callFor(id + 1));
    set.clear();
    EXPECT_TRUE(keys.grabbed.empty());
}

TEST(HotkeySet, AKeyTwiceInTheFileStopsAtTheSecond) {
    FakeKeys keys;
    kelo::RecordingReporter reporter;
    HotkeySet set(keys);
    EXPECT_EQ(set.load({{0x41, 0, {0x001, 0}}, {0x41, 0, {0x009, 0}}}, reporter), 1u);
    EXPECT_EQ(reporter.messages.size(), 1u);
}

TEST(HotkeySet, TheKeyDialogRefusesTakenAndHeldCombinations) {
    FakeKeys keys;
    keys.held = {{0x5A, kModAlt}};
    kelo::RecordingReporter reporter;
    HotkeySet set(keys);
    const std::vector<HotkeyEntry> list = {{0x41, kModCtrl, {0x001, 0}}, {0x42, kModCtrl, {0x009, 0}}};
    set.load(list, reporter);
    EXPECT_FALSE(set.canAssign(list, 1, {0x41, kModCtrl, {0x009, 0}}, reporter));
    EXPECT_EQ(reporter.lastMessage(), "このキーの組み合わせは、既に存在しています。");
    EXPECT_EQ(reporter.messages.back().caption, "ホットキー変更失敗");
    EXPECT_TRUE(set.canAssign(list, 0, {0x41, kModCtrl, {0x009, 0}}, reporter));  // its own key
    EXPECT_FALSE(set.canAssign(list, 9, {0x5A, kModAlt, {0x009, 0}}, reporter));
    EXPECT_EQ(reporter.messages.back().caption, "ホットキー変更失敗");
    EXPECT_EQ(reporter.lastMessage(), "以下のホットキー登録に失敗しました。\r\nAlt + Z");
    EXPECT_TRUE(set.canAssign(list, 9, {0x5A, kModCtrl, {0x009, 0}}, reporter));
    EXPECT_EQ(keys.grabbed.size(), 2u);  // the probe was given back
}

} // namespace
} // namespace vistrel
