// Where the program's memory comes from: image-sized blocks aligned for huge
// pages through the global allocation functions, with the out-of-memory
// paths of the allocation routine unchanged.
#include "kelo/base/Allocation.h"
#include "kelo/base/BlockMemory.h"
#include "kelo/base/Reporter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <numeric>

namespace {

using namespace kelo;

bool hugeAligned(const void* p) { return std::uintptr_t(p) % kHugePageBytes == 0; }

TEST(BlockMemoryTest, ARoomIsRoundedUpOnlyWhenTheLastHugePageIsNearlyFull) {
    struct Case {
        std::size_t size, room;
    };
    const Case cases[] = {
        {0, 0},
        {100, 100},
        {kHugePageBytes - 1, kHugePageBytes - 1},  // small: plain malloc
        {kHugePageBytes, kHugePageBytes},
        {2000 * 2000, 2 * kHugePageBytes},          // 1.8 MiB of the second page: given the rest
        {4000 * 4000, 4000 * 4000},                 // 0.6 MiB short of the eighth page: kept
        {3 * kHugePageBytes - kMostHugePagePadding, 3 * kHugePageBytes},
        {3 * kHugePageBytes - kMostHugePagePadding - 1, 3 * kHugePageBytes - kMostHugePagePadding - 1},
        {std::size_t(-1) - 10, std::size_t(-1) - 10},  // no room to round into
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(blockRoom(c.size), c.room);
    }
}

TEST(BlockMemoryTest, ImageSizedBlocksAreHugeAlignedAndKeepTheirBytes) {
    for (const std::size_t size : {std::size_t(2000 * 2000), std::size_t(4000 * 4000), kHugePageBytes}) {
        SCOPED_TRACE(size);
        auto* block = static_cast<std::uint8_t*>(allocateBlock(size));
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(hugeAligned(block));
        for (std::size_t i = 0; i < size; i += 4093) block[i] = std::uint8_t(i * 7);
        block[size - 1] = 0x5A;
        for (std::size_t i = 0; i < size; i += 4093) ASSERT_EQ(block[i], std::uint8_t(i * 7));
        EXPECT_EQ(block[size - 1], 0x5A);
        std::free(block);
    }
    void* small = allocateBlock(0);
    EXPECT_NE(small, nullptr);
    std::free(small);
}

// A Plane's storage comes from the global operator new: a 4000 x 4000 plane
// is aligned, and growing one moves its bytes into a block aligned again.
TEST(BlockMemoryTest, PlanesGetAlignedStorage) {
    Plane plane(4000 * 4000, 0x11);
    EXPECT_TRUE(hugeAligned(plane.data()));
    std::iota(plane.begin(), plane.begin() + 1000, std::uint8_t(0));
    plane.resize(plane.size() + kHugePageBytes, 0x22);
    EXPECT_TRUE(hugeAligned(plane.data()));
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(plane[i], std::uint8_t(i));
    EXPECT_EQ(plane[4000 * 4000 - 1], 0x11);
    EXPECT_EQ(plane.back(), 0x22);
    Plane small(100, 1);
    EXPECT_EQ(small[99], 1);
}

// Memory that cannot be had: the throwing forms throw std::bad_alloc after
// asking the new-handler, the nothrow forms return null.
TEST(BlockMemoryTest, MemoryThatCannotBeHadThrowsOrIsNull) {
    const std::size_t impossible = std::size_t(-1) / 2;
    static int asked = 0;
    asked = 0;
    std::set_new_handler([] {
        ++asked;
        std::set_new_handler(nullptr);  // nothing to free: the next failure throws
    });
    EXPECT_THROW(static_cast<void>(::operator new(impossible)), std::bad_alloc);
    EXPECT_EQ(asked, 1);
    EXPECT_THROW(static_cast<void>(::operator new[](impossible)), std::bad_alloc);
    EXPECT_EQ(::operator new(impossible, std::nothrow), nullptr);
    EXPECT_EQ(::operator new[](impossible, std::nothrow), nullptr);
    EXPECT_EQ(allocateBlock(impossible), nullptr);

    RecordingReporter reporter;
    Reporter* previous = allocationReporter();
    setAllocationReporter(&reporter);
    clearOutOfMemoryFlag();
    EXPECT_FALSE(runGuarded("kelo --batch", [&] { Plane plane(impossible); }));
    EXPECT_TRUE(outOfMemoryFlag());
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, "メモリ不足です\nメモリの確保に失敗しました\nkelo --batch");
    setAllocationReporter(previous);
    clearOutOfMemoryFlag();
}

// The routine's own paths over image-sized blocks: zero-filled and aligned,
// refused by the test limit before any memory is asked for.
TEST(BlockMemoryTest, TheAllocationRoutineUsesAlignedBlocksAndKeepsItsLimit) {
    Plane plane(10, 0xAB);
    ASSERT_TRUE(allocate(plane, 4000 * 4000, "CreateLayer()"));
    EXPECT_TRUE(hugeAligned(plane.data()));
    EXPECT_EQ(plane.size(), 4000u * 4000u);
    EXPECT_EQ(std::memchr(plane.data(), 0xAB, plane.size()), nullptr);
    EXPECT_EQ(plane[0], 0);
    EXPECT_EQ(plane.back(), 0);

    Scratch scratch = allocateScratch(3 * kHugePageBytes, "CKeloCompList::Read");
    ASSERT_TRUE(scratch);
    EXPECT_TRUE(hugeAligned(scratch.get()));

    RecordingReporter reporter;
    Reporter* previous = allocationReporter();
    setAllocationReporter(&reporter);
    setAllocationLimit(4000 * 4000 - 1);
    EXPECT_FALSE(allocate(plane, 4000 * 4000, "CreateLayer()"));
    EXPECT_TRUE(plane.empty());
    EXPECT_FALSE(allocateScratch(4000 * 4000, "CKeloCompList::Read"));
    EXPECT_EQ(reporter.messages.size(), 2u);
    setAllocationLimit(0);
    setAllocationReporter(previous);
    clearOutOfMemoryFlag();
}

} // namespace
