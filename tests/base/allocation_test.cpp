// The shared allocation routine and its out-of-memory report.
#include "kelo/base/Allocation.h"
#include "kelo/base/Reporter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <new>
#include <vector>

namespace {

using namespace kelo;

class AllocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = allocationReporter();
        setAllocationReporter(&reporter);
        clearOutOfMemoryFlag();
    }
    void TearDown() override {
        setAllocationLimit(0);
        setAllocationReporter(previous_);
        clearOutOfMemoryFlag();
    }
    RecordingReporter reporter;

private:
    Reporter* previous_ = nullptr;
};

TEST_F(AllocationTest, BlocksComeZeroFilledWhenAsked) {
    Plane block(5, 0xAB);
    ASSERT_TRUE(allocate(block, 640 * 480, "CreateLayer()"));
    EXPECT_EQ(block.size(), 640u * 480u);
    EXPECT_EQ(std::count(block.begin(), block.end(), 0), 640 * 480);
    Plane raw;
    ASSERT_TRUE(allocate(raw, 16, "CKeloCompList::Add", false));
    EXPECT_EQ(raw.size(), 16u);
    EXPECT_FALSE(outOfMemoryFlag());
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(AllocationTest, FailureShowsTheEnlargedCountAndTheCallerAndSetsTheFlag) {
    setAllocationLimit(1000);
    struct Case {
        std::size_t count;
        const char* label;
        const char* text;
    };
    const Case cases[] = {
        {1001, "CreateLayer()", "メモリ不足です\n1002byteの確保に失敗しました\nCreateLayer()"},
        {3000000000u, "データを圧縮しながら保存",
         "メモリ不足です\n3000000001byteの確保に失敗しました\nデータを圧縮しながら保存"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        reporter.messages.clear();
        clearOutOfMemoryFlag();
        Plane block(8, 1);
        EXPECT_FALSE(allocate(block, c.count, c.label));
        EXPECT_TRUE(block.empty());
        EXPECT_TRUE(outOfMemoryFlag());
        ASSERT_EQ(reporter.messages.size(), 1u);
        EXPECT_EQ(reporter.messages[0].text, c.text);
        EXPECT_EQ(reporter.messages[0].caption, "out of memory");
    }
}

// The guard around whole commands: memory that runs out anywhere inside is
// reported (the size is not known there) and the program goes on.
TEST_F(AllocationTest, TheGuardTurnsAFailedAllocationIntoTheMessage) {
    bool after = false;
    EXPECT_TRUE(runGuarded("ID_FILE_SAVE", [&] { after = true; }));
    EXPECT_TRUE(after);
    EXPECT_TRUE(reporter.messages.empty());

    const std::function<void()> failing[] = {
        [] { throw std::bad_alloc(); },
        [] { std::vector<std::uint64_t>(std::size_t(-1) / 2); },  // more than a vector can hold
    };
    for (const auto& work : failing) {
        reporter.messages.clear();
        clearOutOfMemoryFlag();
        EXPECT_FALSE(runGuarded("kelo --batch", work));
        EXPECT_TRUE(outOfMemoryFlag());
        ASSERT_EQ(reporter.messages.size(), 1u);
        EXPECT_EQ(reporter.messages[0].text, "メモリ不足です\nメモリの確保に失敗しました\nkelo --batch");
        EXPECT_EQ(reporter.messages[0].caption, "out of memory");
    }
}

} // namespace
