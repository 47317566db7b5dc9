#include "kelo/animation/frames/OpenImageWindows.h"

#include "kelo/document/KelodrawDoc.h"

namespace kelo {

ImageWindowId findWindowByTitle(const OpenImageWindows& windows, std::string_view title) {
    for (ImageWindowId id : windows.windows())
        if (windows.title(id) == title) return id;
    return kNoWindow;
}

ImageWindowId windowOfDocument(const OpenImageWindows& windows, const CKelodrawDoc* doc) {
    if (!doc) return kNoWindow;
    for (ImageWindowId id : windows.windows())
        if (windows.document(id) == doc) return id;
    return kNoWindow;
}

bool frameFitsImage(const AnmFrame& frame, const CKelodrawDoc& image) {
    // 64-bit sums: a frame read from a file may hold any 32-bit numbers.
    const std::int64_t right = std::int64_t(frame.srcX) + frame.width;
    const std::int64_t bottom = std::int64_t(frame.srcY) + frame.height;
    return frame.srcX >= 0 && frame.srcY >= 0 && frame.width >= 1 && frame.height >= 1 && right <= image.width &&
           bottom <= image.height && frame.layer < image.layerCount;
}

bool isFrameValid(const AnmFrame& frame, const OpenImageWindows& windows) {
    return frameSource(frame, windows) != nullptr;
}

const CKelodrawDoc* frameSource(const AnmFrame& frame, const OpenImageWindows& windows) {
    if (frame.window == kNoWindow) return nullptr;
    const CKelodrawDoc* doc = windows.document(frame.window);
    return doc && frameFitsImage(frame, *doc) ? doc : nullptr;
}

} // namespace kelo
