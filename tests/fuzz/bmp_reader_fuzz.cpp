// libFuzzer target for the bitmap reader: any bytes are read or refused
// without touching memory outside the file, the palette or the plane; what is
// read survives the 8-bit writer and a second read unchanged.
#include "raster_fuzz.h"
#include "kelo/base/Reporter.h"
#include "kelo/document/formats/BmpFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kelo::fuzz::limitMemory();
    kelo::SilentReporter quiet;
    kelo::IndexedImage image;
    if (!kelo::decodeBmp(data, size, image, "fuzz.bmp", quiet)) return 0;
    kelo::fuzz::checkImage(image);
    kelo::Bytes written;
    if (!kelo::encodeBmp(image.pixels.data(), image.width, image.height, image.palette, 8, written)) return 0;
    kelo::IndexedImage back;
    if (!kelo::decodeBmp(written.data(), written.size(), back, "fuzz.bmp", quiet)) std::abort();
    if (back.pixels != image.pixels || back.palette != image.palette) std::abort();
    return 0;
}
