// libFuzzer target for the PNG reader (libpng underneath): any bytes are read
// or refused; what is read survives the writer and a second read unchanged.
#include "raster_fuzz.h"
#include "kelo/base/Reporter.h"
#include "kelo/document/formats/PngFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kelo::fuzz::limitMemory();
    kelo::SilentReporter quiet;
    kelo::IndexedImage image;
    if (!kelo::decodePng(data, size, image, "fuzz.png", quiet)) return 0;
    kelo::fuzz::checkImage(image);
    if (image.width > kelo::kMaxImageSide || image.height > kelo::kMaxImageSide) std::abort();
    kelo::PngWriteSettings settings;
    settings.transparent = image.transparentIndex >= 0;
    settings.transparentIndex = image.transparentIndex;
    kelo::Bytes written;
    if (!kelo::encodePng(image.pixels.data(), image.width, image.height, image.palette, settings, written, "fuzz.png",
                         quiet))
        return 0;
    kelo::IndexedImage back;
    if (!kelo::decodePng(written.data(), written.size(), back, "fuzz.png", quiet)) std::abort();
    if (back.pixels != image.pixels || back.transparentIndex != image.transparentIndex) std::abort();
    return 0;
}
