#include "kelo/animation/export/ExportFrames.h"

#include "kelo/animation/frames/OpenImageWindows.h"

namespace kelo {

std::vector<SourcedFrame> validFrames(const AnmPattern& pattern, const OpenImageWindows& windows) {
    std::vector<SourcedFrame> out;
    for (int i = 0; i < pattern.frameCount(); ++i) {
        const AnmFrame& f = pattern.frames[std::size_t(i)];
        if (const CKelodrawDoc* doc = frameSource(f, windows)) out.push_back({&f, doc, i});
    }
    return out;
}

const CKelodrawDoc* paletteImage(bool useFirstFrame, ImageWindowId chosen, const AnmPattern& pattern,
                                 const OpenImageWindows& windows) {
    if (!useFirstFrame) return windows.document(chosen);
    for (const AnmFrame& f : pattern.frames)
        if (const CKelodrawDoc* doc = frameSource(f, windows)) return doc;
    return nullptr;
}

} // namespace kelo
