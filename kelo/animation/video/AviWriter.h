#pragma once
// AVI files written through FFmpeg's libraries (libavformat's AVI muxer,
// libavcodec's encoders, libswscale for the encoders' pixel formats).
//
// The writer itself lives in the video module libkelo-video.so
// (VideoModule.h), loaded at the first call of these functions, so that
// neither the kelo program's batch mode nor the editor's start loads FFmpeg.
// Nothing outside this folder includes an FFmpeg header. Without the module
// aviEncoders() is empty and openAviWriter() reports it.
//
// Uncompressed streams hold the pictures as Windows bitmaps do: rows bottom
// to top, each padded to 4 bytes; 8-bit pictures carry their 256-entry
// palette in the stream format, 16-bit ones are 5-5-5. Samples are written
// at their positions of 1/FPS s; the gaps between them are empty samples,
// which players show as the picture before. The file is written to a
// temporary name and put in place by finish() (AtomicFile).
#include "kelo/animation/export/AviExport.h"

#include <memory>
#include <string>
#include <vector>

namespace kelo {

class Reporter;

// An encoder the AVI export can use: `name` is libavcodec's encoder name
// ("ffv1", "png"; empty for uncompressed frames), `description` what the
// choice shows.
struct AviEncoder {
    std::string name;
    std::string description;
};

// Uncompressed frames first, then every video encoder of this FFmpeg whose
// streams an AVI file can hold, by description.
std::vector<AviEncoder> aviEncoders();

// Opens `path` for writing (through a temporary file) with one video stream
// of `format` compressed by `encoder`. Null after the message:
// "ファイルを作成出来ませんでした。" when the file cannot be made,
// "この圧縮プログラムは使用出来ません。" when the encoder or the AVI file
// cannot take the format.
std::unique_ptr<AviSampleWriter> openAviWriter(const std::string& path, const AviFormat& format,
                                               const std::string& encoder, Reporter& reporter);

} // namespace kelo
