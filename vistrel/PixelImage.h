#pragma once
// A plain 32-bit image, one 0xAARRGGBB word a pixel, rows top to bottom
// without padding (the layout of QImage::Format_RGB32 and of the screen's
// 24-bit visuals). Screen pixels carry 0xFF in the alpha byte.
#include <cstdint>
#include <vector>

#include "vistrel/Geometry.h"

namespace vistrel {

inline constexpr std::uint32_t kOpaque = 0xFF000000u;

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    PixelImage() = default;
    PixelImage(int w, int h, std::uint32_t fill = kOpaque) { reset(w, h, fill); }
    // Resizes (reusing the storage) and fills.
    void reset(int w, int h, std::uint32_t fill = kOpaque) {
        width = w < 0 ? 0 : w;
        height = h < 0 ? 0 : h;
        pixels.assign(std::size_t(width) * std::size_t(height), fill);
    }
    // Resizes keeping the storage; the pixels are left as they are (new ones black).
    void resize(int w, int h) {
        width = w < 0 ? 0 : w;
        height = h < 0 ? 0 : h;
        pixels.resize(std::size_t(width) * std::size_t(height), kOpaque);
    }
    std::uint32_t* row(int y) { return pixels.data() + std::size_t(y) * std::size_t(width); }
    const std::uint32_t* row(int y) const { return pixels.data() + std::size_t(y) * std::size_t(width); }
    std::uint32_t at(int x, int y) const { return row(y)[x]; }
};

// A 0x00BBGGRR colour value as an opaque 0xFFRRGGBB pixel.
inline constexpr std::uint32_t pixelFromColorRef(std::uint32_t bgr) {
    return kOpaque | ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

// A premultiplied 0xAARRGGBB pixel laid over an opaque one: every channel
// becomes src + dst · (255 − alpha) / 255.
inline std::uint32_t blendOver(std::uint32_t src, std::uint32_t dst) {
    const std::uint32_t a = src >> 24;
    if (a == 255) return src;
    if (a == 0) return dst;
    std::uint32_t out = kOpaque;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        const std::uint32_t v = s + (d * (255 - a) + 127) / 255;
        out |= (v > 255 ? 255 : v) << shift;
    }
    return out;
}

// The pointer's image: premultiplied 0xAARRGGBB pixels and the hot spot.
struct CursorImage {
    PixelImage image;
    Point hotSpot;
};

} // namespace vistrel
