#include "kelo/animation/export/AnimatedGifExport.h"

#include "kelo/animation/export/ExportMessages.h"
#include "kelo/animation/frames/FrameCompose.h"
#include "kelo/animation/gif/GifImage.h"
#include "kelo/base/Progress.h"
#include "kelo/base/Reporter.h"
#include "kelo/document/KelodrawDoc.h"
#include "kelo/document/palette/NearestColour.h"

#include <algorithm>
#include <array>
#include <new>

namespace kelo {
namespace {

std::vector<PaletteEntry> table(const Palette& palette) { return {palette.begin(), palette.end()}; }

// `source` through `map` into `out`; a keyed pixel becomes the transparent
// index, the key's nearest colour unless a drawn pixel has that index too,
// then an index no drawn pixel uses (while there is one). Returns it.
std::uint8_t mapToCommon(const Plane& source, Plane& out, const std::array<std::uint8_t, 256>& map, bool keyed,
                         std::uint8_t key) {
    std::array<bool, 256> used{};
    for (std::size_t i = 0; i < source.size(); ++i) {
        const std::uint8_t v = source[i];
        if (keyed && v == key) continue;
        out[i] = map[v];
        used[out[i]] = true;
    }
    if (!keyed) return 0;
    std::uint8_t transparent = map[key];
    if (used[transparent]) {
        const auto free = std::find(used.begin(), used.end(), false);
        if (free != used.end()) transparent = std::uint8_t(free - used.begin());
    }
    for (std::size_t i = 0; i < source.size(); ++i)
        if (source[i] == key) out[i] = transparent;
    return transparent;
}

} // namespace

std::uint16_t gifFrameDelay(std::int32_t milliseconds) {
    return std::uint16_t(std::clamp<std::int32_t>(milliseconds / 10, 1, 65535));
}

ExportResult buildAnimatedGif(const AnmPattern& pattern, const OpenImageWindows& windows, const CKelodrawDoc& common,
                              const GifExportSettings& settings, CGifImage& gif, Progress* progress) {
    try {
        gif = CGifImage();
        gif.screenWidth = pattern.width;
        gif.screenHeight = pattern.height;
        gif.globalTable = table(common.palette);
        gif.loopCount = std::uint16_t(std::clamp(settings.m_nLoop, 0, 65535));
        const std::vector<SourcedFrame> frames = validFrames(pattern, windows);
        int done = 0;
        for (const SourcedFrame& s : frames) {
            const AnmFrame& f = *s.frame;
            const FrameClip c = frameOnCanvas(f, pattern.width, pattern.height);
            if (c.width > 0 && c.height > 0) {
                CGifFrame& g = gif.addFrame();
                g.left = c.left;
                g.top = c.top;
                g.right = c.left + c.width;
                g.bottom = c.top + c.height;
                g.delay = gifFrameDelay(f.delay);
                g.disposal = std::uint8_t(std::clamp(settings.m_nBGMode, 0, 7));
                g.pixels.resize(std::size_t(c.width) * std::size_t(c.height));
                for (int y = 0; y < c.height; ++y)
                    frameRow(f, *s.doc, c.y0 + y, c.x0, c.width, g.pixels.data() + std::size_t(y) * std::size_t(c.width));
                if (s.doc == &common || settings.m_bLocalPalette) {
                    if (s.doc != &common) g.localTable = table(s.doc->palette);
                    g.transparent = f.colourKeyEnabled;
                    g.transparentIndex = f.colourKeyEnabled ? f.colourKey : 0;
                } else {
                    const Plane source = g.pixels;
                    const auto map = NearestColour::map(s.doc->palette, common.palette);
                    g.transparent = f.colourKeyEnabled;
                    g.transparentIndex = mapToCommon(source, g.pixels, map, f.colourKeyEnabled, f.colourKey);
                }
            }
            if (!reportProgress(progress, ++done, int(frames.size()))) return ExportResult::Cancelled;
        }
    } catch (const std::bad_alloc&) {
        reportAllocationFailure("exportAnimatedGif");
        return ExportResult::Failed;
    }
    return ExportResult::Written;
}

ExportResult exportAnimatedGif(const std::string& path, const AnmPattern& pattern, const OpenImageWindows& windows,
                               const CKelodrawDoc* common, const GifExportSettings& settings, Reporter& reporter,
                               Progress* progress) {
    if (!common) {
        reporter.message(anm::kNoFrames, "KELO", MessageIcon::Warning);
        return ExportResult::Failed;
    }
    const int steps = int(validFrames(pattern, windows).size());
    CGifImage gif;
    ProgressStage building(progress, 0, 2 * steps);
    const ExportResult built = buildAnimatedGif(pattern, windows, *common, settings, gif, progress ? &building : nullptr);
    if (built != ExportResult::Written) return built;
    ProgressStage writing(progress, steps, 2 * steps);
    if (gif.Write(path, reporter, &writing)) return ExportResult::Written;
    return writing.cancelled() ? ExportResult::Cancelled : ExportResult::Failed;
}

} // namespace kelo
