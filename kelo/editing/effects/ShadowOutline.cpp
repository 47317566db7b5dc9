#include "kelo/editing/effects/ShadowOutline.h"

#include <algorithm>

namespace kelo {
namespace {

CanvasRect clipped(const CanvasRect& r, int W, int H) {
    const CanvasRect c = r.intersected({0, 0, W - 1, H - 1});
    return c.empty() ? CanvasRect{} : c;
}

struct Selected {
    const CanvasRect& b;
    const Plane& enable;
    bool operator()(int x, int y) const {
        return x >= b.left && x <= b.right && y >= b.top && y <= b.bottom &&
               enable[std::size_t(y - b.top) * std::size_t(b.width()) + std::size_t(x - b.left)] != 0;
    }
};

// out[i] = 1 when some in[j] with |i − j| <= r is 1, for n values `stride` apart.
void dilateLine(std::uint8_t* line, std::size_t stride, int n, int r, std::vector<int>& prefix) {
    prefix.assign(std::size_t(n) + 1, 0);
    for (int i = 0; i < n; ++i) prefix[std::size_t(i) + 1] = prefix[std::size_t(i)] + (line[std::size_t(i) * stride] ? 1 : 0);
    for (int i = 0; i < n; ++i) {
        const int lo = std::max(0, i - r), hi = std::min(n - 1, i + r);
        line[std::size_t(i) * stride] = prefix[std::size_t(hi) + 1] - prefix[std::size_t(lo)] > 0 ? 1 : 0;
    }
}

} // namespace

CanvasRect shadowRect(const CanvasRect& b, int sx, int sy, int W, int H) {
    return clipped({b.left + sx, b.top + sy, b.right + sx, b.bottom + sy}, W, H);
}

void drawShadow(Plane& layer, int W, int H, const CanvasRect& b, const Plane& enable, int sx, int sy,
                const IndexTable& table) {
    const Selected selected{b, enable};
    const int w = b.width();
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < w; ++x) {
            if (!enable[std::size_t(y) * std::size_t(w) + std::size_t(x)]) continue;
            const long long tx = (long long)b.left + x + sx, ty = (long long)b.top + y + sy;
            if (tx < 0 || ty < 0 || tx >= W || ty >= H || selected(int(tx), int(ty))) continue;
            std::uint8_t& p = layer[std::size_t(ty) * std::size_t(W) + std::size_t(tx)];
            p = table[p];
        }
}

CanvasRect outlineRect(const CanvasRect& b, int width, int W, int H) {
    return clipped({b.left - width, b.top - width, b.right + width, b.bottom + width}, W, H);
}

bool drawOutline(Plane& layer, const Plane& base, int W, int H, const CanvasRect& b, const Plane& enable, int width,
                 const IndexTable& table) {
    const int r = std::max(width, 1) - 1;
    const Selected selected{b, enable};
    const CanvasRect area = outlineRect(b, r + 1, W, H);
    if (area.empty()) return true;
    const int aw = area.width(), ah = area.height();
    Plane mark;
    if (!allocate(mark, std::size_t(aw) * std::size_t(ah), "CSelectedShowArea::Outline", true)) return false;
    const CanvasRect seeds = clipped({b.left - 1, b.top - 1, b.right + 1, b.bottom + 1}, W, H);
    for (int y = seeds.top; !seeds.empty() && y <= seeds.bottom; ++y)
        for (int x = seeds.left; x <= seeds.right; ++x)
            if (!selected(x, y) && (selected(x - 1, y) || selected(x + 1, y) || selected(x, y - 1) || selected(x, y + 1)))
                mark[std::size_t(y - area.top) * std::size_t(aw) + std::size_t(x - area.left)] = 1;
    std::vector<int> prefix;
    for (int y = 0; y < ah; ++y) dilateLine(&mark[std::size_t(y) * std::size_t(aw)], 1, aw, r, prefix);
    for (int x = 0; x < aw; ++x) dilateLine(&mark[std::size_t(x)], std::size_t(aw), ah, r, prefix);
    for (int y = 0; y < ah; ++y)
        for (int x = 0; x < aw; ++x) {
            if (!mark[std::size_t(y) * std::size_t(aw) + std::size_t(x)]) continue;
            const int ix = area.left + x, iy = area.top + y;
            if (selected(ix, iy)) continue;
            const std::size_t p = std::size_t(iy) * std::size_t(W) + std::size_t(ix);
            layer[p] = table[base[p]];
        }
    return true;
}

} // namespace kelo
