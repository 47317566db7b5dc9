#include "kelo/shell/WindowState.h"

#include "shell/MemoryStore.h"

#include <gtest/gtest.h>

using namespace kelo;

TEST(WindowState, SectionsPerScreenSizeOnlyWhenAsked) {
    const WindowStateSections plain(false, 1920, 1080);
    EXPECT_EQ(plain.window("LayDlg"), "WinState\\LayDlg");
    EXPECT_EQ(plain.bar("ToolBar"), "BarState\\ToolBar");
    const WindowStateSections sized(true, 1920, 1080);
    EXPECT_EQ(sized.window("StatusBar"), "WinState\\1920x1080\\StatusBar");
    EXPECT_EQ(sized.bar("Torn"), "BarState\\1920x1080\\Torn");
    EXPECT_NE(WindowStateSections(true, 1280, 1024).window("LayDlg"), sized.window("LayDlg"));
}

TEST(WindowState, WindowRecordsKeepTheirTwelveKeys) {
    test::MemoryStore store;
    EXPECT_FALSE(readWindowRecord(store, "WinState\\LayDlg"));

    WindowRecord r;
    r.showCommand = kShowMaximised;
    r.dockArea = kDockRight;
    r.normal = {10, 20, 310, 420};
    r.visible = true;
    writeWindowRecord(store, "WinState\\LayDlg", r);
    const std::int32_t expected[12] = {44, 0, 3, 2, -1, -1, -1, 10, 20, 310, 420, 0x101};
    for (int k = 0; k < 12; ++k) EXPECT_EQ(store.readInt("WinState\\LayDlg", std::to_string(k), 99), expected[k]) << k;
    EXPECT_EQ(readWindowRecord(store, "WinState\\LayDlg"), r);

    // Hidden windows keep their record; a record without the present byte is none.
    r.visible = false;
    writeWindowRecord(store, "WinState\\HstDlg", r);
    EXPECT_EQ(store.readInt("WinState\\HstDlg", "11", 0), 0x100);
    EXPECT_FALSE(readWindowRecord(store, "WinState\\HstDlg")->visible);
    store.writeInt("WinState\\HstDlg", "11", 1);
    EXPECT_FALSE(readWindowRecord(store, "WinState\\HstDlg"));
}

TEST(WindowState, BarRecordsPackTheirFlagsIntoTheFourthKey) {
    test::MemoryStore store;
    BarRecord docked{4, 30, kDockTop, false, 1, true};
    writeBarRecord(store, "BarState\\Torn", docked);
    EXPECT_EQ(store.readInt("BarState\\Torn", "2", -1), 4);
    EXPECT_EQ(store.readInt("BarState\\Torn", "3", -1), 0x01010100);
    EXPECT_EQ(readBarRecord(store, "BarState\\Torn"), docked);

    BarRecord floating{300, 200, kDockLeft, true, 1, false};
    writeBarRecord(store, "BarState\\ToolPalette", floating);
    EXPECT_EQ(store.readInt("BarState\\ToolPalette", "2", -1), 0);  // no side while floating
    EXPECT_EQ(store.readInt("BarState\\ToolPalette", "3", -1), 0x00010101);
    const auto back = readBarRecord(store, "BarState\\ToolPalette");
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->floating);
    EXPECT_FALSE(back->visible);
    EXPECT_EQ(back->left, 300);
    EXPECT_FALSE(readBarRecord(store, "BarState\\LayerBar"));
}

TEST(WindowState, DockedBarsGoBackLineByLineInTheirStoredOrder) {
    const std::vector<std::pair<std::string, BarRecord>> bars = {
        {"OptionBar", {200, 40, kDockTop, false}}, {"ToolBar", {0, 0, kDockTop, false}},
        {"LayerBar", {0, 40, kDockTop, false}},    {"Torn", {150, 0, kDockTop, false}},
        {"ToolPalette", {0, 80, kDockLeft, false}}, {"Floating", {0, 0, kDockTop, true}},
    };
    EXPECT_EQ(dockingLines(kDockTop, bars),
              (std::vector<std::vector<std::string>>{{"ToolBar", "Torn"}, {"LayerBar", "OptionBar"}}));
    EXPECT_EQ(dockingLines(kDockLeft, bars), (std::vector<std::vector<std::string>>{{"ToolPalette"}}));
    EXPECT_TRUE(dockingLines(kDockBottom, bars).empty());
}
