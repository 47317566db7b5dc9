// libFuzzer target for the icon reader: any bytes are read or refused; the
// usable images it finds survive the writer and a second read unchanged.
#include "raster_fuzz.h"
#include "kelo/base/Reporter.h"
#include "kelo/document/formats/IcoFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kelo::fuzz::limitMemory();
    kelo::SilentReporter quiet;
    std::vector<kelo::IndexedImage> images;
    if (!kelo::decodeIcon(data, size, images, "fuzz.ico", quiet)) return 0;
    std::vector<kelo::IconEntry> entries;
    for (const kelo::IndexedImage& image : images) {
        kelo::fuzz::checkImage(image);
        if (image.width > 256 || image.height > 256) continue;  // the writer's directory holds 256 at most
        entries.push_back({image.pixels.data(), image.width, image.height, &image.palette, 8, -1});
    }
    if (entries.empty()) return 0;
    kelo::Bytes written;
    bool missingBlack = false;
    if (!kelo::encodeIcon(entries, written, missingBlack)) return 0;
    std::vector<kelo::IndexedImage> back;
    if (!kelo::decodeIcon(written.data(), written.size(), back, "fuzz.ico", quiet)) std::abort();
    if (back.size() != entries.size()) std::abort();
    for (std::size_t i = 0; i < back.size(); ++i)
        if (std::memcmp(back[i].pixels.data(), entries[i].pixels, back[i].pixels.size()) != 0) std::abort();
    return 0;
}
