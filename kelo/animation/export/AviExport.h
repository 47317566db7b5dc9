#pragma once
// "動画をAVI形式で保存": the valid frames of the pattern as the samples of one
// AVI video stream at FPS samples a second.
//
// The canvas (the animation size; indices in the palette image's palette for
// 8-bit output, colours for 16 and 24 bits) starts filled with the
// background: white, black or the custom colour (8-bit: its nearest palette
// index). The pattern is written once, or m_nLoop times with m_bLoop. For
// each frame the canvas is filled with the background again when
// m_bInitFrame is on; the frame is composed onto it (8-bit: a frame of
// another image than the palette image through the nearest colours of the
// palette image, its colour key tested on its own indices); the canvas goes
// out as one key frame at the current sample position, which then advances
// by max(1, trunc(FPS × delay / 1000)) samples. A sample the writer refuses
// is dropped: the position stays and the next frame goes on. The stream ends
// where the last frame's time ends, so the last frame is held for its delay
// too.
#include "kelo/animation/export/ExportFrames.h"
#include "kelo/animation/export/ExportSettings.h"
#include "kelo/document/palette/Palette.h"

#include <cstdint>

namespace kelo {

class Progress;

// The samples a frame of `delay` ms takes at `fps`.
std::int64_t aviSampleCount(int fps, std::int32_t delay);

// The stream's pictures: bitsPerPixel 8 (indices and a 256-entry palette),
// 16 (5 bits a component) or 24.
struct AviFormat {
    int width = 0, height = 0;
    int bitsPerPixel = 24;
    int fps = 1000;
    Palette palette{};
};

// One picture of the stream, rows top to bottom: indices (8 bits) or
// 0x00RRGGBB colours (16 and 24 bits; a 16-bit writer keeps the top five
// bits of each component).
struct AviPicture {
    int width = 0, height = 0;
    const std::uint8_t* indices = nullptr;
    const std::uint32_t* colours = nullptr;
};

// The open AVI file being written.
class AviSampleWriter {
public:
    virtual ~AviSampleWriter() = default;  // without finish(): no file is left
    // One key frame at sample `position`. False: the sample was not written.
    virtual bool writeSample(const AviPicture& picture, std::int64_t position) = 0;
    // Ends the stream at `length` samples and puts the file in place. False
    // (after the message) when that failed.
    virtual bool finish(std::int64_t length) = 0;
};

// The format of the pattern's AVI with these settings; `palette` is the
// palette image (needed for 8-bit output).
AviFormat aviFormat(const AnmPattern& pattern, const AviExportSettings& settings, const CKelodrawDoc* palette);

// The background colour of the settings (0x00RRGGBB).
std::uint32_t aviBackground(const AviExportSettings& settings);

// Writes the samples; progress steps are frames written (loops × valid
// frames). Cancelled leaves the writer unfinished; Failed when the writer
// could not finish.
ExportResult writeAviSamples(const AnmPattern& pattern, const OpenImageWindows& windows,
                             const AviExportSettings& settings, const AviFormat& format, const CKelodrawDoc* palette,
                             AviSampleWriter& writer, Progress* progress = nullptr);

} // namespace kelo
