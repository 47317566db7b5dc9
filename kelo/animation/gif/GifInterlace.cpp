#include "kelo/animation/gif/GifInterlace.h"

#include <cstring>

namespace kelo::gif {
namespace {
constexpr std::size_t kStart[4] = {0, 4, 2, 1};
constexpr std::size_t kStep[4] = {8, 8, 4, 2};
} // namespace

void deinterlace(std::uint8_t* rows, std::uint8_t* temp, std::size_t width, std::size_t height) {
    std::memcpy(temp, rows, width * height);
    std::size_t stored = 0;
    for (int pass = 0; pass < 4; ++pass)
        for (std::size_t y = kStart[pass]; y < height; y += kStep[pass])
            std::memcpy(rows + y * width, temp + (stored++) * width, width);
}

void interlace(const std::uint8_t* display, std::uint8_t* stored, std::size_t width, std::size_t height) {
    std::size_t row = 0;
    for (int pass = 0; pass < 4; ++pass)
        for (std::size_t y = kStart[pass]; y < height; y += kStep[pass])
            std::memcpy(stored + (row++) * width, display + y * width, width);
}

} // namespace kelo::gif
