// The editor's side of the video module: finds libkelo-video.so beside the
// program, in ../lib/kelo relative to it (installed), or where the build put
// it, loads it at the first use and forwards to it.
#include "kelo/animation/video/VideoModule.h"

#include "kelo/animation/export/ExportMessages.h"
#include "kelo/base/Reporter.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <mutex>

namespace kelo {
namespace {

bool isFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string programFolder() {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return ".";
    const std::string path(buffer, std::size_t(n));
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// The module's table, or null when it cannot be had (then `why` says why).
const VideoModuleEntry* module(std::string& why) {
    static std::once_flag once;
    static const VideoModuleEntry* entry = nullptr;
    static std::string failure;
    std::call_once(once, [] {
        const std::string folder = programFolder();
        std::vector<std::string> candidates{folder + "/" + kVideoModuleName,
                                            folder + "/../lib/kelo/" + kVideoModuleName};
#ifdef KELO_VIDEO_MODULE_BUILT
        candidates.push_back(KELO_VIDEO_MODULE_BUILT);  // programs of the build tree (tests, benchmarks)
#endif
        for (const std::string& path : candidates) {
            if (!isFile(path)) continue;
            void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!library) {
                const char* error = ::dlerror();
                failure = error ? error : path;
                return;
            }
            using Get = const VideoModuleEntry* (*)();
            auto get = reinterpret_cast<Get>(::dlsym(library, kVideoModuleEntryName));
            const VideoModuleEntry* found = get ? get() : nullptr;
            if (!found || found->version != kVideoModuleVersion) {
                failure = path + ": not a video module of this version";
                return;
            }
            entry = found;
            return;
        }
        failure = std::string(kVideoModuleName) + " not found";
    });
    why = failure;
    return entry;
}

} // namespace

std::vector<AviEncoder> aviEncoders() {
    std::string why;
    const VideoModuleEntry* video = module(why);
    return video ? video->encoders() : std::vector<AviEncoder>{};
}

std::unique_ptr<AviSampleWriter> openAviWriter(const std::string& path, const AviFormat& format,
                                               const std::string& encoder, Reporter& reporter) {
    std::string why;
    const VideoModuleEntry* video = module(why);
    if (!video) {
        reporter.message(std::string(anm::kCodecUnusable) + "\n\n" + why, path, MessageIcon::Error);
        return nullptr;
    }
    return video->open(path, format, encoder, reporter);
}

} // namespace kelo
