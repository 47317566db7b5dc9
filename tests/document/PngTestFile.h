#pragma once
// PNG files of any kind made with libpng itself, for the reader tests.
#include "FileTestSupport.h"

#include <png.h>

#include <cstdlib>

namespace kelo::testing {

struct PngSpec {
    int width = 4, height = 3;
    int depth = 8;
    int colourType = PNG_COLOR_TYPE_PALETTE;
    bool interlace = false;
    int paletteEntries = 256;  // palette images: entry i is (i, 255 - i, i / 2)
    Bytes alpha;               // tRNS values for palette images
    Bytes samples;             // one sample (or pixel for palette) per byte, rows top to bottom;
                               // truecolour takes three bytes per pixel
};

inline Bytes makePng(const PngSpec& s) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) std::abort();
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* o = static_cast<Bytes*>(png_get_io_ptr(p));
            o->insert(o->end(), data, data + n);
        },
        [](png_structp) {});
    png_set_IHDR(png, info, png_uint_32(s.width), png_uint_32(s.height), s.depth, s.colourType,
                 s.interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color plte[256];
    if (s.colourType == PNG_COLOR_TYPE_PALETTE) {
        for (int i = 0; i < 256; ++i) plte[i] = png_color{png_byte(i), png_byte(255 - i), png_byte(i / 2)};
        png_set_PLTE(png, info, plte, s.paletteEntries);
        if (!s.alpha.empty())
            png_set_tRNS(png, info, const_cast<png_bytep>(s.alpha.data()), int(s.alpha.size()), nullptr);
    }
    png_write_info(png, info);
    if (s.depth < 8) png_set_packing(png);
    const int perPixel = s.colourType == PNG_COLOR_TYPE_RGB ? 3 : 1;
    const int bytesPerSample = s.depth == 16 ? 2 : 1;
    std::vector<png_bytep> rows;
    for (int y = 0; y < s.height; ++y)
        rows.push_back(const_cast<png_bytep>(s.samples.data()) + std::size_t(y) * s.width * perPixel * bytesPerSample);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

} // namespace kelo::testing
