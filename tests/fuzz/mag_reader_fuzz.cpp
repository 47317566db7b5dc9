// libFuzzer target for the MAG reader: any bytes are read or refused without
// reading past the file's parts or copying from outside the picture.
#include "raster_fuzz.h"
#include "kelo/base/Reporter.h"
#include "kelo/document/formats/MagFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kelo::fuzz::limitMemory();
    kelo::SilentReporter quiet;
    kelo::IndexedImage image;
    if (!kelo::decodeMag(data, size, image, "fuzz.mag", quiet)) return 0;
    kelo::fuzz::checkImage(image);
    if (image.width > kelo::kMaxImageSide || image.height > kelo::kMaxImageSide) std::abort();
    const int colours = image.bitsPerPixel == 4 ? 16 : 256;
    for (std::uint8_t v : image.pixels)
        if (v >= colours) std::abort();
    return 0;
}
