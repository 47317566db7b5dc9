#include "kelo/animation/frames/FrameCompose.h"

#include "kelo/document/KelodrawDoc.h"

#include <algorithm>
#include <cstring>

namespace kelo {
namespace {

// Calls put(canvasOffset, index) for every drawn pixel of the frame, row by row.
template <typename Put>
void forEachPixel(const AnmFrame& frame, const CKelodrawDoc& image, int canvasWidth, int canvasHeight, Put put) {
    const FrameClip c = frameOnCanvas(frame, canvasWidth, canvasHeight);
    if (c.width <= 0 || c.height <= 0) return;
    std::vector<std::uint8_t> row(std::size_t(c.width));
    for (int y = 0; y < c.height; ++y) {
        frameRow(frame, image, c.y0 + y, c.x0, c.width, row.data());
        const std::size_t base = std::size_t(c.top + y) * std::size_t(canvasWidth) + std::size_t(c.left);
        for (int x = 0; x < c.width; ++x) {
            const std::uint8_t v = row[std::size_t(x)];
            if (frame.colourKeyEnabled && v == frame.colourKey) continue;
            put(base + std::size_t(x), v);
        }
    }
}

} // namespace

FrameClip frameOnCanvas(const AnmFrame& frame, int canvasWidth, int canvasHeight) {
    FrameClip c;
    // 64-bit: a frame read from a file may hold any 32-bit numbers.
    const std::int64_t x0 = std::max<std::int64_t>(0, -std::int64_t(frame.destX));
    const std::int64_t y0 = std::max<std::int64_t>(0, -std::int64_t(frame.destY));
    const std::int64_t left = std::int64_t(frame.destX) + x0, top = std::int64_t(frame.destY) + y0;
    const std::int64_t w = std::min<std::int64_t>(frame.width - x0, canvasWidth - left);
    const std::int64_t h = std::min<std::int64_t>(frame.height - y0, canvasHeight - top);
    if (w <= 0 || h <= 0) return c;
    c.x0 = int(x0);
    c.y0 = int(y0);
    c.left = int(left);
    c.top = int(top);
    c.width = int(w);
    c.height = int(h);
    return c;
}

void frameRow(const AnmFrame& frame, const CKelodrawDoc& image, int y, int x, int count, std::uint8_t* out) {
    const std::size_t start = std::size_t(frame.srcY + y) * std::size_t(image.width) + std::size_t(frame.srcX + x);
    const std::size_t n = std::size_t(count);
    if (frame.layerMode != kFrameLayerVisible) {
        std::memcpy(out, image.layer(frame.layer).plane.data() + start, n);
        return;
    }
    // The top-most visible layer whose pixel is not the transparent index
    // gives the pixel: the layers are laid down from the bottom up.
    const std::uint8_t clear = image.transparentIndex;
    std::memset(out, clear, n);
    for (int i = image.layerCount - 1; i >= 0; --i) {
        const LayerRecord& layer = image.layer(i);
        if (!layer.visible) continue;
        const std::uint8_t* p = layer.plane.data() + start;
        for (std::size_t k = 0; k < n; ++k)
            if (p[k] != clear) out[k] = p[k];
    }
}

void RgbCanvas::resize(int w, int h, std::uint32_t colour) {
    width = std::max(w, 0);
    height = std::max(h, 0);
    pixels.assign(std::size_t(width) * std::size_t(height), colour);
}

void RgbCanvas::fill(std::uint32_t colour) { std::fill(pixels.begin(), pixels.end(), colour); }

void IndexCanvas::resize(int w, int h, std::uint8_t index) {
    width = std::max(w, 0);
    height = std::max(h, 0);
    pixels.assign(std::size_t(width) * std::size_t(height), index);
}

void IndexCanvas::fill(std::uint8_t index) { std::fill(pixels.begin(), pixels.end(), index); }

void composeFrame(const AnmFrame& frame, const CKelodrawDoc& image, RgbCanvas& canvas) {
    std::array<std::uint32_t, 256> colours;
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry& e = image.palette[std::size_t(i)];
        colours[std::size_t(i)] = packRgb(e.red, e.green, e.blue);
    }
    std::uint32_t* out = canvas.pixels.data();
    forEachPixel(frame, image, canvas.width, canvas.height,
                 [&](std::size_t at, std::uint8_t v) { out[at] = colours[v]; });
}

void composeFrame(const AnmFrame& frame, const CKelodrawDoc& image, IndexCanvas& canvas,
                  const std::array<std::uint8_t, 256>* map) {
    std::uint8_t* out = canvas.pixels.data();
    if (map)
        forEachPixel(frame, image, canvas.width, canvas.height,
                     [&](std::size_t at, std::uint8_t v) { out[at] = (*map)[v]; });
    else
        forEachPixel(frame, image, canvas.width, canvas.height, [&](std::size_t at, std::uint8_t v) { out[at] = v; });
}

} // namespace kelo
