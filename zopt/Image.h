#pragma once

#include <cstdint>

namespace zopt {

// Size of each of the two image buffers, one byte (a colour 0-15) per pixel.
constexpr int kImageBufferSize = 264196;

// A picture held in one of the image buffers: rows of a common stride, top row first.
struct Image {
    std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;

    // Pixels outside the picture (extra columns of a row, rows below it) read as colour 0.
    std::uint8_t at(int x, int y) const
    {
        return (x < width && y < height) ? pixels[y * stride + x] : 0;
    }
};

// Whether a picture of this size fits the buffer.
inline bool fitsImageBuffer(int width, int stride, int height)
{
    return width >= 0 && height >= 0 && static_cast<long long>(stride) * height <= kImageBufferSize;
}

}  // namespace zopt
