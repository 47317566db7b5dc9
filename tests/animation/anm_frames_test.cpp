// Frames and patterns: capture, the continuous captures, the selection of the
// frame list, delete, bulk change, close-up and the animation size rule.
#include "AnmTestWindows.h"
#include "document/FileTestSupport.h"
#include "kelo/animation/frames/BulkChange.h"
#include "kelo/animation/frames/FrameCapture.h"
#include "kelo/animation/frames/FrameDialogSettings.h"
#include "kelo/animation/frames/FrameMessages.h"
#include "kelo/animation/frames/FramePixels.h"
#include "kelo/animation/frames/PatternCommands.h"
#include "kelo/base/AnimationWindowSettings.h"
#include "kelo/base/Reporter.h"
#include "kelo/base/IniStore.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>

using namespace kelo;

namespace {

struct Frames : ::testing::Test {
    test::TestWindows windows;
    AnmPatternSet set;
    RecordingReporter reporter;

    AddFrameResult capture(ImageWindowId w, int x1, int y1, int x2, int y2, int layer = 0) {
        return captureFrame(set, w, windows.doc(w), layer, CanvasRect{x1, y1, x2, y2}, reporter);
    }
    std::vector<std::pair<int, int>> sources() const {
        std::vector<std::pair<int, int>> out;
        for (const AnmFrame& f : set.patterns[std::size_t(set.current)].frames) out.emplace_back(f.srcX, f.srcY);
        return out;
    }
    std::vector<std::pair<int, int>> destinations() const {
        std::vector<std::pair<int, int>> out;
        for (const AnmFrame& f : set.patterns[std::size_t(set.current)].frames) out.emplace_back(f.destX, f.destY);
        return out;
    }
    AnmPattern& pattern() { return set.patterns[std::size_t(set.current)]; }
    AnmFrame framed(int dx, int dy, int w = 8, int h = 8) {
        AnmFrame f;
        f.destX = dx;
        f.destY = dy;
        f.width = w;
        f.height = h;
        f.delay = 33;
        return f;
    }
};

TEST_F(Frames, CapturedFrameTakesTheRectangleAndTheDefaultsAndBecomesTheOnlySelection) {
    const ImageWindowId w = windows.open("a.kel", 40, 30, 2);
    set.defaults = {250, kFrameLayerVisible, true, 7};
    EXPECT_EQ(capture(w, 2, 3, 9, 5, 1), AddFrameResult::Added);
    ASSERT_EQ(set.patternCount(), 1);  // the empty set got a pattern first
    EXPECT_EQ(set.patterns[0].name, "noname000");
    const AnmFrame& f = set.patterns[0].frames[0];
    EXPECT_EQ(f.srcX, 2);
    EXPECT_EQ(f.srcY, 3);
    EXPECT_EQ(f.width, 8);
    EXPECT_EQ(f.height, 3);
    EXPECT_EQ(f.destX, 0);
    EXPECT_EQ(f.destY, 0);
    EXPECT_EQ(f.delay, 250);
    EXPECT_EQ(f.layerMode, kFrameLayerVisible);
    EXPECT_TRUE(f.colourKeyEnabled);
    EXPECT_EQ(f.colourKey, 7);
    EXPECT_EQ(f.window, w);
    EXPECT_EQ(f.layer, 1);
    EXPECT_EQ(set.patterns[0].width, 8);
    EXPECT_EQ(set.patterns[0].height, 3);

    EXPECT_EQ(capture(w, 0, 0, 19, 0), AddFrameResult::Added);
    EXPECT_EQ(pattern().current, 1);
    EXPECT_FALSE(pattern().frames[0].selected);
    EXPECT_TRUE(pattern().frames[1].selected);
    EXPECT_EQ(pattern().width, 20);  // adding only grows the size
    EXPECT_EQ(pattern().height, 3);
}

TEST_F(Frames, CaptureRefusesRectanglesOutsideTheImageAndAFullPattern) {
    const ImageWindowId w = windows.open("a.kel", 40, 30);
    for (auto [x1, y1, x2, y2] : {std::array{-1, 0, 5, 5}, {0, -1, 5, 5}, {0, 0, 40, 5}, {0, 0, 5, 30}}) {
        EXPECT_EQ(capture(w, x1, y1, x2, y2), AddFrameResult::Outside);
        EXPECT_EQ(reporter.statuses.back(), anm::kOutsideImage);
    }
    EXPECT_EQ(set.patternCount(), 0);  // a refused rectangle makes no pattern
    EXPECT_EQ(capture(w, 0, 0, 39, 29), AddFrameResult::Added);
    for (int i = 1; i < kMaxFramesPerPattern; ++i) ASSERT_EQ(capture(w, 0, 0, 0, 0), AddFrameResult::Added);
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_EQ(capture(w, 0, 0, 0, 0), AddFrameResult::Full);
    EXPECT_EQ(reporter.lastMessage(), anm::kNoMoreFrames);
    EXPECT_EQ(pattern().frameCount(), 512);
}

TEST_F(Frames, CaptureMethodsGiveTheRectangleFromTheDragOrTheFixedSize) {
    AnmPattern empty, started;
    started.frames.push_back(framed(0, 0, 12, 6));
    const CaptureSize first{kCaptureFirstFrameSize, 30, 40}, preset{kCapturePresetSize, 30, 40},
        every{kCaptureEveryFrame, 30, 40};
    // The drag may run either way.
    EXPECT_EQ(captureRect(first, &empty, 9, 8, 3, 2), (CanvasRect{3, 2, 9, 8}));
    EXPECT_EQ(captureRect(first, nullptr, 3, 2, 9, 8), (CanvasRect{3, 2, 9, 8}));
    EXPECT_EQ(captureRect(first, &started, 3, 2, 9, 8), (CanvasRect{9, 8, 20, 13}));  // the first frame's size
    EXPECT_EQ(captureRect(preset, &empty, 3, 2, 9, 8), (CanvasRect{9, 8, 38, 47}));
    EXPECT_EQ(captureRect(every, &started, 9, 8, 3, 2), (CanvasRect{3, 2, 9, 8}));
    EXPECT_TRUE(captureTakesDraggedSize(first, &empty));
    EXPECT_FALSE(captureTakesDraggedSize(first, &started));
    EXPECT_FALSE(captureTakesDraggedSize(preset, &empty));
}

TEST_F(Frames, ContinuousCaptureToTheRightWrapsToTheNextRowAndStopsAtTheBottom) {
    const ImageWindowId w = windows.open("sheet", 100, 64, 2);
    capture(w, 64, 0, 95, 31, 1);  // x = 64, width 32: 96 + 32 > 100
    EXPECT_EQ(captureRight(set, windows, 10, reporter), 3);
    EXPECT_EQ(sources(), (std::vector<std::pair<int, int>>{{64, 0}, {0, 32}, {32, 32}, {64, 32}}));
    for (const AnmFrame& f : pattern().frames) {
        EXPECT_EQ(f.layer, 1);
        EXPECT_EQ(f.width, 32);
    }
    EXPECT_EQ(pattern().current, 3);

    // The count limits the run; a pattern whose last frame has lost its window adds nothing.
    set.clear();
    capture(w, 0, 0, 9, 9);
    EXPECT_EQ(captureRight(set, windows, 2, reporter), 2);
    EXPECT_EQ(sources(), (std::vector<std::pair<int, int>>{{0, 0}, {10, 0}, {20, 0}}));
    windows.close(w);
    EXPECT_EQ(captureRight(set, windows, 2, reporter), 0);
}

TEST_F(Frames, ContinuousCaptureNearMovesByTheStepAndStopsBeforeLeavingTheImage) {
    const ImageWindowId w = windows.open("sheet", 50, 20);
    capture(w, 0, 4, 15, 11);
    EXPECT_EQ(captureNear(set, windows, 10, 16, 0, reporter), 2);  // 32 + 16 fits 50, 48 + 16 does not
    EXPECT_EQ(sources(), (std::vector<std::pair<int, int>>{{0, 4}, {16, 4}, {32, 4}}));
    EXPECT_EQ(captureNear(set, windows, 10, -10, 2, reporter), 3);  // (22, 6), (12, 8), (2, 10), then x < 0
    EXPECT_EQ(sources().back(), (std::pair<int, int>{2, 10}));
    EXPECT_TRUE(reporter.statuses.empty());  // stopping at the border is quiet
}

TEST_F(Frames, ImportedFrameRecordsBecomeFramesOfTheCurrentPattern) {
    const ImageWindowId w = windows.open("walk.gif", 64, 16);
    CKelodrawDoc& doc = windows.doc(w);
    doc.frameList.push_back({0, 0, 16, 16, 0, 70, 2, 3, true, 5});
    doc.frameList.push_back({16, 0, 16, 16, 0, 120, 0, 0, false, 0});
    doc.frameList.push_back({60, 0, 16, 16, 0, 10, 0, 0, false, 0});  // outside: skipped
    set.defaults.layerMode = kFrameLayerVisible;
    EXPECT_EQ(addImportedFrames(set, w, doc, reporter), 2);
    const AnmFrame& f = pattern().frames[0];
    EXPECT_EQ(f.delay, 70);
    EXPECT_EQ(f.destX, 2);
    EXPECT_EQ(f.destY, 3);
    EXPECT_TRUE(f.colourKeyEnabled);
    EXPECT_EQ(f.colourKey, 5);
    EXPECT_EQ(f.layerMode, kFrameLayerVisible);  // the window's default
    EXPECT_EQ(pattern().frames[1].srcX, 16);
    EXPECT_EQ(pattern().width, 18);
    EXPECT_EQ(pattern().height, 19);
}

TEST_F(Frames, FrameListClicksSelectWithControlAndShift) {
    AnmPattern& p = set.ensurePattern();
    for (int i = 0; i < 6; ++i) p.frames.push_back(framed(0, 0));
    auto selected = [&] { return p.selectedIndices(); };
    p.click(1, false, false);
    EXPECT_EQ(selected(), (std::vector<int>{1}));
    p.click(4, false, true);
    EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(p.current, 4);
    p.click(0, false, true);  // the anchor stays at 1
    EXPECT_EQ(selected(), (std::vector<int>{0, 1}));
    p.click(5, true, false);
    EXPECT_EQ(selected(), (std::vector<int>{0, 1, 5}));
    p.click(1, true, false);
    EXPECT_EQ(selected(), (std::vector<int>{0, 5}));
    p.click(3, true, true);  // from the new anchor 1, keeping the others
    EXPECT_EQ(selected(), (std::vector<int>{0, 1, 2, 3, 5}));
    p.selectAll();
    EXPECT_EQ(p.selectedCount(), 6);
}

TEST_F(Frames, DeleteRemovesTheSelectedFramesAndSelectsTheCurrentOne) {
    AnmPattern& p = set.ensurePattern();
    for (int i = 0; i < 5; ++i) p.frames.push_back(framed(i, 0));
    p.click(1, false, false);
    p.click(4, true, false);  // 1 and 4 selected, 4 current
    EXPECT_EQ(p.deleteSelected(), 2);
    EXPECT_EQ(destinations(), (std::vector<std::pair<int, int>>{{0, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(p.current, 2);  // clamped
    EXPECT_EQ(p.selectedIndices(), (std::vector<int>{2}));
    p.selectAll();
    p.deleteSelected();
    EXPECT_EQ(p.frameCount(), 0);
    EXPECT_EQ(p.current, 0);
    EXPECT_EQ(p.selectedCount(), 0);
}

TEST(BulkOperator, ComputesInFloatingPointAndTruncatesTowardZero) {
    struct Case {
        std::int32_t value;
        BulkOperator op;
        double operand;
        std::int32_t expected;
    };
    const Case cases[] = {
        {33, BulkOperator::Multiply, 1.5, 49},  {33, BulkOperator::Divide, 0, 33},   {7, BulkOperator::Divide, 2, 3},
        {-7, BulkOperator::Divide, 2, -3},      {10, BulkOperator::Subtract, 12.5, -2}, {10, BulkOperator::Add, 0.9, 10},
        {10, BulkOperator::Assign, -3.7, -3},   {10, BulkOperator::Multiply, 1e300, 1000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(applyBulkOperator(c.value, c.op, c.operand, -1000, 1000), c.expected)
            << c.value << " op " << int(c.op) << " " << c.operand;
}

TEST_F(Frames, BulkChangeAppliesToSelectedOrAllFrames) {
    AnmPattern& p = set.ensurePattern();
    for (int i = 0; i < 3; ++i) p.frames.push_back(framed(4 * i, 0));
    p.frames[1].selected = true;
    BulkChange change;
    change.delay = {true, 1.5, BulkOperator::Multiply};
    change.destY = {true, 5, BulkOperator::Add};
    change.setColourKey = true;
    change.colourKeyEnabled = true;
    change.colourKey = 9;
    EXPECT_EQ(applyBulkChange(p, change, reporter), 1);
    EXPECT_EQ(p.frames[0].delay, 33);
    EXPECT_EQ(p.frames[1].delay, 49);
    EXPECT_EQ(p.frames[1].destY, 5);
    EXPECT_EQ(p.frames[1].colourKey, 9);
    EXPECT_FALSE(p.frames[2].colourKeyEnabled);
    EXPECT_EQ(p.height, 13);  // recomputed

    BulkChange divide;
    divide.allFrames = true;
    divide.delay = {true, 0, BulkOperator::Divide};
    divide.setLayerMode = true;
    divide.layerMode = kFrameLayerVisible;
    EXPECT_EQ(applyBulkChange(p, divide, reporter), 3);
    EXPECT_EQ(p.frames[0].delay, 33);
    EXPECT_EQ(p.frames[1].delay, 49);
    EXPECT_EQ(p.frames[2].layerMode, kFrameLayerVisible);
    EXPECT_TRUE(reporter.messages.empty());

    setAllDelays(p, 0);  // held at 1 … 10000
    EXPECT_EQ(p.frames[2].delay, 1);
}

TEST_F(Frames, CloseUpSubtractsTheSmallestDestination) {
    AnmPattern& p = set.ensurePattern();
    p.frames = {framed(4, 2), framed(6, 0)};
    EXPECT_TRUE(closeUpMargins(p, reporter));
    EXPECT_EQ(destinations(), (std::vector<std::pair<int, int>>{{0, 2}, {2, 0}}));
    EXPECT_EQ(p.width, 10);
    EXPECT_EQ(p.height, 10);
    EXPECT_FALSE(closeUpMargins(p, reporter));  // both margins are 0 now
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(Frames, AnimationSizeRuleShiftsNegativeDestinationsAndHoldsTheCanvasAt4000) {
    AnmPattern& p = set.ensurePattern();
    p.frames = {framed(-5, 3), framed(10, -2), framed(3990, 0, 20, 8)};
    recomputeAnimationSize(p, reporter);
    ASSERT_EQ(reporter.messages.size(), 2u);
    EXPECT_EQ(reporter.messages[0].text, anm::kNegativeShifted);
    EXPECT_EQ(reporter.messages[1].text, anm::kOverMaximum);
    EXPECT_EQ(destinations(), (std::vector<std::pair<int, int>>{{0, 5}, {15, 0}, {3980, 2}}));
    EXPECT_EQ(p.width, 4000);
    EXPECT_EQ(p.height, 13);

    // Numbers from a damaged file cannot overflow the rule.
    p.frames = {framed(std::numeric_limits<std::int32_t>::min(), 0), framed(std::numeric_limits<std::int32_t>::max(), 0)};
    recomputeAnimationSize(p, reporter);
    EXPECT_EQ(p.width, 4000);
    EXPECT_EQ(p.frames[0].destX, 0);
}

TEST_F(Frames, PatternCommandsAskBeforeClearingSeveralPatternsAndStopAt512) {
    EXPECT_TRUE(newAnimation(set, reporter));
    EXPECT_TRUE(reporter.questions.empty());  // one pattern or none: no question
    EXPECT_EQ(set.patternCount(), 1);
    EXPECT_TRUE(newPattern(set, reporter));
    EXPECT_EQ(set.patterns[1].name, "noname001");
    EXPECT_EQ(set.current, 1);
    reporter.answer = Answer::No;
    EXPECT_FALSE(newAnimation(set, reporter));
    EXPECT_EQ(reporter.questions.back(), anm::kClearAllQuestion);
    EXPECT_EQ(set.patternCount(), 2);
    reporter.answer = Answer::Yes;
    EXPECT_TRUE(newAnimation(set, reporter));
    EXPECT_EQ(set.patternCount(), 1);
    EXPECT_EQ(set.patterns[0].name, "noname000");

    while (set.patternCount() < kMaxPatterns) ASSERT_TRUE(newPattern(set, reporter));
    EXPECT_FALSE(newPattern(set, reporter));
    EXPECT_EQ(reporter.lastMessage(), anm::kNoMorePatterns);

    set.current = 3;
    deleteCurrentPattern(set);
    EXPECT_EQ(set.patterns[3].name, "noname004");  // the next one is current
    EXPECT_EQ(set.current, 3);
    set.current = set.patternCount() - 1;
    deleteCurrentPattern(set);
    EXPECT_EQ(set.current, set.patternCount() - 1);  // the new last one
}

TEST(FrameWindowSettings, PresetSizeAndRowHeightMustBeAtLeast24) {
    RecordingReporter reporter;
    AnimationFrameWindowSettings s;
    s.m_SAppWidth = 24;
    s.m_SAppHeight = 24;
    EXPECT_TRUE(checkFrameWindowSettings(s, reporter));
    s.m_SAppHeight = 23;
    EXPECT_FALSE(checkFrameWindowSettings(s, reporter));
    EXPECT_EQ(reporter.lastMessage(), anm::kPresetTooSmall);
    s.m_SAppHeight = 24;
    s.m_Height = 23;
    EXPECT_FALSE(checkFrameWindowSettings(s, reporter));
    EXPECT_EQ(reporter.lastMessage(), anm::kRowTooSmall);
}

TEST(FrameDialogSettings, DefaultsAndKeysOfTheDelayAndContinuousCaptureDialogs) {
    kelo::testing::TempDir dir;
    IniStore store(dir.file("kelo.ini"));
    DelayDialogSettings delay;
    CaptureRightSettings right;
    CaptureNearSettings nearby;
    loadDelayDialogSettings(&store, delay);
    loadCaptureRightSettings(&store, right);
    loadCaptureNearSettings(&store, nearby);
    EXPECT_EQ(delay.m_iDelay, 60);
    EXPECT_EQ(right.m_iCount, 10);
    EXPECT_EQ(nearby.m_iCount, 10);
    EXPECT_EQ(nearby.m_iX, 16);
    EXPECT_EQ(nearby.m_iY, 0);
    delay.m_iDelay = 90;
    right.m_iCount = 3;
    nearby.m_iY = -8;
    saveDelayDialogSettings(&store, delay);
    saveCaptureRightSettings(&store, right);
    saveCaptureNearSettings(&store, nearby);
    EXPECT_EQ(store.readInt("Dialog\\AFrmDelay", "m_iDelay", 0), 90);
    EXPECT_EQ(store.readInt("Dialog\\AFrmSelectRight", "m_iCount", 0), 3);
    EXPECT_EQ(store.readInt("Dialog\\AFrmSelectNear", "m_iCount", 0), 10);
    EXPECT_EQ(store.readInt("Dialog\\AFrmSelectNear", "m_iX", 0), 16);
    EXPECT_EQ(store.readInt("Dialog\\AFrmSelectNear", "m_iY", 0), -8);
    loadCaptureNearSettings(nullptr, nearby);  // no store: nothing changes
    EXPECT_EQ(nearby.m_iY, -8);
}

TEST_F(Frames, FramePixelsComeFromTheLayerOrTheVisibleLayersAndTheValidityRuleHoldsTheRectangle) {
    const ImageWindowId w = windows.open("a", 20, 10, 2);
    CKelodrawDoc& doc = windows.doc(w);
    AnmFrame f = framed(0, 0, 3, 2);
    f.window = w;
    f.srcX = 4;
    f.srcY = 1;
    f.layer = 1;
    Plane pixels;
    ASSERT_TRUE(frameSourcePixels(f, doc, pixels));
    EXPECT_EQ(pixels, (Plane{64, 65, 66, 74, 75, 76}));
    // Visible layers: layer 0 lies on top except where it holds the transparent index 0.
    doc.layer(0).plane[std::size_t(1) * 20 + 5] = 0;
    doc.layer(1).visible = 1;
    f.layerMode = kFrameLayerVisible;
    ASSERT_TRUE(frameSourcePixels(f, doc, pixels));
    EXPECT_EQ(pixels, (Plane{14, 65, 16, 24, 25, 26}));
    doc.layer(1).visible = 0;
    EXPECT_EQ(frameIndex(f, doc, 1, 0), 0);

    EXPECT_TRUE(isFrameValid(f, windows));
    for (auto change : std::vector<std::function<void(AnmFrame&)>>{
             [](AnmFrame& g) { g.srcX = -1; }, [](AnmFrame& g) { g.width = 17; }, [](AnmFrame& g) { g.height = 10; },
             [](AnmFrame& g) { g.width = 0; }, [](AnmFrame& g) { g.layer = 2; },
             [](AnmFrame& g) { g.srcX = std::numeric_limits<std::int32_t>::max(); }, [](AnmFrame& g) { g.window = 99; }}) {
        AnmFrame g = f;
        change(g);
        EXPECT_FALSE(isFrameValid(g, windows));
    }
    windows.close(w);
    EXPECT_FALSE(isFrameValid(f, windows));
    EXPECT_EQ(frameSource(f, windows), nullptr);
}

TEST_F(Frames, ThumbnailKeepsTheProportionsAndLeavesKeyedPixelsTransparent) {
    const ImageWindowId w = windows.open("a", 40, 10);
    AnmFrame f = framed(0, 0, 40, 10);
    f.window = w;
    f.colourKeyEnabled = true;
    f.colourKey = 0;
    const FrameThumbnail t = frameThumbnail(f, windows.doc(w), 20, 20);
    EXPECT_EQ(t.width, 20);
    EXPECT_EQ(t.height, 5);
    EXPECT_EQ(t.pixels[0], 0u);  // index 0 is the key
    const PaletteEntry e = windows.doc(w).palette[22];  // (2, 2) of the frame → x + 10 y = 22
    EXPECT_EQ(t.pixels[std::size_t(1) * 20 + 1],
              0xFF000000u | std::uint32_t(e.red) << 16 | std::uint32_t(e.green) << 8 | e.blue);
    // Small frames keep their size, or grow by a whole factor for a preview.
    AnmFrame small = f;
    small.width = 7;
    small.height = 3;
    EXPECT_EQ(frameThumbnail(small, windows.doc(w), 20, 20).width, 7);
    const FrameThumbnail big = frameThumbnail(small, windows.doc(w), 30, 20, true);
    EXPECT_EQ(big.width, 28);
    EXPECT_EQ(big.height, 12);
    EXPECT_EQ(big.pixels[std::size_t(5) * 28 + 9], big.pixels[std::size_t(4) * 28 + 8]);  // both source (2, 1)
    EXPECT_NE(big.pixels[std::size_t(5) * 28 + 9], big.pixels[std::size_t(5) * 28 + 12]);
}

} // namespace
