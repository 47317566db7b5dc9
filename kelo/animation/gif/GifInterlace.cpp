#include "kelo/animation/gif/GifInterlace.h"

#include <cstring>
#include <vector>

namespace kelo::gif {
namespace {
constexpr std::size_t kStart[4] = {0, 4, 2, 1};
constexpr std::size_t kStep[4] = {8, 8, 4, 2};
} // namespace

void deinterlace(std::uint8_t* rows, std::size_t width, std::size_t height) {
    // from[y]: the stored row that display row y takes.
    std::vector<std::uint32_t> from(height);
    std::size_t stored = 0;
    for (int pass = 0; pass < 4; ++pass)
        for (std::size_t y = kStart[pass]; y < height; y += kStep[pass]) from[y] = std::uint32_t(stored++);
    // The rows move along the cycles of that permutation, one spare row
    // holding the first row of each cycle.
    std::vector<bool> placed(height, false);
    std::vector<std::uint8_t> spare(width);
    for (std::size_t start = 0; start < height; ++start) {
        if (placed[start] || from[start] == start) continue;
        std::memcpy(spare.data(), rows + start * width, width);
        std::size_t y = start;
        while (from[y] != start) {
            std::memcpy(rows + y * width, rows + std::size_t(from[y]) * width, width);
            placed[y] = true;
            y = from[y];
        }
        std::memcpy(rows + y * width, spare.data(), width);
        placed[y] = true;
    }
}

void interlace(const std::uint8_t* display, std::uint8_t* stored, std::size_t width, std::size_t height) {
    std::size_t row = 0;
    for (int pass = 0; pass < 4; ++pass)
        for (std::size_t y = kStart[pass]; y < height; y += kStep[pass])
            std::memcpy(stored + (row++) * width, display + y * width, width);
}

} // namespace kelo::gif
