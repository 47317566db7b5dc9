#pragma once
// Capture mode: the editor's tool 20 (kToolFrameRect) marks frame rectangles
// in the image windows. CaptureMode switches the tool in and out (keeping
// the tool that was in use); FrameCaptureTool is the canvas's delegate for
// tool 20: a left drag outlines the rectangle the capture method gives and
// its release adds the frame to the current pattern, from the view's image
// and edit layer.
#include "kelo/animation/frames/FrameCapture.h"
#include "kelo/editing/canvas/KelodrawView.h"

#include <functional>

namespace kelo {

class DrawingState;
class OpenImageWindows;
class Reporter;
struct AnimationFrameWindowSettings;

class CaptureMode {
public:
    explicit CaptureMode(DrawingState& state) : state_(state) {}
    bool active() const;
    // "取り込み開始": the capture tool becomes the current tool and the status
    // line asks for a frame (kCapturePrompt). Again while active: ends it.
    void start(Reporter& reporter);
    // "取り込み終了", "通常ｶｰｿﾙ": the tool in use before comes back.
    void end();

private:
    DrawingState& state_;
    int previousTool_ = ID_NORMAL_PEN;
};

class FrameCaptureTool : public ToolDelegate {
public:
    // The capture method and preset size are read from `settings` at each drag.
    FrameCaptureTool(AnmPatternSet& set, const OpenImageWindows& windows, const AnimationFrameWindowSettings& settings);

    // Called after a frame was added.
    std::function<void()> onFrameAdded;

    void buttonDown(CKelodrawView& view, int x, int y, bool right, unsigned modifiers) override;
    void mouseMove(CKelodrawView& view, int x, int y, unsigned modifiers) override;
    void buttonUp(CKelodrawView& view, int x, int y, bool right, unsigned modifiers) override;

private:
    CaptureSize size() const;
    CanvasRect rectTo(int x, int y) const;

    AnmPatternSet& set_;
    const OpenImageWindows& windows_;
    const AnimationFrameWindowSettings& settings_;
    CKelodrawView* dragging_ = nullptr;
    int anchorX_ = 0, anchorY_ = 0;
};

} // namespace kelo
