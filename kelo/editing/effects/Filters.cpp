#include "kelo/editing/effects/Filters.h"

#include "kelo/base/Allocation.h"

#include <algorithm>

namespace kelo {
namespace {

struct Channels {
    // The palette split by channel, for the inner loops.
    std::array<int, 256> r{}, g{}, b{};
    explicit Channels(const Palette& p) {
        for (int i = 0; i < 256; ++i) {
            r[i] = p[i].red;
            g[i] = p[i].green;
            b[i] = p[i].blue;
        }
    }
};

TruePicture blankPicture(const EffectPixels& px) {
    return TruePicture(std::size_t(px.width) * std::size_t(px.height));
}

void tick(const RowProgress& progress, int done, int total) {
    if (progress) progress(done, total);
}

} // namespace

TruePicture blurPicture(const EffectPixels& px, const Palette& palette, int radius, const RowProgress& progress) {
    TruePicture out = blankPicture(px);
    const Channels c(palette);
    const int w = px.width, h = px.height;
    for (int y = 0; y < h; ++y) {
        const int y0 = std::max(0, y - radius), y1 = std::min(h - 1, y + radius);
        for (int x = 0; x < w; ++x) {
            if (!px.selected(x, y)) continue;
            const int x0 = std::max(0, x - radius), x1 = std::min(w - 1, x + radius);
            int sr = 0, sg = 0, sb = 0, n = 0;
            for (int yy = y0; yy <= y1; ++yy) {
                const std::size_t row = std::size_t(yy) * std::size_t(w);
                for (int xx = x0; xx <= x1; ++xx) {
                    if (!px.enable[row + xx]) continue;
                    const std::uint8_t v = px.front[row + xx];
                    sr += c.r[v];
                    sg += c.g[v];
                    sb += c.b[v];
                    ++n;
                }
            }
            Rgb& o = out[px.cell(x, y)];
            o.red = std::uint8_t(double(sr) / n);
            o.green = std::uint8_t(double(sg) / n);
            o.blue = std::uint8_t(double(sb) / n);
        }
        tick(progress, y + 1, h);
    }
    return out;
}

TruePicture embossPicture(const EffectPixels& px, const Palette& palette, int k, const RowProgress& progress) {
    TruePicture out = blankPicture(px);
    const Channels c(palette);
    const int w = px.width, h = px.height;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!px.selected(x, y)) continue;
            const std::uint8_t self = px.front[px.cell(x, y)];
            const std::uint8_t ur = px.usable(x + 1, y - 1) ? px.front[px.cell(x + 1, y - 1)] : self;
            const std::uint8_t ll = px.usable(x - 1, y + 1) ? px.front[px.cell(x - 1, y + 1)] : self;
            Rgb& o = out[px.cell(x, y)];
            o.red = clampChannel(k * c.r[ll] - k * c.r[ur] + 128);
            o.green = clampChannel(k * c.g[ll] - k * c.g[ur] + 128);
            o.blue = clampChannel(k * c.b[ll] - k * c.b[ur] + 128);
        }
        tick(progress, y + 1, h);
    }
    return out;
}

TruePicture contourPicture(const EffectPixels& px, const Palette& palette, const RowProgress& progress) {
    TruePicture out = blankPicture(px);
    const Channels c(palette);
    const int w = px.width, h = px.height;
    static constexpr int kDiagonal[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!px.selected(x, y)) continue;
            const std::uint8_t self = px.front[px.cell(x, y)];
            int sr = -4 * c.r[self], sg = -4 * c.g[self], sb = -4 * c.b[self];
            for (const auto& d : kDiagonal) {
                if (!px.usable(x + d[0], y + d[1])) continue;
                const std::uint8_t v = px.front[px.cell(x + d[0], y + d[1])];
                sr += c.r[v];
                sg += c.g[v];
                sb += c.b[v];
            }
            Rgb& o = out[px.cell(x, y)];
            o.red = clampChannel(sr);
            o.green = clampChannel(sg);
            o.blue = clampChannel(sb);
        }
        tick(progress, y + 1, h);
    }
    return out;
}

TruePicture mosaicPicture(const EffectPixels& px, const Palette& palette, int bw, int bh, const RowProgress& progress) {
    TruePicture out = blankPicture(px);
    const Channels c(palette);
    const int w = px.width, h = px.height;
    bw = std::max(bw, 1);
    bh = std::max(bh, 1);
    const int blocksX = (w + bw - 1) / bw;
    // One band of blocks at a time: the sums of its blocks, then their colour.
    const std::size_t blocks = std::size_t(blocksX);
    std::vector<long long> sr(blocks), sg(blocks), sb(blocks), n(blocks);
    for (int by = 0; by < h; by += bh) {
        const int yEnd = std::min(h, by + bh);
        std::fill(sr.begin(), sr.end(), 0);
        std::fill(sg.begin(), sg.end(), 0);
        std::fill(sb.begin(), sb.end(), 0);
        std::fill(n.begin(), n.end(), 0);
        for (int y = by; y < yEnd; ++y)
            for (int x = 0; x < w; ++x) {
                const std::size_t i = px.cell(x, y);
                if (!px.enable[i]) continue;
                const std::size_t b = std::size_t(x / bw);
                const std::uint8_t v = px.front[i];
                sr[b] += c.r[v];
                sg[b] += c.g[v];
                sb[b] += c.b[v];
                ++n[b];
            }
        for (int y = by; y < yEnd; ++y)
            for (int x = 0; x < w; ++x) {
                const std::size_t i = px.cell(x, y);
                if (!px.enable[i]) continue;
                const std::size_t b = std::size_t(x / bw);
                const float count = float(n[b]);
                out[i] = {std::uint8_t(float(sr[b]) / count), std::uint8_t(float(sg[b]) / count),
                          std::uint8_t(float(sb[b]) / count)};
            }
        tick(progress, yEnd, h);
    }
    return out;
}

TruePicture customFilterPicture(const EffectPixels& px, const Palette& palette, const CustomFilter& f,
                                const std::array<bool, 3>& channels, const RowProgress& progress) {
    TruePicture out = blankPicture(px);
    const Channels c(palette);
    const int w = px.width, h = px.height;
    struct Tap {
        int dx, dy;
        long long k;
    };
    std::vector<Tap> taps;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            if (f.at(dx, dy) != 0) taps.push_back({dx, dy, f.at(dx, dy)});
    auto finish = [&](long long sum, int own, bool checked) -> std::uint8_t {
        if (!checked) return std::uint8_t(own);
        const long long q = f.divisor == 0 ? 0 : sum / f.divisor;
        return clampChannel(q + f.addend);
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!px.selected(x, y)) continue;
            const std::uint8_t self = px.front[px.cell(x, y)];
            long long sr = 0, sg = 0, sb = 0;
            for (const Tap& t : taps) {
                const int nx = x + t.dx, ny = y + t.dy;
                const std::uint8_t v = px.usable(nx, ny) ? px.front[px.cell(nx, ny)] : self;
                sr += c.r[v] * t.k;
                sg += c.g[v] * t.k;
                sb += c.b[v] * t.k;
            }
            out[px.cell(x, y)] = {finish(sr, c.r[self], channels[0]), finish(sg, c.g[self], channels[1]),
                                  finish(sb, c.b[self], channels[2])};
        }
        tick(progress, y + 1, h);
    }
    return out;
}

} // namespace kelo
