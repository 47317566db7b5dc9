#include "kelo/animation/frames/FrameCapture.h"

#include "kelo/animation/frames/FrameMessages.h"
#include "kelo/animation/frames/OpenImageWindows.h"
#include "kelo/base/Reporter.h"
#include "kelo/document/KelodrawDoc.h"

#include <algorithm>

namespace kelo {
namespace {

// The last frame of the current pattern when it can be walked on from.
const AnmFrame* lastValidFrame(const AnmPatternSet& set, const OpenImageWindows& windows, const CKelodrawDoc*& image) {
    const AnmPattern* pattern = set.currentPattern();
    if (!pattern || pattern->frames.empty()) return nullptr;
    const AnmFrame& last = pattern->frames.back();
    image = frameSource(last, windows);
    return image ? &last : nullptr;
}

NewFrame like(const AnmFrame& last, const AnmPatternSet& set, int x, int y) {
    NewFrame f;
    f.window = last.window;
    f.layer = last.layer;
    f.x1 = x;
    f.y1 = y;
    f.x2 = x + last.width - 1;
    f.y2 = y + last.height - 1;
    f.delay = set.defaults.delay;
    f.colourKeyEnabled = set.defaults.colourKeyEnabled;
    f.colourKey = set.defaults.colourKey;
    return f;
}

} // namespace

AddFrameResult addFrame(AnmPatternSet& set, const NewFrame& n, const CKelodrawDoc& image, Reporter& reporter) {
    if (n.x1 < 0 || n.y1 < 0 || n.x2 >= image.width || n.y2 >= image.height || n.x2 < n.x1 || n.y2 < n.y1 ||
        n.layer < 0 || n.layer >= image.layerCount) {
        reporter.status(anm::kOutsideImage);
        return AddFrameResult::Outside;
    }
    AnmPattern& pattern = set.ensurePattern();
    if (pattern.full()) {
        reporter.message(anm::kNoMoreFrames, anm::kCaption, MessageIcon::Warning);
        return AddFrameResult::Full;
    }
    AnmFrame frame;
    frame.srcX = n.x1;
    frame.srcY = n.y1;
    frame.width = n.x2 - n.x1 + 1;
    frame.height = n.y2 - n.y1 + 1;
    frame.destX = n.destX;
    frame.destY = n.destY;
    frame.delay = n.delay;
    frame.layerMode = set.defaults.layerMode;
    frame.colourKeyEnabled = n.colourKeyEnabled;
    frame.colourKey = n.colourKey;
    frame.window = n.window;
    frame.layer = std::uint16_t(n.layer);
    pattern.insertFrame(pattern.frameCount(), std::move(frame));
    pattern.selectOnly(pattern.frameCount() - 1);
    return AddFrameResult::Added;
}

AddFrameResult captureFrame(AnmPatternSet& set, ImageWindowId window, const CKelodrawDoc& image, int layer,
                            const CanvasRect& corners, Reporter& reporter) {
    NewFrame n;
    n.window = window;
    n.layer = layer;
    n.x1 = corners.left;
    n.y1 = corners.top;
    n.x2 = corners.right;
    n.y2 = corners.bottom;
    n.delay = set.defaults.delay;
    n.colourKeyEnabled = set.defaults.colourKeyEnabled;
    n.colourKey = set.defaults.colourKey;
    return addFrame(set, n, image, reporter);
}

int addImportedFrames(AnmPatternSet& set, ImageWindowId window, const CKelodrawDoc& image, Reporter& reporter) {
    int added = 0;
    for (const FrameListRecord& r : image.frameList) {
        NewFrame n;
        n.window = window;
        n.layer = r.layer;
        n.x1 = r.left;
        n.y1 = r.top;
        n.x2 = r.left + r.width - 1;
        n.y2 = r.top + r.height - 1;
        n.delay = r.delayMs;
        n.destX = r.offsetX;
        n.destY = r.offsetY;
        n.colourKeyEnabled = r.colourKeyEnabled;
        n.colourKey = r.colourKey;
        const AddFrameResult result = addFrame(set, n, image, reporter);
        if (result == AddFrameResult::Full) break;
        if (result == AddFrameResult::Added) ++added;
    }
    return added;
}

bool captureTakesDraggedSize(const CaptureSize& size, const AnmPattern* current) {
    switch (size.method) {
    case kCapturePresetSize: return false;
    case kCaptureEveryFrame: return true;
    default: return !current || current->frames.empty();
    }
}

CanvasRect captureRect(const CaptureSize& size, const AnmPattern* current, int anchorX, int anchorY, int x, int y) {
    if (captureTakesDraggedSize(size, current))
        return {std::min(anchorX, x), std::min(anchorY, y), std::max(anchorX, x), std::max(anchorY, y)};
    int w = size.presetWidth, h = size.presetHeight;
    if (size.method != kCapturePresetSize) {
        w = current->frames.front().width;
        h = current->frames.front().height;
    }
    return CanvasRect::fromSize(x, y, std::max(w, 1), std::max(h, 1));
}

int captureRight(AnmPatternSet& set, const OpenImageWindows& windows, int count, Reporter& reporter) {
    const CKelodrawDoc* image = nullptr;
    const AnmFrame* lastFrame = lastValidFrame(set, windows, image);
    if (!lastFrame) return 0;
    const AnmFrame last = *lastFrame;  // the pattern grows under it
    const std::int64_t w = last.width, h = last.height;
    std::int64_t x = std::int64_t(last.srcX) + w, y = last.srcY;
    int added = 0;
    for (int i = 0; i < count; ++i) {
        if (x + w > image->width) {
            x = 0;
            y += h;
        }
        if (x + w > image->width || y + h > image->height) break;
        if (addFrame(set, like(last, set, int(x), int(y)), *image, reporter) != AddFrameResult::Added) break;
        ++added;
        x += w;
    }
    return added;
}

int captureNear(AnmPatternSet& set, const OpenImageWindows& windows, int count, int dx, int dy, Reporter& reporter) {
    const CKelodrawDoc* image = nullptr;
    const AnmFrame* lastFrame = lastValidFrame(set, windows, image);
    if (!lastFrame) return 0;
    const AnmFrame last = *lastFrame;
    std::int64_t x = last.srcX, y = last.srcY;
    int added = 0;
    for (int i = 0; i < count; ++i) {
        x += dx;
        y += dy;
        if (x < 0 || y < 0 || x + last.width > image->width || y + last.height > image->height) break;
        if (addFrame(set, like(last, set, int(x), int(y)), *image, reporter) != AddFrameResult::Added) break;
        ++added;
    }
    return added;
}

} // namespace kelo
