// The frame and pattern clipboard records: copy, plain and insert paste,
// frames that are no longer valid, records that cannot be read.
#include "AnmTestWindows.h"
#include "kelo/animation/frames/FrameCapture.h"
#include "kelo/animation/frames/FrameClipboard.h"
#include "kelo/animation/frames/FrameMessages.h"
#include "kelo/base/PrivateClipboard.h"
#include "kelo/base/Reporter.h"

#include <gtest/gtest.h>

using namespace kelo;

namespace {

struct Clipboard : ::testing::Test {
    test::TestWindows windows;
    AnmPatternSet set;
    RecordingReporter reporter;
    ImageWindowId sheet = windows.open("sheet.kel", 64, 64, 2);

    void capture(int x, int count = 1) {
        for (int i = 0; i < count; ++i)
            captureFrame(set, sheet, windows.doc(sheet), 0, CanvasRect::fromSize((x + i) % 60, 0, 4, 4), reporter);
    }
    std::vector<int> sources(int pattern = -1) const {
        std::vector<int> out;
        for (const AnmFrame& f : set.patterns[std::size_t(pattern < 0 ? set.current : pattern)].frames)
            out.push_back(f.srcX);
        return out;
    }
    AnmPattern& pattern() { return set.patterns[std::size_t(set.current)]; }
};

TEST_F(Clipboard, FrameRecordHoldsTheSelectedFramesInOrder) {
    capture(10, 4);  // 10 11 12 13
    pattern().clearSelection();
    EXPECT_FALSE(copyFrames(pattern()).has_value());  // nothing selected, nothing copied
    pattern().frames[3].selected = pattern().frames[1].selected = true;
    pattern().frames[3].delay = 777;
    pattern().frames[3].layer = 1;
    pattern().frames[3].colourKeyEnabled = true;
    pattern().frames[3].colourKey = 42;
    const std::string block = *copyFrames(pattern());
    EXPECT_EQ(block.size(), 20u + 4 + 2 * 72);
    EXPECT_EQ(block.substr(0, 20), std::string("KELO AFRM FRM") + std::string(7, '\0'));
    EXPECT_EQ(recordName(block, 20), kFrameRecordName);
    std::vector<AnmFrame> frames;
    ASSERT_TRUE(readFrameRecord(block, frames));
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].srcX, 11);
    EXPECT_EQ(frames[1], pattern().frames[3]);  // every field comes back
}

TEST_F(Clipboard, PlainPasteAppendsAndInsertPastePutsTheFramesBeforeTheCurrentOne) {
    capture(10, 4);
    pattern().clearSelection();
    pattern().frames[0].selected = pattern().frames[2].selected = true;
    const std::string block = *copyFrames(pattern());  // 10 and 12

    EXPECT_EQ(pasteFrames(set, windows, block, PasteMode::Append, reporter), 2);
    EXPECT_EQ(sources(), (std::vector<int>{10, 11, 12, 13, 10, 12}));
    EXPECT_EQ(pattern().selectedIndices(), (std::vector<int>{4, 5}));
    EXPECT_EQ(pattern().current, 5);

    pattern().current = 1;
    EXPECT_EQ(pasteFrames(set, windows, block, PasteMode::Insert, reporter), 2);
    EXPECT_EQ(sources(), (std::vector<int>{10, 10, 12, 11, 12, 13, 10, 12}));
    EXPECT_EQ(pattern().selectedIndices(), (std::vector<int>{1, 2}));
    EXPECT_EQ(pattern().current, 3);  // still the frame that was current
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(Clipboard, PasteIntoAnEmptySetMakesAPatternFirst) {
    capture(5, 2);
    pattern().selectAll();
    const std::string block = *copyFrames(pattern());
    set.clear();
    EXPECT_EQ(pasteFrames(set, windows, block, PasteMode::Insert, reporter), 2);
    ASSERT_EQ(set.patternCount(), 1);
    EXPECT_EQ(set.patterns[0].name, "noname000");
    EXPECT_EQ(sources(), (std::vector<int>{5, 6}));
}

TEST_F(Clipboard, FramesThatAreNoLongerValidAreSkippedWithoutAWord) {
    const ImageWindowId other = windows.open("other.kel", 8, 8);
    capture(0);
    captureFrame(set, other, windows.doc(other), 0, CanvasRect::fromSize(0, 0, 8, 8), reporter);
    capture(1);
    pattern().selectAll();
    const std::string block = *copyFrames(pattern());
    windows.close(other);
    set.clear();
    EXPECT_EQ(pasteFrames(set, windows, block, PasteMode::Append, reporter), 2);
    EXPECT_EQ(sources(), (std::vector<int>{0, 1}));

    // Only frames from the closed window: nothing is added and nothing is said.
    const ImageWindowId gone = windows.open("gone.kel", 8, 8);
    AnmPatternSet scratch;
    captureFrame(scratch, gone, windows.doc(gone), 0, CanvasRect::fromSize(0, 0, 2, 2), reporter);
    const std::string goneBlock = *copyFrames(scratch.patterns[0]);
    windows.close(gone);
    EXPECT_EQ(pasteFrames(set, windows, goneBlock, PasteMode::Append, reporter), 0);
    EXPECT_EQ(sources(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(reporter.messages.empty());

    // A record another editor process wrote names none of our windows.
    std::string foreign = block;
    for (int i = 0; i < 3; ++i) foreign[20 + 4 + 72 * i + 48] ^= 0x55;
    std::vector<AnmFrame> frames;
    ASSERT_TRUE(readFrameRecord(foreign, frames));
    EXPECT_EQ(frames[0].window, kNoWindow);
    EXPECT_EQ(pasteFrames(set, windows, foreign, PasteMode::Append, reporter), 0);
}

TEST_F(Clipboard, PasteStopsAtTheFrameLimit) {
    capture(0, 3);
    pattern().selectAll();
    const std::string block = *copyFrames(pattern());
    capture(0, kMaxFramesPerPattern - 4);
    EXPECT_EQ(pasteFrames(set, windows, block, PasteMode::Append, reporter), 1);
    EXPECT_EQ(reporter.lastMessage(), anm::kNoMoreFrames);
    EXPECT_EQ(pattern().frameCount(), kMaxFramesPerPattern);
}

TEST_F(Clipboard, UnreadableRecordsAreRefusedWithTheMessage) {
    capture(0, 2);
    pattern().selectAll();
    const std::string good = *copyFrames(pattern());
    std::string zeroCount = good;
    zeroCount.replace(20, 4, std::string(4, '\0'));
    std::string hugeCount = good;
    hugeCount.replace(20, 4, "\xff\xff\xff\x7f");
    std::string negative = good;
    negative.replace(20, 4, "\xff\xff\xff\xff");
    const std::string palette = startRecord("KELO PAL", 10) + std::string(20, '\0');
    for (const std::string& bad : {std::string(), good.substr(0, 19), good.substr(0, 23), good.substr(0, good.size() - 1),
                                   zeroCount, hugeCount, negative, palette, *copyPattern(pattern())}) {
        reporter.messages.clear();
        EXPECT_EQ(pasteFrames(set, windows, bad, PasteMode::Append, reporter), -1);
        EXPECT_EQ(reporter.lastMessage(), anm::kClipboardReadFailed);
    }
    EXPECT_EQ(pattern().frameCount(), 2);
}

TEST_F(Clipboard, PatternRecordBecomesANewPatternAtTheEndOrAtTheCurrentPosition) {
    capture(20, 3);
    pattern().name = "歩き";
    pattern().clearSelection();
    pattern().frames[1].selected = true;
    pattern().current = 2;
    const std::string block = *copyPattern(pattern());
    EXPECT_EQ(block.substr(0, 20), std::string("KELO AFRM PAT") + std::string(7, '\0'));
    EXPECT_EQ(block.size(), 20 + std::string("歩き").size() + 1 + 4 + 4 + 3 * 72);

    set.appendPattern();  // noname001, empty, current
    EXPECT_TRUE(pastePattern(set, windows, block, PasteMode::Append, reporter));
    ASSERT_EQ(set.patternCount(), 3);
    EXPECT_EQ(set.current, 2);
    EXPECT_EQ(pattern().name, "歩き");
    EXPECT_EQ(sources(), (std::vector<int>{20, 21, 22}));
    EXPECT_EQ(pattern().selectedIndices(), (std::vector<int>{1}));
    EXPECT_EQ(pattern().current, 2);
    EXPECT_EQ(pattern().width, 4);

    set.current = 1;
    EXPECT_TRUE(pastePattern(set, windows, block, PasteMode::Insert, reporter));
    ASSERT_EQ(set.patternCount(), 4);
    EXPECT_EQ(set.current, 1);
    EXPECT_EQ(set.patterns[1].name, "歩き");
    EXPECT_EQ(set.patterns[2].name, "noname001");
    EXPECT_TRUE(reporter.messages.empty());

    for (const std::string& bad : {block.substr(0, 20), block.substr(0, block.size() - 72), *copyFrames(pattern())}) {
        EXPECT_FALSE(pastePattern(set, windows, bad, PasteMode::Append, reporter));
        EXPECT_EQ(reporter.lastMessage(), anm::kClipboardReadFailed);
    }
    AnmPattern empty;
    EXPECT_FALSE(pastePattern(set, windows, *copyPattern(empty), PasteMode::Append, reporter));  // count below 1
    while (!set.full()) set.appendPattern();
    reporter.messages.clear();
    EXPECT_FALSE(pastePattern(set, windows, block, PasteMode::Append, reporter));
    EXPECT_EQ(reporter.lastMessage(), anm::kNoMorePatterns);
    EXPECT_EQ(set.patternCount(), kMaxPatterns);
}

} // namespace
