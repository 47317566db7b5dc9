#include "kelo/animation/export/AviExport.h"

#include "kelo/animation/frames/FrameCompose.h"
#include "kelo/base/Progress.h"
#include "kelo/document/KelodrawDoc.h"
#include "kelo/document/palette/NearestColour.h"

#include <algorithm>

namespace kelo {

std::int64_t aviSampleCount(int fps, std::int32_t delay) {
    return std::max<std::int64_t>(1, std::int64_t(fps) * std::int64_t(delay) / 1000);
}

std::uint32_t aviBackground(const AviExportSettings& s) {
    switch (s.m_nBGColor) {
    case kAviBlack:
        return 0;
    case kAviCustom:
        return packRgb(std::uint8_t(std::clamp(s.m_BGCustom_R, 0, 255)), std::uint8_t(std::clamp(s.m_BGCustom_G, 0, 255)),
                       std::uint8_t(std::clamp(s.m_BGCustom_B, 0, 255)));
    default:
        return 0xFFFFFF;
    }
}

AviFormat aviFormat(const AnmPattern& pattern, const AviExportSettings& settings, const CKelodrawDoc* palette) {
    AviFormat f;
    f.width = pattern.width;
    f.height = pattern.height;
    f.bitsPerPixel = settings.m_nColorType == kAvi8Bit ? 8 : settings.m_nColorType == kAvi16Bit ? 16 : 24;
    f.fps = std::clamp(settings.m_nFPS, 1, kMaxAviFps);
    if (palette) f.palette = palette->palette;
    return f;
}

ExportResult writeAviSamples(const AnmPattern& pattern, const OpenImageWindows& windows,
                             const AviExportSettings& settings, const AviFormat& format, const CKelodrawDoc* palette,
                             AviSampleWriter& writer, Progress* progress) {
    const std::vector<SourcedFrame> frames = validFrames(pattern, windows);
    const bool indexed = format.bitsPerPixel == 8;
    const std::uint32_t background = aviBackground(settings);
    const std::uint8_t backgroundIndex = NearestColour::search(
        format.palette, int(background >> 16), int((background >> 8) & 0xFF), int(background & 0xFF));
    IndexCanvas indices;
    RgbCanvas colours;
    if (indexed)
        indices.resize(format.width, format.height, backgroundIndex);
    else
        colours.resize(format.width, format.height, background);
    AviPicture picture{format.width, format.height, indexed ? indices.pixels.data() : nullptr,
                       indexed ? nullptr : colours.pixels.data()};

    // 8-bit: the colours of each other image, mapped once.
    std::vector<std::pair<const CKelodrawDoc*, std::array<std::uint8_t, 256>>> maps;
    const auto mapFor = [&](const CKelodrawDoc* doc) -> const std::array<std::uint8_t, 256>* {
        if (doc == palette) return nullptr;
        for (const auto& [d, m] : maps)
            if (d == doc) return &m;
        maps.emplace_back(doc, NearestColour::map(doc->palette, format.palette));
        return &maps.back().second;
    };

    const int loops = settings.m_bLoop ? std::clamp(settings.m_nLoop, 1, kMaxExportLoops) : 1;
    const int total = loops * int(frames.size());
    int done = 0;
    std::int64_t position = 0;
    for (int loop = 0; loop < loops; ++loop) {
        for (const SourcedFrame& s : frames) {
            if (settings.m_bInitFrame) {
                if (indexed)
                    indices.fill(backgroundIndex);
                else
                    colours.fill(background);
            }
            if (indexed)
                composeFrame(*s.frame, *s.doc, indices, mapFor(s.doc));
            else
                composeFrame(*s.frame, *s.doc, colours);
            if (writer.writeSample(picture, position)) position += aviSampleCount(format.fps, s.frame->delay);
            if (!reportProgress(progress, ++done, total)) return ExportResult::Cancelled;
        }
    }
    return writer.finish(position) ? ExportResult::Written : ExportResult::Failed;
}

} // namespace kelo
