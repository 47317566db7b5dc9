// The one exported function of libkelo-video.so.
#include "kelo/animation/video/VideoModule.h"

extern "C" __attribute__((visibility("default"))) const kelo::VideoModuleEntry* kelo_video_entry() {
    static const kelo::VideoModuleEntry entry{kelo::kVideoModuleVersion, &kelo::ffmpeg::aviEncoders,
                                              &kelo::ffmpeg::openAviWriter};
    return &entry;
}
