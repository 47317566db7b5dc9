#include "kelo/shell/OpenedWindows.h"

#include "shell/MemoryStore.h"

#include <gtest/gtest.h>

using namespace kelo;

TEST(OpenedWindows, EachWindowAddsItsSectionAndRaisesTheCount) {
    test::MemoryStore store;
    store.writeInt("OpenedFile", "count", 5);  // the list of the exit before
    OpenedWindowList list(store);
    EXPECT_EQ(store.readInt("OpenedFile", "count", -1), 0);

    OpenedWindow a;
    a.filename = "/home/u/a.kel";
    a.showCommand = kShowMaximised;
    a.normal = {5, 6, 205, 306};
    a.zoom = 4;
    a.scrollX = 12;
    a.scrollY = 40;
    a.grid = true;
    a.layerShowType = 2;
    a.layerNum = 3;
    a.col1 = 200;
    a.col2 = 7;
    a.selCol = 9;
    a.position = {8, 3, 1, 64, 128};
    a.layerScrollY = 2;
    OpenedWindow b;
    b.filename = "/home/u/日本語.kel";
    b.active = true;
    list.append(a);
    list.append(b);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(store.readInt("OpenedFile", "count", -1), 2);
    EXPECT_EQ(store.readString("OpenedFile\\000", "filename", ""), "/home/u/a.kel");
    EXPECT_EQ(store.readInt("OpenedFile\\000", "show_cmd", -1), 3);
    EXPECT_EQ(store.readInt("OpenedFile\\000", "min_pos_x", 0), -1);
    EXPECT_EQ(store.readInt("OpenedFile\\000", "pos_bottom", 0), 306);
    EXPECT_EQ(store.readInt("OpenedFile\\000", "grid", -1), 1);
    EXPECT_EQ(store.readInt("OpenedFile\\000", "PosZoom", -1), 8);
    EXPECT_EQ(store.readInt("OpenedFile\\001", "active", -1), 1);
    EXPECT_EQ(store.readInt("OpenedFile\\001", "PosZoom", -1), 1);

    const auto back = readOpenedWindows(store);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0], a);
    EXPECT_EQ(back[1], b);
}

TEST(OpenedWindows, MissingKeysReadAsTheirDefaults) {
    test::MemoryStore store;
    EXPECT_TRUE(readOpenedWindows(store).empty());
    store.writeInt("OpenedFile", "count", 11);
    store.writeString("OpenedFile\\010", "filename", "/x.kel");
    const auto list = readOpenedWindows(store);
    ASSERT_EQ(list.size(), 11u);
    EXPECT_EQ(list[10].filename, "/x.kel");
    EXPECT_EQ(list[10].position.zoom, 1);
    EXPECT_EQ(list[10].showCommand, kShowNormal);
    EXPECT_FALSE(list[10].active);
    EXPECT_EQ(list[0].filename, "");  // opened through the ordinary path, which reports it
}
