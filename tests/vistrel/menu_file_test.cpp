// Menu files: items, submenus, the default item, directly bound functions,
// check marks, and the menu settings of "Vistrel.ini".
#include <gtest/gtest.h>

#include "kelo/base/ProfileFile.h"
#include "kelo/base/TextCodec.h"
#include "vistrel/MenuFile.h"
#include "vistrel/Operations.h"

namespace vistrel {
namespace {

using Type = MenuItem::Type;

const char* kMenu =
    "[Main]\r\nType=MENU\r\nMenu=Root\r\n"
    "[Root]\r\nDefault=2\r\n"
    "Caption001=表示\r\nFuncType001=VISIBLE\r\nFuncOption001=TOGGLE\r\n"
    "Caption002=倍率\r\nType002=SUBMENU\r\nSubMenu002=Zoom\r\n"
    "Caption003=-\r\nType003=SEPARATOR\r\n"
    "Caption004=(なし)\r\nType004=DISABLE\r\n"
    "Caption005=終了\r\nFuncType005=QUIT\r\n"
    "Caption006=\r\n"
    "Caption007=never read\r\nFuncType007=TOP\r\n"
    "[Zoom]\r\nDefault=1\r\n"
    "Caption001=200%\r\nFuncType001=ZOOM\r\nFuncOption001==200\r\n"
    "Caption002=+50%\r\nFuncType002=ZOOM\r\nFuncOption002=+50\r\n";

TEST(MenuFile, ItemsSubmenusAndTheDefault) {
    const MenuFile menu = readMenuFile(kelo::ProfileFile::parse(kMenu));
    ASSERT_FALSE(menu.direct);
    ASSERT_EQ(menu.root.size(), 5u);
    EXPECT_EQ(menu.root[0].caption, "表示");
    EXPECT_EQ(menu.root[0].type, Type::Function);
    EXPECT_EQ(menu.root[0].call, (FunctionCall{0x107, kSwitchToggle}));
    EXPECT_EQ(menu.root[1].type, Type::Submenu);
    EXPECT_TRUE(menu.root[1].isDefault);
    ASSERT_EQ(menu.root[1].children.size(), 2u);
    EXPECT_EQ(menu.root[1].children[1].call, (FunctionCall{0x420, 50}));
    EXPECT_EQ(menu.root[2].type, Type::Separator);
    EXPECT_EQ(menu.root[3].type, Type::Disabled);
    EXPECT_EQ(menu.root[4].call, (FunctionCall{0x001, 0}));
    // The default item is found through the default submenu.
    const MenuItem* def = defaultMenuItem(menu.root);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->call, (FunctionCall{0x31F, 200}));
}

TEST(MenuFile, AFileMayBindOneFunction) {
    MenuFile menu = readMenuFile(kelo::ProfileFile::parse("[Main]\r\nType=func\r\nFuncType=LUPEPOS\r\nFuncOption=M_CT-M_MD\r\n"));
    EXPECT_TRUE(menu.direct);
    EXPECT_EQ(menu.call, (FunctionCall{0x511, 0x00040004}));
    menu = readMenuFile(kelo::ProfileFile::parse("[Main]\r\nType=FUNC\r\n"));
    EXPECT_TRUE(menu.direct);
    EXPECT_EQ(menu.call.code, 0);  // "None"
}

TEST(MenuFile, NoDefaultAndMissingSections) {
    const MenuFile menu = readMenuFile(kelo::ProfileFile::parse(
        "[Main]\r\nMenu=M\r\n[M]\r\nCaption001=a\r\nFuncType001=TOP\r\nCaption002=b\r\nType002=SUBMENU\r\nSubMenu002=Gone\r\n"));
    ASSERT_EQ(menu.root.size(), 2u);
    EXPECT_TRUE(menu.root[1].children.empty());
    EXPECT_EQ(defaultMenuItem(menu.root), nullptr);
    EXPECT_TRUE(readMenuFile(kelo::ProfileFile()).root.empty());
}

TEST(MenuFile, ASubmenuThatContainsItselfEnds) {
    const MenuFile menu = readMenuFile(kelo::ProfileFile::parse(
        "[Main]\r\nMenu=A\r\n[A]\r\nCaption001=deeper\r\nType001=SUBMENU\r\nSubMenu001=B\r\n"
        "[B]\r\nCaption001=back\r\nType001=SUBMENU\r\nSubMenu001=a\r\nCaption002=top\r\nFuncType002=TOP\r\n"));
    ASSERT_EQ(menu.root.size(), 1u);
    ASSERT_EQ(menu.root[0].children.size(), 2u);
    EXPECT_TRUE(menu.root[0].children[0].children.empty());
    EXPECT_EQ(menu.root[0].children[1].call.code, 0x009);
}

TEST(MenuFile, OlderFilesInShiftJisAreRead) {
    const std::string caption = kelo::utf8ToCp932("表示倍率");
    const MenuFile menu =
        readMenuFile(kelo::ProfileFile::parse("[Main]\r\nMenu=M\r\n[M]\r\nCaption001=" + caption + "\r\nFuncType001=TOP\r\n"));
    ASSERT_EQ(menu.root.size(), 1u);
    EXPECT_EQ(menu.root[0].caption, "表示倍率");
}

TEST(MenuFile, CheckMarksFollowTheSettings) {
    LupeSettings s;
    s.flags = kFlagVisible | kFlagRevX;
    s.zoomX = s.zoomY = 300;
    s.width = 200;
    s.height = 150;
    struct Case {
        FunctionCall call;
        bool checked;
    } cases[] = {
        {{0x107, kSwitchOn}, true},      {{0x107, kSwitchToggle}, true}, {{0x107, kSwitchOff}, false},
        {{0x125, kSwitchOn}, true},      {{0x126, kSwitchOff}, true},    {{0x126, kSwitchToggle}, false},
        {{0x20F, 0}, true},              {{0x20F, 1}, false},            {{0x31F, 300}, true},
        {{0x31F, 200}, false},           {{0x322, 300}, true},           {{0x316, 200}, false},  // size: both
        {{0x318, 200}, true},            {{0x02C, 0}, true},             {{0x420, 0}, false},    // adjust: never
        {{0x511, 0x0004FFFF}, false},    {{0x001, 0}, false},            {{0x32F, 50}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(menuItemChecked(c.call, s), c.checked) << std::hex << c.call.code;
    s.offsetX = 3;
    EXPECT_FALSE(menuItemChecked({0x02C, 0}, s));
}

TEST(MenuFile, TheFourMenusAndTheVersionCheckSetting) {
    MenuFileNames names = readMenuFileNames(kelo::ProfileFile());
    EXPECT_EQ(names.lupeRight, "Default.mnu");
    EXPECT_EQ(names.trayRight, "AllFunc.mnu");
    EXPECT_EQ(names.trayLeft, "TaskLeft.mnu");
    EXPECT_EQ(names.system, "System.mnu");
    kelo::ProfileFile ini = kelo::ProfileFile::parse("[Menu]\r\nSystem=Mine.mnu\r\n[Main]\r\nVersionCheck=1\r\n");
    names = readMenuFileNames(ini);
    EXPECT_EQ(names[MenuSlot::System], "Mine.mnu");
    EXPECT_EQ(readVersionCheck(ini), 1);
    names[MenuSlot::TrayLeft] = "Left.mnu";
    writeMenuFileNames(ini, names);
    writeVersionCheck(ini, 0);
    EXPECT_EQ(ini.text(),
              "[Menu]\r\nSystem=Mine.mnu\r\nMainRightButton=Default.mnu\r\nTaskRightButton=AllFunc.mnu\r\n"
              "TaskLeftButton=Left.mnu\r\n[Main]\r\nVersionCheck=0\r\n");
}

} // namespace
} // namespace vistrel
