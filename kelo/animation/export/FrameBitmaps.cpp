#include "kelo/animation/export/FrameBitmaps.h"

#include "kelo/animation/export/ExportMessages.h"
#include "kelo/animation/frames/FramePixels.h"
#include "kelo/base/AtomicFile.h"
#include "kelo/base/Progress.h"
#include "kelo/base/Reporter.h"
#include "kelo/document/KelodrawDoc.h"
#include "kelo/document/formats/BmpFile.h"

#include <cctype>
#include <cstdio>

namespace kelo {

bool hasBmpExtension(const std::string& name) {
    if (name.size() < 4) return false;
    const std::string tail = name.substr(name.size() - 4);
    return tail[0] == '.' && std::tolower((unsigned char)tail[1]) == 'b' &&
           std::tolower((unsigned char)tail[2]) == 'm' && std::tolower((unsigned char)tail[3]) == 'p';
}

std::string frameBitmapName(const std::string& chosen, int number) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "_%03d.bmp", number);
    return chosen.substr(0, chosen.size() - 4) + suffix;
}

ExportResult exportFrameBitmaps(const std::string& chosen, const AnmPattern& pattern, const OpenImageWindows& windows,
                                int bitsPerPixel, Reporter& reporter, Progress* progress) {
    if (!hasBmpExtension(chosen)) {
        reporter.message(anm::kNoExtension, anm::kCaption, MessageIcon::Warning);
        return ExportResult::Failed;
    }
    const std::vector<SourcedFrame> frames = validFrames(pattern, windows);
    AtomicFileGroup group;
    Plane pixels;
    int done = 0;
    for (const SourcedFrame& s : frames) {
        const AnmFrame& f = *s.frame;
        if (!frameSourcePixels(f, *s.doc, pixels)) return ExportResult::Failed;
        if (!writeBmpFile(frameBitmapName(chosen, s.position + 1), pixels.data(), f.width, f.height, s.doc->palette,
                          bitsPerPixel, reporter))
            return ExportResult::Failed;
        if (!reportProgress(progress, ++done, int(frames.size()))) return ExportResult::Cancelled;
    }
    if (!group.commit()) {
        reporter.message(anm::kWriteFailed, group.failedPath(), MessageIcon::Error);
        return ExportResult::Failed;
    }
    return ExportResult::Written;
}

} // namespace kelo
