#pragma once
// Adding frames to the current pattern: from a rectangle dragged in an image
// window (capture mode), from the frame records a GIF import left in a
// document, and the two continuous captures that walk on from the last frame.
#include "kelo/animation/frames/AnmPatternSet.h"
#include "kelo/editing/canvas/CanvasRect.h"

namespace kelo {

class CKelodrawDoc;
class OpenImageWindows;
class Reporter;

enum class AddFrameResult {
    Added,
    Outside,  // the rectangle leaves the image (status line: kOutsideImage)
    Full,     // 512 frames in the current pattern (message: kNoMoreFrames)
};

// A frame to add: its source, the corners (inclusive) of its rectangle in
// the image, and the values it starts with.
struct NewFrame {
    ImageWindowId window = kNoWindow;
    int layer = 0;
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
    std::int32_t delay = 0;
    std::int32_t destX = 0, destY = 0;
    bool colourKeyEnabled = false;
    std::uint8_t colourKey = 0;
};

// Adds the frame to the current pattern of `set` (making a pattern first
// when there is none). Refused when a corner lies outside `image` or the
// layer is not one of its layers (status kOutsideImage, nothing made), or
// when the pattern is full (message kNoMoreFrames). The frame gets the
// window's default layer mode; it becomes the only selected and the current
// frame, and the animation size grows to hold it.
AddFrameResult addFrame(AnmPatternSet& set, const NewFrame& frame, const CKelodrawDoc& image, Reporter& reporter);

// A captured rectangle: destination (0, 0) and the window's default delay and
// colour key.
AddFrameResult captureFrame(AnmPatternSet& set, ImageWindowId window, const CKelodrawDoc& image, int layer,
                            const CanvasRect& corners, Reporter& reporter);

// The frame records a GIF import left in `image` (shown in `window`) become
// frames of the current pattern, until one is refused for a full pattern.
// Returns the number added. The records stay in the document.
int addImportedFrames(AnmPatternSet& set, ImageWindowId window, const CKelodrawDoc& image, Reporter& reporter);

// The capture methods ("m_SelectMode").
enum CaptureMethod : int {
    kCaptureFirstFrameSize = 0,  // the first frame is dragged, later ones take its size
    kCapturePresetSize = 1,      // "m_SAppWidth" × "m_SAppHeight" at the pointer
    kCaptureEveryFrame = 2,      // every frame is dragged
};

struct CaptureSize {
    int method = kCaptureFirstFrameSize;
    int presetWidth = 32, presetHeight = 32;
};

// Whether the method takes the size from the drag: the user then drags a
// rectangle, otherwise only points at the top-left corner.
bool captureTakesDraggedSize(const CaptureSize& size, const AnmPattern* current);
// The rectangle (inclusive corners) a drag from the anchor to the pointer
// gives: the dragged box, or a box of the fixed size with its top-left at the
// pointer.
CanvasRect captureRect(const CaptureSize& size, const AnmPattern* current, int anchorX, int anchorY, int x, int y);

// "最後のﾌﾚｰﾑの右側を連続取り込み": from the last frame of the current
// pattern, up to `count` frames of its size to its right, wrapping to x = 0 of
// the next row when a frame would pass the right edge, and stopping when a
// frame no longer fits or an add fails. Returns the number added.
int captureRight(AnmPatternSet& set, const OpenImageWindows& windows, int count, Reporter& reporter);
// "最後のﾌﾚｰﾑの付近を連続取り込み": up to `count` frames, each moved by
// (dx, dy) from the one before, stopping before a frame would leave the image
// or when an add fails. Returns the number added.
int captureNear(AnmPatternSet& set, const OpenImageWindows& windows, int count, int dx, int dy, Reporter& reporter);

} // namespace kelo
