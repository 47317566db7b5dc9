// The table of open canvas views and its 128-window limit.
#include "kelo/base/Reporter.h"
#include "kelo/shell/ViewTable.h"

#include <gtest/gtest.h>

namespace {

using namespace kelo;

CKelodrawView* fakeView(int i) { return reinterpret_cast<CKelodrawView*>(std::uintptr_t(0x1000 + 16 * i)); }

TEST(ViewTable, HighestFreeSlotFirstAnd128Windows) {
    ViewTable table;
    RecordingReporter reporter;
    EXPECT_EQ(table.add(fakeView(0), reporter), 127);
    EXPECT_EQ(table.add(fakeView(1), reporter), 126);
    table.remove(fakeView(0));
    EXPECT_EQ(table.add(fakeView(2), reporter), 127);  // the freed highest slot again
    for (int i = 3; i < 129; ++i) {
        ASSERT_TRUE(table.checkWindowLimit(reporter)) << i;
        EXPECT_EQ(table.add(fakeView(i), reporter), 128 - i);
    }
    EXPECT_EQ(table.count(), 128);  // the 128th view was accepted
    EXPECT_TRUE(reporter.messages.empty());

    EXPECT_FALSE(table.checkWindowLimit(reporter));  // the 129th is refused
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, "同時に 128 以上のウィンドウは作成出来ません");
    EXPECT_EQ(reporter.messages[0].caption, "KELO");
    EXPECT_EQ(reporter.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(table.add(fakeView(200), reporter), -1);
    EXPECT_EQ(reporter.lastMessage(), "error at AddView");
    EXPECT_FALSE(table.contains(fakeView(200)));
}

TEST(ViewTable, RemoveEmptiesEverySlotOfTheViewAndTellsWhenNoneIsLeft) {
    ViewTable table;
    RecordingReporter reporter;
    table.add(fakeView(1), reporter);
    table.add(fakeView(1), reporter);
    table.add(fakeView(2), reporter);
    EXPECT_FALSE(table.remove(fakeView(1)));
    EXPECT_FALSE(table.contains(fakeView(1)));
    EXPECT_EQ(table.count(), 1);
    EXPECT_TRUE(table.remove(fakeView(2)));
    EXPECT_EQ(table.at(127), nullptr);
}

} // namespace
