#include "kelo/animation/frames/CaptureTool.h"

#include "kelo/animation/frames/FrameMessages.h"
#include "kelo/animation/frames/OpenImageWindows.h"
#include "kelo/base/AnimationWindowSettings.h"
#include "kelo/base/Reporter.h"
#include "kelo/editing/DrawingState.h"

namespace kelo {

bool CaptureMode::active() const { return state_.tool == kToolFrameRect; }

void CaptureMode::start(Reporter& reporter) {
    if (active()) {
        end();
        return;
    }
    previousTool_ = state_.tool;
    state_.setTool(kToolFrameRect);
    reporter.status(anm::kCapturePrompt);
}

void CaptureMode::end() {
    if (active()) state_.setTool(previousTool_);
}

FrameCaptureTool::FrameCaptureTool(AnmPatternSet& set, const OpenImageWindows& windows,
                                   const AnimationFrameWindowSettings& settings)
    : set_(set), windows_(windows), settings_(settings) {}

CaptureSize FrameCaptureTool::size() const {
    return {settings_.m_SelectMode, settings_.m_SAppWidth, settings_.m_SAppHeight};
}

CanvasRect FrameCaptureTool::rectTo(int x, int y) const {
    return captureRect(size(), set_.currentPattern(), anchorX_, anchorY_, x, y);
}

void FrameCaptureTool::buttonDown(CKelodrawView& view, int x, int y, bool right, unsigned) {
    if (right) return;
    dragging_ = &view;
    anchorX_ = x;
    anchorY_ = y;
    view.reporter().status(anm::kDragPrompt);
    view.setMarkedRect(rectTo(x, y));
}

void FrameCaptureTool::mouseMove(CKelodrawView& view, int x, int y, unsigned) {
    if (dragging_ != &view) return;
    const CanvasRect r = rectTo(x, y);
    view.setMarkedRect(r);
    view.reporter().status(CKelodrawView::dragLineText(r.left, r.top, r.right, r.bottom));
}

void FrameCaptureTool::buttonUp(CKelodrawView& view, int x, int y, bool right, unsigned) {
    if (right || dragging_ != &view) return;
    dragging_ = nullptr;
    const CanvasRect r = rectTo(x, y);
    view.setMarkedRect(std::nullopt);
    const ImageWindowId window = windowOfDocument(windows_, &view.document());
    if (window == kNoWindow) return;
    if (captureFrame(set_, window, view.document(), view.document().editLayer, r, view.reporter()) ==
            AddFrameResult::Added &&
        onFrameAdded)
        onFrameAdded();
}

} // namespace kelo
