// Open work (a Bezier curve being placed, a continuous-line chain, any work a
// tool registers) is finished as drawn so far when the user turns to another
// tool or layer: one history entry, nothing lost, undo free again.
#include "CanvasFixture.h"

#include "kelo/palette/PaletteOperations.h"

#include <gtest/gtest.h>

using namespace kelo;
using namespace kelo::test;

namespace {

void drag(Canvas& c, int x0, int y0, int x1, int y1) {
    c.view->leftButtonDown(x0, y0, kModLeftButton);
    c.view->mouseMove(x1, y1, kModLeftButton);
    c.view->leftButtonUp(x1, y1, 0);
}

// A Bezier of four points with its start, end and one control point placed.
void openBezier(Canvas& c) {
    c.options.pen_bezier_element = 4;
    c.options.pen_bezier_precision = 9;
    c.state.setTool(ID_BEZIER);
    drag(c, 0, 7, 11, 7);
    drag(c, 3, 0, 3, 0);
    ASSERT_TRUE(c.view->bezierOpen());
    ASSERT_TRUE(c.recorder.kinds.empty());
}

// A chain with two fixed segments and the rubber segment at (0,5).
void openChain(Canvas& c) {
    c.options.enable_line_cont = true;
    c.state.setTool(ID_LINE);
    c.view->leftButtonDown(0, 0, kModLeftButton);
    c.view->leftButtonUp(0, 0, 0);
    c.view->mouseMove(6, 0, 0);
    c.view->leftButtonDown(6, 0, kModLeftButton);
    c.view->leftButtonUp(6, 0, 0);
    c.view->mouseMove(6, 5, 0);
    c.view->leftButtonDown(6, 5, kModLeftButton);
    c.view->leftButtonUp(6, 5, 0);
    c.view->mouseMove(0, 5, 0);
    ASSERT_TRUE(c.view->lineChainOpen());
}

// A stand-in for work another tool registers.
struct Work : OpenWork {
    bool open = true;
    int finished = 0;
    bool workOpen() const override { return open; }
    void finishWork() override {
        ++finished;
        open = false;
    }
};

} // namespace

TEST(OpenWork, AnotherToolFinishesTheCurveAsShownAndFreesTheHistory) {
    Canvas c(12, 8);
    openBezier(c);
    const std::string shown = c.picture();
    EXPECT_TRUE(c.view->refusesUndo());
    c.state.setTool(ID_NORMAL_PEN);
    EXPECT_FALSE(c.view->bezierOpen());
    EXPECT_FALSE(c.view->hasOpenWork());
    EXPECT_EQ(c.picture(), shown);  // nothing drawn is lost
    EXPECT_EQ(c.recorder.kinds, std::vector<int>{25});
    EXPECT_EQ(c.view->strokeBaseCopy(), c.doc.edit().plane);  // committed
    EXPECT_TRUE(std::all_of(c.recorder.baseAtRecord.begin(), c.recorder.baseAtRecord.end(),
                            [](auto v) { return v == 0; }));  // the entry holds the picture before the curve
    c.reporter.messages.clear();
    EXPECT_FALSE(c.view->refusesUndo());
    // The pen draws and records as usual; the next curve starts afresh.
    drag(c, 5, 5, 6, 5);
    EXPECT_EQ(c.recorder.kinds, (std::vector<int>{25, 25}));
    EXPECT_FALSE(c.view->refusesUndo());
    EXPECT_TRUE(c.reporter.messages.empty());
}

TEST(OpenWork, AnotherToolFinishesTheChainWithItsFixedSegments) {
    Canvas c(8, 6);
    openChain(c);
    EXPECT_EQ(c.picture(), art({"#######.", "......#.", "......#.", "......#.", "......#.", "#######."}));
    c.state.setTool(ID_BOX);
    EXPECT_FALSE(c.view->lineChainOpen());
    // As a double click finishes it: the rubber segment goes, the fixed ones stay.
    EXPECT_EQ(c.picture(), art({"#######.", "......#.", "......#.", "......#.", "......#.", "......#."}));
    EXPECT_EQ(c.recorder.kinds, std::vector<int>{25});
    EXPECT_EQ(c.view->strokeBaseCopy(), c.doc.edit().plane);
    EXPECT_FALSE(c.view->refusesUndo());
}

TEST(OpenWork, AChainWithoutAFixedSegmentEndsWithoutAnEntry) {
    Canvas c(8, 6);
    c.options.enable_line_cont = true;
    c.state.setTool(ID_LINE);
    c.view->leftButtonDown(1, 1, kModLeftButton);
    c.view->leftButtonUp(1, 1, 0);
    c.view->mouseMove(5, 1, 0);  // only the rubber segment
    c.state.setTool(ID_NORMAL_PEN);
    EXPECT_FALSE(c.view->lineChainOpen());
    EXPECT_TRUE(c.setPixels().empty());
    EXPECT_TRUE(c.recorder.kinds.empty());
}

TEST(OpenWork, WhatIsNoToolChangeKeepsTheWorkOpen) {
    Canvas c(12, 8);
    openBezier(c);
    c.state.setTool(ID_BEZIER);  // the same tool again
    c.state.setColours(3, 4);    // other drawing state
    EXPECT_TRUE(c.view->bezierOpen());
    // Shift gives the temporary hand for one drag; the curve stays open.
    c.view->leftButtonDown(4, 4, kModLeftButton | kModShift);
    c.state.notifyChanged();
    c.view->leftButtonUp(4, 4, 0);
    EXPECT_TRUE(c.view->bezierOpen());
    EXPECT_TRUE(c.recorder.kinds.empty());
    // The curve is still placed as usual: the last point finishes it.
    c.state.setTool(ID_BEZIER);
    drag(c, 8, 0, 8, 0);
    EXPECT_FALSE(c.view->bezierOpen());
    EXPECT_EQ(c.recorder.kinds, std::vector<int>{25});
}

TEST(OpenWork, AToolChangeDuringADragEndsTheDragToo) {
    Canvas c(12, 8);
    openBezier(c);
    c.view->leftButtonDown(5, 2, kModLeftButton);
    c.view->mouseMove(6, 1, kModLeftButton);
    const std::string shown = c.picture();
    c.state.setTool(ID_SPRAY);  // a shortcut key in the middle of the drag
    EXPECT_EQ(c.view->captureMode(), 0);
    EXPECT_EQ(c.picture(), shown);
    c.view->mouseMove(9, 3, kModLeftButton);
    c.view->leftButtonUp(9, 3, 0);
    EXPECT_EQ(c.picture(), shown);
    EXPECT_EQ(c.recorder.kinds, std::vector<int>{25});
}

TEST(OpenWork, AnotherEditLayerFinishesTheWorkOnTheLayerItWasDrawnOn) {
    Canvas c(12, 8, 2);
    openBezier(c);
    const std::string shown = c.picture();
    c.view->setEditLayer(1);
    EXPECT_FALSE(c.view->bezierOpen());
    EXPECT_EQ(c.recorder.kinds, std::vector<int>{25});
    EXPECT_TRUE(c.setPixels().empty());  // the new edit layer is untouched
    c.doc.editLayer = 0;
    EXPECT_EQ(c.picture(), shown);
}

TEST(OpenWork, RegisteredWorkIsFinishedOnceWithTheViewsOwn) {
    Canvas c(12, 8);
    Work work;
    c.view->addOpenWork(&work);
    c.view->addOpenWork(&work);  // added once
    EXPECT_TRUE(c.view->hasOpenWork());
    c.state.setTool(ID_SELECT_BOX);
    EXPECT_EQ(work.finished, 1);
    c.state.setTool(ID_NORMAL_PEN);
    EXPECT_EQ(work.finished, 1);  // closed work is not asked again
    work.open = true;
    EXPECT_TRUE(c.view->finishOpenWork());  // the frame's call (window change, layer command, close)
    EXPECT_EQ(work.finished, 2);
    EXPECT_FALSE(c.view->finishOpenWork());
    c.view->removeOpenWork(&work);
    work.open = true;
    c.state.setTool(ID_BOX);
    EXPECT_EQ(work.finished, 2);
}

TEST(OpenWork, ACanvasSizeChangeFinishesTheCurveBeforeItsOwnEntry) {
    Canvas c(12, 8);
    openBezier(c);
    ASSERT_TRUE(c.view->changeCanvasSize(14, 8));
    EXPECT_FALSE(c.view->bezierOpen());
    EXPECT_EQ(c.recorder.kinds, (std::vector<int>{25, 72}));
}

TEST(OpenWork, APaletteCommandFinishesTheCurveBeforeItsOwnEntry) {
    Canvas c(12, 8);
    openBezier(c);
    const std::string shown = c.picture();
    PaletteOperations palette(c.reporter);
    palette.bind(&c.doc, &c.recorder, c.view.get());
    ASSERT_TRUE(palette.selectAll(0));
    EXPECT_FALSE(c.view->bezierOpen());
    EXPECT_EQ(c.recorder.kinds, (std::vector<int>{25, 4}));
    EXPECT_EQ(c.picture(), shown);
    palette.release();
}
