#pragma once
// What every export starts from: the valid frames of the pattern in order
// (a frame whose window closed, or that no longer fits its image, is
// skipped), each with the document its pixels come from, and the image
// whose palette an export uses.
#include "kelo/animation/frames/AnmPattern.h"

#include <vector>

namespace kelo {

class CKelodrawDoc;
class OpenImageWindows;

enum class ExportResult { Written, Cancelled, Failed };

struct SourcedFrame {
    const AnmFrame* frame;
    const CKelodrawDoc* doc;
    int position;  // index in the pattern
};

std::vector<SourcedFrame> validFrames(const AnmPattern& pattern, const OpenImageWindows& windows);

// The palette image: with `useFirstFrame` the image of the first valid
// frame, else the document of `chosen`; null when there is none.
const CKelodrawDoc* paletteImage(bool useFirstFrame, ImageWindowId chosen, const AnmPattern& pattern,
                                 const OpenImageWindows& windows);

} // namespace kelo
