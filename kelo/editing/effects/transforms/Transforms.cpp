#include "kelo/editing/effects/transforms/Transforms.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace kelo {
namespace {

constexpr const char* kRotatePlace = "void CSelectedShowArea::Rotate()";
constexpr const char* kStretchPlace = "void CSelectedShowArea::Stretch()";

bool makeResult(TransformedPlanes& out, int W, int H, bool linear, const char* place) {
    TransformedPlanes p;
    p.width = W;
    p.height = H;
    const std::size_t n = std::size_t(W) * std::size_t(H);
    if (!allocate(p.enable, n, place, true) || !allocate(p.front, n, place, true)) return false;
    if (linear) p.colours.resize(n);
    out = std::move(p);
    return true;
}

// The blended colours of the selected cells become palette indices.
void matchLinear(TransformedPlanes& out, bool linear, bool match, NearestColour& nearest) {
    if (!linear || !match) return;
    EffectPixels px{out.width, out.height, out.enable.data(), out.front.data()};
    matchColours(out.colours, px, nearest);
    TruePicture().swap(out.colours);
}

// The blended colour at (ix, iy) + (tx, ty); (ix, iy) lies inside the source.
Rgb blend(const EffectPixels& src, const Palette& palette, int ix, int iy, double tx, double ty) {
    const std::uint8_t own = src.front[src.cell(ix, iy)];
    auto at = [&](int x, int y) { return src.usable(x, y) ? src.front[src.cell(x, y)] : own; };
    const PaletteEntry& c00 = palette[own];
    const PaletteEntry& c10 = palette[at(ix + 1, iy)];
    const PaletteEntry& c01 = palette[at(ix, iy + 1)];
    const PaletteEntry& c11 = palette[at(ix + 1, iy + 1)];
    auto channel = [&](int a00, int a10, int a01, int a11) {
        const double top = a00 * (1.0 - tx) + a10 * tx;
        const double bottom = a01 * (1.0 - tx) + a11 * tx;
        return clampChannel((long long)(bottom * ty + top * (1.0 - ty)));
    };
    return {channel(c00.red, c10.red, c01.red, c11.red), channel(c00.green, c10.green, c01.green, c11.green),
            channel(c00.blue, c10.blue, c01.blue, c11.blue)};
}

// The rotation of one destination block: cells (x0 + x, y) for x < bw, y < bh,
// centred at ((bw − 1) / 2, (bh − 1) / 2), turned by `degrees`.
void rotateInto(const EffectPixels& src, float degrees, bool linear, const Palette& palette, TransformedPlanes& out,
                int x0, int bw, int bh, const std::function<void(int)>& rowDone) {
    const double a = double(degrees) * std::numbers::pi / 180.0;
    const float cb = float(std::cos(-a)), sb = float(std::sin(-a));
    const float cx = float(bw - 1) / 2.0f, cy = float(bh - 1) / 2.0f;
    const float scx = float(src.width - 1) / 2.0f, scy = float(src.height - 1) / 2.0f;
    for (int y = 0; y < bh; ++y) {
        const float dy = float(y) - cy;
        for (int x = 0; x < bw; ++x) {
            const float dx = float(x) - cx;
            const float sx = dx * cb + dy * sb + scx;
            const float sy = dy * cb - dx * sb + scy;
            const float fx = std::trunc(sx), fy = std::trunc(sy);
            if (!(fx >= 0.0f && fy >= 0.0f && fx < float(src.width) && fy < float(src.height))) continue;
            const int ix = int(fx), iy = int(fy);
            const std::size_t s = src.cell(ix, iy);
            const std::size_t d = std::size_t(y) * std::size_t(out.width) + std::size_t(x0 + x);
            out.enable[d] = src.enable[s];
            if (!linear || !src.enable[s]) {
                out.front[d] = src.front[s];
                continue;
            }
            const double tx = std::max(0.0f, sx - fx), ty = std::max(0.0f, sy - fy);
            out.colours[d] = blend(src, palette, ix, iy, tx, ty);
        }
        if (rowDone) rowDone(y + 1);
    }
}

} // namespace

void flipLeftRight(EffectPixels& px, std::uint8_t* enable) {
    for (int y = 0; y < px.height; ++y) {
        std::reverse(px.front + px.cell(0, y), px.front + px.cell(0, y) + px.width);
        std::reverse(enable + px.cell(0, y), enable + px.cell(0, y) + px.width);
    }
}

void flipUpDown(EffectPixels& px, std::uint8_t* enable) {
    for (int y = 0; y < px.height / 2; ++y) {
        const int z = px.height - 1 - y;
        std::swap_ranges(px.front + px.cell(0, y), px.front + px.cell(0, y) + px.width, px.front + px.cell(0, z));
        std::swap_ranges(enable + px.cell(0, y), enable + px.cell(0, y) + px.width, enable + px.cell(0, z));
    }
}

bool stretchPlanes(const EffectPixels& src, int W, int H, bool linear, const Palette& palette, NearestColour& nearest,
                   TransformedPlanes& out, bool match,
                   const RowProgress& progress) {
    if (!makeResult(out, W, H, linear, kStretchPlace)) return false;
    const int w = src.width, h = src.height;
    std::vector<int> column(static_cast<std::size_t>(W));
    for (int x = 0; x < W; ++x) column[std::size_t(x)] = std::min(w - 1, int(double(w) * x / W));
    const double stepX = W > 1 ? double(w - 1) / double(W - 1) : 0.0;
    const double stepY = H > 1 ? double(h - 1) / double(H - 1) : 0.0;
    double fy = 0.0;
    for (int y = 0; y < H; ++y, fy += stepY) {
        const int row = std::min(h - 1, int(double(h) * y / H));
        double fx = 0.0;
        for (int x = 0; x < W; ++x, fx += stepX) {
            const std::size_t s = src.cell(column[std::size_t(x)], row);
            const std::size_t d = std::size_t(y) * std::size_t(W) + std::size_t(x);
            out.enable[d] = src.enable[s];
            if (!linear || !src.enable[s]) {
                out.front[d] = src.front[s];
                continue;
            }
            const int ix = std::min(w - 1, int(fx)), iy = std::min(h - 1, int(fy));
            out.colours[d] = blend(src, palette, ix, iy, fx - ix, fy - iy);
        }
        if (progress) progress(y + 1, H);
    }
    matchLinear(out, linear, match, nearest);
    return true;
}

void rotatedSize(int w, int h, float degrees, int& W2, int& H2) {
    const double a = double(degrees) * std::numbers::pi / 180.0;
    const double ca = std::cos(a), sa = std::sin(a);
    const double xs[4] = {0.0, (w + 15) * ca, (h + 15) * sa, (w + 15) * ca + (h + 15) * sa};
    const double ys[4] = {0.0, -(w + 15) * sa, (h + 15) * ca, -(w + 15) * sa + (h + 15) * ca};
    W2 = int(*std::max_element(xs, xs + 4) - *std::min_element(xs, xs + 4));
    H2 = int(*std::max_element(ys, ys + 4) - *std::min_element(ys, ys + 4));
}

bool rotatePlanes(const EffectPixels& src, float degrees, bool linear, const Palette& palette, NearestColour& nearest,
                  TransformedPlanes& out, bool match,
                   const RowProgress& progress) {
    int W2 = 0, H2 = 0;
    rotatedSize(src.width, src.height, degrees, W2, H2);
    if (!makeResult(out, W2, H2, linear, kRotatePlace)) return false;
    rotateInto(src, degrees, linear, palette, out, 0, W2, H2, [&](int rows) {
        if (progress) progress(rows, H2);
    });
    matchLinear(out, linear, match, nearest);
    return true;
}

bool rotateStrip(const EffectPixels& src, float start, float step, int count, bool linear, const Palette& palette,
                 NearestColour& nearest, TransformedPlanes& out, bool match,
                   const RowProgress& progress) {
    const int S = std::max(src.width, src.height);
    count = std::max(count, 1);
    if (!makeResult(out, S * count, S, linear, kRotatePlace)) return false;
    for (int i = 0; i < count; ++i)
        rotateInto(src, start + float(i) * step, linear, palette, out, i * S, S, S, [&](int rows) {
            if (progress) progress(i * S + rows, count * S);
        });
    matchLinear(out, linear, match, nearest);
    return true;
}

void shiftPixels(EffectPixels& px, int dx, int dy, int n) {
    if (n <= 0 || (dx == 0) == (dy == 0)) return;
    const bool rows = dx != 0;
    const int forward = rows ? dx : dy;  // +1 or −1
    const int lines = rows ? px.height : px.width, length = rows ? px.width : px.height;
    std::vector<std::size_t> cells;
    std::vector<std::uint8_t> pixels;
    for (int line = 0; line < lines; ++line) {
        cells.clear();
        for (int i = 0; i < length; ++i) {
            const std::size_t c = rows ? px.cell(i, line) : px.cell(line, i);
            if (px.enable[c]) cells.push_back(c);
        }
        const std::size_t m = cells.size();
        if (m == 0) continue;
        pixels.resize(m);
        for (std::size_t j = 0; j < m; ++j) pixels[j] = px.front[cells[j]];
        const std::size_t k = std::size_t(n) % m;
        const std::size_t offset = forward > 0 ? k : (m - k) % m;
        for (std::size_t j = 0; j < m; ++j) px.front[cells[j]] = pixels[(j + offset) % m];
    }
}

} // namespace kelo
