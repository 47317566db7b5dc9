#include "kelo/animation/frames/FramePixels.h"

#include "kelo/document/KelodrawDoc.h"

#include <algorithm>
#include <cmath>

namespace kelo {
namespace {

std::uint8_t visibleIndexAt(const CKelodrawDoc& image, std::size_t p) {
    for (int i = 0; i < image.layerCount; ++i) {
        const LayerRecord& layer = image.layer(i);
        if (!layer.visible) continue;
        const std::uint8_t v = layer.plane[p];
        if (v != image.transparentIndex) return v;
    }
    return image.transparentIndex;
}

} // namespace

std::uint8_t frameIndex(const AnmFrame& frame, const CKelodrawDoc& image, int x, int y) {
    const std::size_t p = std::size_t(frame.srcY + y) * std::size_t(image.width) + std::size_t(frame.srcX + x);
    if (frame.layerMode == kFrameLayerVisible) return visibleIndexAt(image, p);
    return image.layer(frame.layer).plane[p];
}

bool frameSourcePixels(const AnmFrame& frame, const CKelodrawDoc& image, Plane& out) {
    const std::size_t w = std::size_t(frame.width), h = std::size_t(frame.height);
    if (!allocate(out, w * h, "frameSourcePixels", false)) return false;
    if (frame.layerMode == kFrameLayerVisible) {
        for (std::size_t y = 0; y < h; ++y)
            for (std::size_t x = 0; x < w; ++x) out[y * w + x] = frameIndex(frame, image, int(x), int(y));
        return true;
    }
    const Plane& plane = image.layer(frame.layer).plane;
    for (std::size_t y = 0; y < h; ++y) {
        const auto row = plane.begin() + std::ptrdiff_t((frame.srcY + y) * std::size_t(image.width) + frame.srcX);
        std::copy(row, row + std::ptrdiff_t(w), out.begin() + std::ptrdiff_t(y * w));
    }
    return true;
}

FrameThumbnail frameThumbnail(const AnmFrame& frame, const CKelodrawDoc& image, int maxWidth, int maxHeight,
                              bool enlarge) {
    FrameThumbnail t;
    if (frame.width < 1 || frame.height < 1 || maxWidth < 1 || maxHeight < 1) return t;
    // The larger reduction of the two sides, so the whole frame fits.
    double scale = std::min(double(maxWidth) / frame.width, double(maxHeight) / frame.height);
    scale = scale >= 1 ? (enlarge ? std::floor(scale) : 1.0) : scale;
    t.width = std::max(1, int(frame.width * scale));
    t.height = std::max(1, int(frame.height * scale));
    t.pixels.resize(std::size_t(t.width) * std::size_t(t.height));
    for (int y = 0; y < t.height; ++y) {
        const int sy = int(std::int64_t(y) * frame.height / t.height);
        for (int x = 0; x < t.width; ++x) {
            const int sx = int(std::int64_t(x) * frame.width / t.width);
            const std::uint8_t v = frameIndex(frame, image, sx, sy);
            std::uint32_t argb = 0;
            if (!(frame.colourKeyEnabled && v == frame.colourKey)) {
                const PaletteEntry& e = image.palette[v];
                argb = 0xFF000000u | (std::uint32_t(e.red) << 16) | (std::uint32_t(e.green) << 8) | e.blue;
            }
            t.pixels[std::size_t(y) * std::size_t(t.width) + std::size_t(x)] = argb;
        }
    }
    return t;
}

} // namespace kelo
