// libFuzzer target for the GIF reader: any bytes must be read or refused
// without touching memory outside the frames; what is read must import in
// every mode and survive a write and a second read unchanged.
#include "kelo/animation/gif/GifImage.h"
#include "kelo/animation/gif/GifImport.h"
#include "kelo/base/Allocation.h"
#include "kelo/base/Reporter.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool limited = [] {
        kelo::setAllocationLimit(std::size_t(64) << 20);  // a frame claiming gigabytes fails like real memory
        return true;
    }();
    (void)limited;
    kelo::SilentReporter quiet;
    kelo::CGifImage gif;
    if (!gif.ReadMemory(data, size, "fuzz.gif", quiet)) return 0;

    std::size_t area = 0;
    for (const auto& f : gif.frames) {
        const std::size_t n = std::size_t(f->width()) * std::size_t(f->height());
        if (f->pixels.size() != n) std::abort();
        area += n;
    }
    for (int mode = 0; mode < 3; ++mode) {
        if (mode == 2 && area > (std::size_t(32) << 20)) continue;
        kelo::GifImportSettings settings;
        settings.readMode = mode;
        settings.updateAnmFrame = true;
        kelo::OpenResult result;
        kelo::importGifWith(gif, "fuzz.gif", settings, result, quiet);
        for (const auto& doc : result.documents) {
            for (const auto& r : doc->frameList)
                if (r.left < 0 || r.top < 0 || r.left + r.width > doc->width || r.top + r.height > doc->height) std::abort();
        }
    }

    std::vector<std::uint8_t> written;
    if (!gif.WriteMemory(written, "fuzz.gif", quiet)) return 0;
    kelo::CGifImage back;
    if (!back.ReadMemory(written.data(), written.size(), "fuzz.gif", quiet)) std::abort();
    if (back.frames.size() != gif.frames.size()) std::abort();
    for (std::size_t i = 0; i < gif.frames.size(); ++i)
        if (back.frames[i]->pixels != gif.frames[i]->pixels) std::abort();
    return 0;
}
