#pragma once
// The video module (libkelo-video.so): the AVI writer with FFmpeg's libraries,
// in a shared object of its own that the editor loads only when an AVI is
// exported or its encoders are listed, so FFmpeg's hundred-odd libraries
// never slow the editor's start. AviWriter.h is the interface the editor
// uses; VideoLibrary.cpp loads this module behind it.
//
// The module exports one C function, kelo_video_entry(), returning the table
// below. Module and editor are built together by one compiler, so the table
// passes C++ types.
#include "kelo/animation/video/AviWriter.h"

namespace kelo {

namespace ffmpeg {
std::vector<AviEncoder> aviEncoders();
std::unique_ptr<AviSampleWriter> openAviWriter(const std::string& path, const AviFormat& format,
                                               const std::string& encoder, Reporter& reporter);
} // namespace ffmpeg

// Raised when the table changes, so an old module is never used.
inline constexpr int kVideoModuleVersion = 1;

struct VideoModuleEntry {
    int version;
    std::vector<AviEncoder> (*encoders)();
    std::unique_ptr<AviSampleWriter> (*open)(const std::string& path, const AviFormat& format,
                                             const std::string& encoder, Reporter& reporter);
};

inline constexpr const char* kVideoModuleName = "libkelo-video.so";
inline constexpr const char* kVideoModuleEntryName = "kelo_video_entry";

} // namespace kelo
