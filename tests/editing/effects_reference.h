#pragma once
// A plain second implementation of the image effects and the selection
// transforms, written cell by cell from their rules with no shared code, for
// the differential tests. Colours are matched by a search over all 256
// entries (lowest index on ties).
#include "kelo/document/palette/ChannelArithmetic.h"
#include "kelo/document/palette/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace kelo::ref {

struct Sel {
    int w = 0, h = 0;
    std::vector<std::uint8_t> en, fr;
    bool on(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && en[std::size_t(y * w + x)]; }
    std::uint8_t at(int x, int y) const { return fr[std::size_t(y * w + x)]; }
};

inline int cl(long long v) { return int(std::min<long long>(255, std::max<long long>(0, v))); }

inline std::uint8_t nearest(const Palette& p, int r, int g, int b) {
    long best = -1;
    int index = 0;
    for (int i = 0; i < 256; ++i) {
        const long dr = r - p[i].red, dg = g - p[i].green, db = b - p[i].blue;
        const long d = dr * dr + dg * dg + db * db;
        if (best < 0 || d < best) {
            best = d;
            index = i;
        }
    }
    return std::uint8_t(index);
}

inline int ch(const Palette& p, std::uint8_t i, int c) { return c == 0 ? p[i].red : c == 1 ? p[i].green : p[i].blue; }

// Writes rgb[cell] for the enabled cells through nearest().
template <class F>
Sel viaColour(const Sel& s, const Palette& p, F colour) {
    Sel o = s;
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            if (s.on(x, y)) {
                int c[3];
                for (int k = 0; k < 3; ++k) c[k] = colour(x, y, k);
                o.fr[std::size_t(y * s.w + x)] = nearest(p, c[0], c[1], c[2]);
            }
    return o;
}

inline Sel blur(const Sel& s, const Palette& p, int r) {
    return viaColour(s, p, [&](int x, int y, int k) {
        long sum = 0, n = 0;
        for (int yy = y - r; yy <= y + r; ++yy)
            for (int xx = x - r; xx <= x + r; ++xx)
                if (s.on(xx, yy)) {
                    sum += ch(p, s.at(xx, yy), k);
                    ++n;
                }
        return int(double(sum) / double(n));
    });
}

inline Sel emboss(const Sel& s, const Palette& p, int k) {
    return viaColour(s, p, [&](int x, int y, int c) {
        const std::uint8_t self = s.at(x, y);
        const std::uint8_t ur = s.on(x + 1, y - 1) ? s.at(x + 1, y - 1) : self;
        const std::uint8_t ll = s.on(x - 1, y + 1) ? s.at(x - 1, y + 1) : self;
        const double acc = -k * ch(p, ur, c) + k * ch(p, ll, c);
        return cl((long long)std::trunc(acc) + 128);
    });
}

inline Sel contour(const Sel& s, const Palette& p) {
    return viaColour(s, p, [&](int x, int y, int c) {
        long sum = 0;
        for (int dy : {-1, 1})
            for (int dx : {-1, 1})
                if (s.on(x + dx, y + dy)) sum += ch(p, s.at(x + dx, y + dy), c);
        return cl(sum - 4L * ch(p, s.at(x, y), c));
    });
}

inline Sel mosaic(const Sel& s, const Palette& p, int bw, int bh) {
    return viaColour(s, p, [&](int x, int y, int c) {
        const int bx = x / bw * bw, by = y / bh * bh;
        long sum = 0, n = 0;
        for (int yy = by; yy < by + bh; ++yy)
            for (int xx = bx; xx < bx + bw; ++xx)
                if (s.on(xx, yy)) {
                    sum += ch(p, s.at(xx, yy), c);
                    ++n;
                }
        return int(float(sum) / float(n));
    });
}

struct Filter {
    int k[7][7] = {};
    int divisor = 1, addend = 0;
};

inline Sel custom(const Sel& s, const Palette& p, const Filter& f, const bool checked[3]) {
    return viaColour(s, p, [&](int x, int y, int c) {
        if (!checked[c]) return ch(p, s.at(x, y), c);
        long long sum = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const int k = f.k[dy + 3][dx + 3];
                if (k == 0) continue;
                const std::uint8_t v = s.on(x + dx, y + dy) ? s.at(x + dx, y + dy) : s.at(x, y);
                sum += (long long)ch(p, v, c) * k;
            }
        const long long q = f.divisor == 0 ? 0 : sum / f.divisor;
        return cl(q + f.addend);
    });
}

// ---- tables ----
using Table = std::array<std::uint8_t, 256>;

template <class F>
Table colourTable(const Palette& p, F f) {
    Table t{};
    for (int i = 0; i < 256; ++i) {
        int c[3];
        f(p[i], c);
        t[i] = nearest(p, c[0], c[1], c[2]);
    }
    return t;
}

inline int gray(const PaletteEntry& e) { return int(0.11 * e.blue + 0.59 * e.green + 0.3 * e.red); }

inline Table invert(const Palette& p) {
    return colourTable(p, [](const PaletteEntry& e, int* c) {
        c[0] = 255 - e.red;
        c[1] = 255 - e.green;
        c[2] = 255 - e.blue;
    });
}
inline Table grayscale(const Palette& p) {
    return colourTable(p, [](const PaletteEntry& e, int* c) { c[0] = c[1] = c[2] = gray(e); });
}
inline Table lighten(const Palette& p) {
    return colourTable(p, [](const PaletteEntry& e, int* c) {
        const int y = gray(e);
        c[0] = cl(e.red / 2 + y);
        c[1] = cl(e.green / 2 + y);
        c[2] = cl(e.blue / 2 + y);
    });
}
inline Table bright(const Palette& p, int percent) {
    const int off = int(percent * 2.55);
    return colourTable(p, [off](const PaletteEntry& e, int* c) {
        c[0] = cl(e.red + off);
        c[1] = cl(e.green + off);
        c[2] = cl(e.blue + off);
    });
}
inline Table channels(const Palette& p, const ChannelOperations& ops) {
    return colourTable(p, [&](const PaletteEntry& e, int* c) {
        c[0] = applyChannelOperation(e.red, ops[0]);
        c[1] = applyChannelOperation(e.green, ops[1]);
        c[2] = applyChannelOperation(e.blue, ops[2]);
    });
}
inline Table swapped(const Palette& p, int which) {
    return colourTable(p, [which](const PaletteEntry& e, int* c) {
        c[0] = which == 0 ? e.green : which == 1 ? e.blue : e.red;
        c[1] = which == 0 ? e.red : which == 1 ? e.green : e.blue;
        c[2] = which == 0 ? e.blue : which == 1 ? e.red : e.green;
    });
}
inline Table slide(int s, bool loop) {
    Table t{};
    for (int i = 0; i < 256; ++i) {
        int v = i + s;
        if (loop) {
            while (v < 0) v += 256;
            v %= 256;
        }
        t[i] = std::uint8_t(cl(v));
    }
    return t;
}
// Shadow and outline colour tables.
inline Table shade(const Palette& p, int choice, int alpha, int col1, int col2, bool outline) {
    const int solid = choice == 1 || choice == 5 ? nearest(p, 255, 255, 255)
                      : choice == 2              ? col1
                      : choice == 3              ? col2
                                                 : nearest(p, 0, 0, 0);
    Table t{};
    if (alpha == 100) {
        t.fill(std::uint8_t(solid));
        return t;
    }
    if (choice >= 4) {
        const int off = int(alpha * 2.55);
        return colourTable(p, [&](const PaletteEntry& e, int* c) {
            const int own[3] = {e.red, e.green, e.blue};
            for (int k = 0; k < 3; ++k) c[k] = cl(own[k] + (choice == 4 ? -off : off));
        });
    }
    const int kc[3] = {choice == 1 ? 255 : choice >= 2 ? p[solid].red : 0,
                       choice == 1 ? 255 : choice >= 2 ? p[solid].green : 0,
                       choice == 1 ? 255 : choice >= 2 ? p[solid].blue : 0};
    return colourTable(p, [&](const PaletteEntry& e, int* c) {
        const int own[3] = {e.red, e.green, e.blue};
        for (int k = 0; k < 3; ++k) {
            const float d = float(kc[k] - own[k]);
            c[k] = outline ? int(float(own[k]) + d * (float(alpha) / 100.0f)) : int(float(own[k]) + d * float(alpha) / 100.0f);
        }
    });
}

inline Sel mapped(const Sel& s, const Table& t) {
    Sel o = s;
    for (std::size_t i = 0; i < s.fr.size(); ++i)
        if (s.en[i]) o.fr[i] = t[s.fr[i]];
    return o;
}

inline Sel button(const Sel& s, int n, const Table& top, const Table& bottom, const Table& left, const Table& right) {
    Sel o = s;
    if (n > std::min(s.w, s.h) / 2) n = std::min(s.w, s.h) / 2;
    auto m = [&](int x, int y, const Table& t) {
        if (o.on(x, y)) o.fr[std::size_t(y * o.w + x)] = t[o.at(x, y)];
    };
    for (int i = 0; i < n; ++i) {
        for (int x = i; x <= s.w - 1 - i; ++x) m(x, i, top);
        for (int x = i + 1; x <= s.w - 1 - i; ++x) m(x, s.h - 1 - i, bottom);
        for (int y = i + 1; y <= s.h - 1 - i; ++y) m(i, y, left);
        for (int y = i + 1; y <= s.h - 2 - i; ++y) m(s.w - 1 - i, y, right);
    }
    return o;
}

// ---- transforms ----

// Literal walk: from each selected cell, step by (dx, dy) with wrap-around
// and take the n-th selected cell met.
inline Sel shift(const Sel& s, int dx, int dy, int n) {
    Sel o = s;
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            if (!s.on(x, y)) continue;
            int cx = x, cy = y, met = 0;
            while (met < n) {
                cx = (cx + dx + s.w) % s.w;
                cy = (cy + dy + s.h) % s.h;
                if (s.on(cx, cy)) ++met;
            }
            o.fr[std::size_t(y * s.w + x)] = s.at(cx, cy);
        }
    return o;
}

inline std::uint8_t blendAt(const Sel& s, const Palette& p, int ix, int iy, double tx, double ty) {
    auto pick = [&](int x, int y) { return s.on(x, y) ? s.at(x, y) : s.at(ix, iy); };
    const std::uint8_t c00 = s.at(ix, iy), c10 = pick(ix + 1, iy), c01 = pick(ix, iy + 1), c11 = pick(ix + 1, iy + 1);
    int c[3];
    for (int k = 0; k < 3; ++k) {
        const double top = ch(p, c00, k) * (1 - tx) + ch(p, c10, k) * tx;
        const double bottom = ch(p, c01, k) * (1 - tx) + ch(p, c11, k) * tx;
        c[k] = cl((long long)(bottom * ty + top * (1 - ty)));
    }
    return nearest(p, c[0], c[1], c[2]);
}

inline Sel stretch(const Sel& s, const Palette& p, int W, int H, bool linear) {
    Sel o;
    o.w = W;
    o.h = H;
    o.en.assign(std::size_t(W * H), 0);
    o.fr.assign(std::size_t(W * H), 0);
    double fy = 0;
    for (int y = 0; y < H; ++y) {
        double fx = 0;
        for (int x = 0; x < W; ++x) {
            const int sx = std::min(s.w - 1, int(double(s.w) * x / W)), sy = std::min(s.h - 1, int(double(s.h) * y / H));
            const std::size_t d = std::size_t(y * W + x);
            o.en[d] = s.en[std::size_t(sy * s.w + sx)];
            o.fr[d] = s.at(sx, sy);
            if (linear && o.en[d]) o.fr[d] = blendAt(s, p, int(fx), int(fy), fx - int(fx), fy - int(fy));
            if (W > 1) fx += double(s.w - 1) / (W - 1);
        }
        if (H > 1) fy += double(s.h - 1) / (H - 1);
    }
    return o;
}

// One rotated block of bw × bh written at column x0 of `o`.
inline void rotateBlock(const Sel& s, const Palette& p, float deg, bool linear, Sel& o, int x0, int bw, int bh) {
    const double a = double(deg) * std::numbers::pi / 180.0;
    const float c = float(std::cos(-a)), sn = float(std::sin(-a));
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x) {
            const float dx = float(x) - float(bw - 1) / 2.0f, dy = float(y) - float(bh - 1) / 2.0f;
            const float sx = dx * c + dy * sn + float(s.w - 1) / 2.0f;
            const float sy = dy * c - dx * sn + float(s.h - 1) / 2.0f;
            const int ix = int(sx), iy = int(sy);  // toward zero
            if (ix < 0 || iy < 0 || ix >= s.w || iy >= s.h || std::isnan(sx) || std::isnan(sy)) continue;
            const std::size_t d = std::size_t(y * o.w + x0 + x);
            o.en[d] = s.en[std::size_t(iy * s.w + ix)];
            o.fr[d] = s.at(ix, iy);
            if (linear && o.en[d])
                o.fr[d] = blendAt(s, p, ix, iy, std::max(0.0f, sx - float(ix)), std::max(0.0f, sy - float(iy)));
        }
}

inline Sel rotate(const Sel& s, const Palette& p, float deg, bool linear) {
    const double a = double(deg) * std::numbers::pi / 180.0;
    const double W = s.w + 15, H = s.h + 15;
    const double xs[] = {0, W * std::cos(a), H * std::sin(a), W * std::cos(a) + H * std::sin(a)};
    const double ys[] = {0, -W * std::sin(a), H * std::cos(a), -W * std::sin(a) + H * std::cos(a)};
    Sel o;
    o.w = int(*std::max_element(xs, xs + 4) - *std::min_element(xs, xs + 4));
    o.h = int(*std::max_element(ys, ys + 4) - *std::min_element(ys, ys + 4));
    o.en.assign(std::size_t(o.w * o.h), 0);
    o.fr.assign(std::size_t(o.w * o.h), 0);
    rotateBlock(s, p, deg, linear, o, 0, o.w, o.h);
    return o;
}

inline Sel strip(const Sel& s, const Palette& p, float start, float step, int count, bool linear) {
    const int S = std::max(s.w, s.h);
    Sel o;
    o.w = S * count;
    o.h = S;
    o.en.assign(std::size_t(o.w * o.h), 0);
    o.fr.assign(std::size_t(o.w * o.h), 0);
    for (int i = 0; i < count; ++i) rotateBlock(s, p, start + float(i) * step, linear, o, i * S, S, S);
    return o;
}

} // namespace kelo::ref
