#pragma once
// "動画をアニメーションGIF形式で保存": the valid frames of the pattern as one
// animated GIF through the GIF codec.
//
// The logical screen is the animation size; the global table is the common
// palette image's palette (256 entries); the loop count is the setting (0
// endless, 1 once, n ≥ 2 n times in all); the version is left unset. Each
// frame covers its destination rectangle with its own pixels, is shown for
// trunc(delay / 10) hundredths (at least 1, at most 65535) and has the
// chosen disposal. A frame of the common image keeps its indices (with its
// colour key as the transparent index); a frame of another image either
// gets its image's palette as a local table (setting m_bLocalPalette) or
// has its pixels mapped to the common palette by nearest colour. When the
// key's nearest colour is also the nearest colour of a pixel that is drawn,
// the transparent index becomes an index no drawn pixel of the frame uses,
// so that no visible pixel turns transparent.
#include "kelo/animation/export/ExportFrames.h"
#include "kelo/animation/export/ExportSettings.h"

#include <cstdint>
#include <string>

namespace kelo {

class CGifImage;
class Progress;
class Reporter;

// The frame delay in hundredths of a second.
std::uint16_t gifFrameDelay(std::int32_t milliseconds);

// The stream for the pattern (one progress step per frame). Cancelled when
// the progress says so; Failed (after the allocation message) without memory.
ExportResult buildAnimatedGif(const AnmPattern& pattern, const OpenImageWindows& windows, const CKelodrawDoc& common,
                              const GifExportSettings& settings, CGifImage& out, Progress* progress = nullptr);

// Builds and writes the file (through AtomicFile: a cancelled or failed
// export leaves no file and an older file as it was). Without a common
// image "フレームが存在しません。"; the GIF writer reports its own failures.
ExportResult exportAnimatedGif(const std::string& path, const AnmPattern& pattern, const OpenImageWindows& windows,
                               const CKelodrawDoc* common, const GifExportSettings& settings, Reporter& reporter,
                               Progress* progress = nullptr);

} // namespace kelo
