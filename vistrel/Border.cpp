#include "vistrel/Border.h"

#include <algorithm>
#include <cmath>

#include "vistrel/LupeSettings.h"

namespace vistrel {
namespace {

// Writes one pixel run with the pen: the colour, or the inversion of what is there.
void paintRun(PixelImage& image, int y, int begin, int end, bool invert, std::uint32_t pixel) {
    if (y < 0 || y >= image.height) return;
    begin = std::max(begin, 0);
    end = std::min(end, image.width);
    std::uint32_t* row = image.row(y);
    for (int x = begin; x < end; ++x) row[x] = invert ? (row[x] ^ 0x00FFFFFFu) | kOpaque : pixel;
}

} // namespace

std::vector<Span> ellipseSpans(const Rect& box) {
    std::vector<Span> spans(std::size_t(std::max(box.height(), 0)));
    if (box.empty()) return spans;
    const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    const double rx = box.width() / 2.0, ry = box.height() / 2.0;
    for (int y = box.top; y < box.bottom; ++y) {
        const double dy = (y + 0.5 - cy) / ry;
        const double q = 1.0 - dy * dy;
        if (q < 0) continue;
        const double half = rx * std::sqrt(q);
        // Pixel x is inside when its centre x + 0.5 lies in [cx − half, cx + half].
        const int begin = int(std::ceil(cx - half - 0.5));
        const int end = int(std::floor(cx + half - 0.5)) + 1;
        spans[std::size_t(y - box.top)] = Span{std::max(begin, box.left), std::min(end, box.right)};
    }
    return spans;
}

void drawLupeBorder(PixelImage& image, int shape, int lineWidth, std::uint32_t color) {
    const int w = image.width, h = image.height, n = std::max(lineWidth, 1);
    const bool invert = color == kInvertLineColor;
    const std::uint32_t pixel = pixelFromColorRef(color);
    if (shape != kShapeEllipse) {
        for (int y = 0; y < h; ++y) {
            if (y < n || y >= h - n) {
                paintRun(image, y, 0, w, invert, pixel);
            } else {
                paintRun(image, y, 0, std::min(n, w), invert, pixel);
                paintRun(image, y, std::max(w - n, n), w, invert, pixel);
            }
        }
        return;
    }
    const int d = n != 1 ? 1 : 0;
    const Rect outer{0, 0, w - d - 1, h - d - 1};
    const Rect inner{outer.left + n, outer.top + n, outer.right - n, outer.bottom - n};
    const std::vector<Span> out = ellipseSpans(outer);
    const std::vector<Span> in = ellipseSpans(inner);
    for (int y = outer.top; y < outer.bottom; ++y) {
        const Span o = out[std::size_t(y - outer.top)];
        Span i{};
        if (!inner.empty() && y >= inner.top && y < inner.bottom) i = in[std::size_t(y - inner.top)];
        if (i.begin >= i.end) {
            paintRun(image, y, o.begin, o.end, invert, pixel);
        } else {
            paintRun(image, y, o.begin, std::min(i.begin, o.end), invert, pixel);
            paintRun(image, y, std::max(i.end, o.begin), o.end, invert, pixel);
        }
    }
}

} // namespace vistrel
