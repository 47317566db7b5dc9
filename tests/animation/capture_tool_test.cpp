// Capture mode on a canvas view: the tool switch and the drags that add frames.
#include "AnmTestWindows.h"
#include "kelo/animation/frames/CaptureTool.h"
#include "kelo/animation/frames/FrameMessages.h"
#include "kelo/base/AnimationWindowSettings.h"
#include "kelo/base/Reporter.h"
#include "kelo/editing/DrawingState.h"

#include <gtest/gtest.h>

using namespace kelo;

namespace {

struct Capture : ::testing::Test {
    Options options;
    DrawingState state{options};
    RecordingReporter reporter;
    test::TestWindows windows;
    ImageWindowId window = windows.open("sheet.kel", 40, 30, 2);
    AnmPatternSet set;
    AnimationFrameWindowSettings settings;
    FrameCaptureTool tool{set, windows, settings};
    CaptureMode mode{state};
    std::unique_ptr<CKelodrawView> view;
    int added = 0;

    void SetUp() override {
        view = std::make_unique<CKelodrawView>(windows.doc(window), state, reporter);
        view->setClientSize(80, 60);
        ASSERT_TRUE(view->initialise());
        view->setZoomIndex(1);  // factor 2: window (2x, 2y) is pixel (x, y)
        view->setToolDelegate(kToolFrameRect, &tool);
        tool.onFrameAdded = [this] { ++added; };
    }
    void drag(int x0, int y0, int x1, int y1) {
        view->leftButtonDown(2 * x0, 2 * y0, 0);
        view->mouseMove(2 * x1, 2 * y1, 0);
        view->leftButtonUp(2 * x1, 2 * y1, 0);
    }
    CanvasRect last() const {
        const AnmFrame& f = set.patterns[std::size_t(set.current)].frames.back();
        return CanvasRect::fromSize(f.srcX, f.srcY, f.width, f.height);
    }
};

TEST_F(Capture, StartSwitchesToTheCaptureToolAndEndGivesTheToolBack) {
    state.setTool(ID_BOX);
    mode.start(reporter);
    EXPECT_TRUE(mode.active());
    EXPECT_EQ(state.tool, kToolFrameRect);
    EXPECT_EQ(reporter.statuses.back(), anm::kCapturePrompt);
    mode.start(reporter);  // chosen again: capture ends
    EXPECT_EQ(state.tool, ID_BOX);
    mode.start(reporter);
    mode.end();
    EXPECT_EQ(state.tool, ID_BOX);
    state.setTool(ID_LINE);
    mode.end();  // another tool was chosen meanwhile: it stays
    EXPECT_EQ(state.tool, ID_LINE);
}

TEST_F(Capture, DragsAddFramesFromTheEditLayerByTheCaptureMethod) {
    mode.start(reporter);
    windows.doc(window).editLayer = 1;
    view->leftButtonDown(2 * 12, 2 * 9, 0);
    view->mouseMove(2 * 4, 2 * 3, 0);
    EXPECT_EQ(view->zoomMark(), (CanvasRect{4, 3, 12, 9}));  // the outline while dragging
    EXPECT_EQ(reporter.statuses.back(), CKelodrawView::dragLineText(4, 3, 12, 9));
    view->leftButtonUp(2 * 4, 2 * 3, 0);
    EXPECT_FALSE(view->zoomMark().has_value());
    EXPECT_EQ(added, 1);
    EXPECT_EQ(last(), (CanvasRect{4, 3, 12, 9}));
    EXPECT_EQ(set.patterns[0].frames[0].window, window);
    EXPECT_EQ(set.patterns[0].frames[0].layer, 1);

    drag(20, 10, 30, 20);  // method 0: the first frame's size at the pointer
    EXPECT_EQ(last(), CanvasRect::fromSize(30, 20, 9, 7));

    settings.m_SelectMode = kCapturePresetSize;
    settings.m_SAppWidth = 5;
    settings.m_SAppHeight = 6;
    drag(0, 0, 1, 2);
    EXPECT_EQ(last(), CanvasRect::fromSize(1, 2, 5, 6));

    settings.m_SelectMode = kCaptureEveryFrame;
    drag(3, 3, 7, 4);
    EXPECT_EQ(last(), (CanvasRect{3, 3, 7, 4}));
    EXPECT_EQ(added, 4);

    drag(35, 25, 45, 28);  // leaves the image
    EXPECT_EQ(added, 4);
    EXPECT_EQ(reporter.statuses.back(), anm::kOutsideImage);
    EXPECT_EQ(set.patterns[0].frameCount(), 4);
}

TEST_F(Capture, AViewOfAWindowThatIsNotListedAddsNothing) {
    CKelodrawDoc stray;
    stray.initialise(10, 10, Palette{}, 0);
    CKelodrawView other(stray, state, reporter);
    other.setClientSize(10, 10);
    ASSERT_TRUE(other.initialise());
    other.setToolDelegate(kToolFrameRect, &tool);
    mode.start(reporter);
    other.leftButtonDown(0, 0, 0);
    other.leftButtonUp(4, 4, 0);
    EXPECT_EQ(set.patternCount(), 0);
    EXPECT_EQ(added, 0);
}

} // namespace
