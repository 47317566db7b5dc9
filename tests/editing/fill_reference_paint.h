#pragma once
// A plain, slow model of the paint tool's press, written rule by rule so that
// the real fill (kelo/editing/fill/) can be checked against it pixel for pixel.
// Nothing here is shared with the real code: the region search, the outlines,
// the three ways of painting, the gradient colour list, the tone table and the
// four gradient kinds' positions are all computed again from their rules, in
// the precision the rules name. Speed does not matter here; clarity does.
#include "kelo/editing/canvas/CanvasRect.h"
#include "kelo/document/palette/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace kelo::paintref {

using Bytes = std::vector<std::uint8_t>;

// ---------------------------------------------------------------------------
// Patterns

// The 4 × 4 ordered-dither thresholds, row 0 first. Pattern k covers the cells
// whose threshold is at most k (pattern 0 one cell, pattern 15 all sixteen).
inline constexpr int kThreshold[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

inline bool patternCellSet(int pattern, int row, int column) { return kThreshold[row][column] <= pattern; }

// The fill's pattern test for pixel (x, y): the cell at row y & 3, column x & 3
// of the pen pattern must be set while the invert flag is off, clear while it
// is on.
inline bool fillPatternPasses(int penPattern, bool invert, int x, int y) {
    return patternCellSet(penPattern, y & 3, x & 3) != invert;
}

// The tone test: the pixel takes the next colour when the cell of pattern
// `level` at row x & 3, column y & 3 (row and column exchanged against the pen
// stamp) fails: clear while the invert flag is off, set while it is on.
inline bool toneTakesNext(int level, bool invert, int x, int y) {
    return patternCellSet(level, x & 3, y & 3) == invert;
}

// ---------------------------------------------------------------------------
// Nearest colour: the palette entry at the smallest squared RGB distance; the
// lowest index wins a tie.
inline std::uint8_t nearest(const Palette& pal, int r, int g, int b) {
    long best = -1;
    int bestIndex = 0;
    for (int i = 0; i < 256; ++i) {
        const long dr = pal[i].red - r, dg = pal[i].green - g, db = pal[i].blue - b;
        const long d = dr * dr + dg * dg + db * db;
        if (best < 0 || d < best) {
            best = d;
            bestIndex = i;
        }
    }
    return std::uint8_t(bestIndex);
}

// ---------------------------------------------------------------------------
// The canvas's colour tables

// Opacity table, 256 rows of 256: row c, column s is the index drawing colour
// c gives over existing index s. At opacity 100 row c is all c; otherwise each
// channel is trunc(s + (c − s) × opacity / 100) in single precision and the
// entry is the nearest palette index of that colour.
inline Bytes opacityTable(const Palette& pal, int opacity) {
    Bytes table(65536);
    for (int c = 0; c < 256; ++c)
        for (int s = 0; s < 256; ++s) {
            std::uint8_t v = std::uint8_t(c);
            if (opacity != 100) {
                auto blend = [&](int sc, int cc) {
                    const float mixed = float(sc) + float(cc - sc) * float(opacity) / 100.0f;
                    return int(mixed);
                };
                v = nearest(pal, blend(pal[s].red, pal[c].red), blend(pal[s].green, pal[c].green),
                            blend(pal[s].blue, pal[c].blue));
            }
            table[std::size_t(c) * 256 + s] = v;
        }
    return table;
}

// Index-shift pen effects: (s ± slide) mod 256.
inline Bytes indexShiftTable(int slide, bool up) {
    Bytes table(256);
    for (int s = 0; s < 256; ++s) table[std::size_t(s)] = std::uint8_t((up ? s + slide : s - slide + 256) & 255);
    return table;
}

// ---------------------------------------------------------------------------
// Region marking

enum class Pushes { FourWay, Horizontal, Vertical };

// The region search from the seed with arrival direction 0 (0 start, 1 moved
// up, 2 moved down, 3 moved left, 4 moved right), one pixel at a time with an
// explicit stack:
//  1. a pixel whose edit-layer colour differs from the seed colour, or that is
//     already marked, or whose draw-enable mask is zero, is passed over;
//  2. otherwise it is marked 1 and the change rectangle grows in the arrival
//     direction only (1 lowers the top, 2 raises the bottom, 3 lowers the left,
//     4 raises the right);
//  3. the neighbours are pushed up, down, left, right, each only when inside
//     the image and not leading straight back; the row search pushes only
//     left and right, the column search only up and down;
//  4. the most recently pushed record is taken next, until none is left.
// `enable` empty = the whole image is writable. `rect` starts as the seed.
inline void markRegion(const Bytes& layer, const Bytes& enable, int w, int h, int sx, int sy, Pushes pushes,
                       Bytes& map, CanvasRect& rect) {
    struct Rec {
        int x, y, dir;
    };
    map.assign(std::size_t(w) * h, 0);
    rect = {sx, sy, sx, sy};
    const std::uint8_t seed = layer[std::size_t(sy) * w + sx];
    std::vector<Rec> stack;
    Rec cur{sx, sy, 0};
    for (;;) {
        const std::size_t p = std::size_t(cur.y) * w + cur.x;
        const bool writable = enable.empty() || enable[p] != 0;
        if (layer[p] == seed && map[p] == 0 && writable) {
            map[p] = 1;
            if (cur.dir == 1) rect.top = std::min(rect.top, cur.y);
            if (cur.dir == 2) rect.bottom = std::max(rect.bottom, cur.y);
            if (cur.dir == 3) rect.left = std::min(rect.left, cur.x);
            if (cur.dir == 4) rect.right = std::max(rect.right, cur.x);
            const bool vertical = pushes != Pushes::Horizontal;
            const bool horizontal = pushes != Pushes::Vertical;
            if (vertical && cur.y > 0 && cur.dir != 2) stack.push_back({cur.x, cur.y - 1, 1});
            if (vertical && cur.y < h - 1 && cur.dir != 1) stack.push_back({cur.x, cur.y + 1, 2});
            if (horizontal && cur.x > 0 && cur.dir != 4) stack.push_back({cur.x - 1, cur.y, 3});
            if (horizontal && cur.x < w - 1 && cur.dir != 3) stack.push_back({cur.x + 1, cur.y, 4});
        }
        if (stack.empty()) break;
        cur = stack.back();
        stack.pop_back();
    }
}

// Inner outline: every cell of value 1 on the image border, or with a
// 4-neighbour of value 0, becomes 2. (A cell already turned to 2 is not 0, so
// the order of the walk does not matter.)
inline void markInnerOutline(Bytes& map, int w, int h) {
    auto at = [&](int x, int y) { return map[std::size_t(y) * w + x]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (at(x, y) != 1) continue;
            const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            const bool outsideNeighbour = (!border) && (at(x, y - 1) == 0 || at(x, y + 1) == 0 ||
                                                        at(x - 1, y) == 0 || at(x + 1, y) == 0);
            if (border || outsideNeighbour) map[std::size_t(y) * w + x] = 2;
        }
}

// Outer outline: for every cell of value 1, each 4-neighbour inside the image
// whose map value is 0 and whose draw-enable mask is non-zero becomes 2; the
// change rectangle grows by one pixel on each side, kept within the image.
inline void markOuterOutline(Bytes& map, const Bytes& enable, int w, int h, CanvasRect& rect) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (map[std::size_t(y) * w + x] != 1) continue;  // a new 2 is never 1: order does not matter
            const int nx[4] = {x, x, x - 1, x + 1}, ny[4] = {y - 1, y + 1, y, y};
            for (int i = 0; i < 4; ++i) {
                if (nx[i] < 0 || ny[i] < 0 || nx[i] >= w || ny[i] >= h) continue;
                const std::size_t q = std::size_t(ny[i]) * w + nx[i];
                if (map[q] == 0 && (enable.empty() || enable[q] != 0)) map[q] = 2;
            }
        }
    rect = {std::max(rect.left - 1, 0), std::max(rect.top - 1, 0), std::min(rect.right + 1, w - 1),
            std::min(rect.bottom + 1, h - 1)};
}

// ---------------------------------------------------------------------------
// Gradient colour list and tone table

// The gradient colour list for positions first … last: n = last − first + 1
// entries; A = palette[col1], B = palette[col2]; t = i / (last − first) in
// single precision (0 when first = last); each channel trunc(B·t + A·(1 − t))
// in single precision; the entry is the nearest palette index of that colour.
//
// With `exactWholeNumbers` a channel whose exact value (B·i + A·(D − i)) / D is
// a whole number takes that value: the single-precision formula can land just
// below it (equal colours would give A − 1), and the editor evaluates the
// blend exactly. Everywhere else both give the same channel.
struct GradColour {
    int r, g, b;
    std::uint8_t index;
};

inline int gradChannel(int a, int b, int i, int d, bool exactWholeNumbers) {
    const float t = d == 0 ? 0.0f : float(i) / float(d);
    const float mixed = float(b) * t + float(a) * (1.0f - t);
    int v = int(mixed);  // truncation toward zero
    if (exactWholeNumbers) {
        const int num = d == 0 ? a : b * i + a * (d - i);
        const int den = d == 0 ? 1 : d;
        if (num % den == 0) v = num / den;
    }
    return v;
}

inline std::vector<GradColour> gradColours(const Palette& pal, std::uint8_t col1, std::uint8_t col2, int first,
                                           int last, bool exactWholeNumbers) {
    const int n = last - first + 1, d = last - first;
    const PaletteEntry A = pal[col1], B = pal[col2];
    std::vector<GradColour> out;
    for (int i = 0; i < n; ++i) {
        GradColour c;
        c.r = gradChannel(A.red, B.red, i, d, exactWholeNumbers);
        c.g = gradChannel(A.green, B.green, i, d, exactWholeNumbers);
        c.b = gradChannel(A.blue, B.blue, i, d, exactWholeNumbers);
        c.index = nearest(pal, c.r, c.g, c.b);
        out.push_back(c);
    }
    return out;
}

inline Bytes gradIndices(const std::vector<GradColour>& list) {
    Bytes out;
    for (const GradColour& c : list) out.push_back(c.index);
    return out;
}

struct Tone {
    std::uint8_t colour, next, level;
    friend bool operator==(const Tone&, const Tone&) = default;
};

// The tone table over the same positions: the colour list is walked in runs of
// equal indices; a run of length L at position i with colour c has the next
// colour c' = list[i + L], or the last colour when i + L ≥ n; its entries are
// (c, c', 15 − trunc(j × (15 / L))) for j = 0 … L − 1, the division and the
// product in single precision.
inline std::vector<Tone> toneTable(const Bytes& list) {
    const int n = int(list.size());
    std::vector<Tone> out;
    int i = 0;
    while (i < n) {
        int L = 1;
        while (i + L < n && list[i + L] == list[i]) ++L;
        const std::uint8_t c = list[i];
        const std::uint8_t next = i + L >= n ? list[n - 1] : list[i + L];
        const float step = 15.0f / float(L);
        for (int j = 0; j < L; ++j) {
            const float fall = float(j) * step;
            out.push_back({c, next, std::uint8_t(15 - int(fall))});
        }
        i += L;
    }
    return out;
}

// ---------------------------------------------------------------------------
// Gradient positions, for the extent left L, top T, right R, bottom B.
struct GradTable {
    int first = 0, last = 0;
};

inline GradTable gradTable(int kind, const CanvasRect& e) {
    switch (kind) {
    case 1: return {e.top, e.bottom};   // vertical: T … B
    case 2: return {e.left, e.right};   // horizontal: L … R
    case 3: {                           // circular: 0 … trunc(√(2·r²))
        const int r = (std::max(e.right - e.left + 1, e.bottom - e.top + 1) - 1) / 2;
        return {0, int(std::sqrt(2.0 * r * r))};
    }
    default: {  // rectangular: 0 … h
        const int s = std::min(e.right - e.left + 1, e.bottom - e.top + 1);
        return {0, s / 2 - 1 + (s % 2 == 1 ? 1 : 0)};
    }
    }
}

inline int gradPosition(int kind, const CanvasRect& e, int x, int y) {
    const GradTable t = gradTable(kind, e);
    switch (kind) {
    case 1: return y - e.top;
    case 2: return x - e.left;
    case 3: {
        // Centre with truncating division; distance truncated, clamped to 0 … m.
        const int cx = (e.left + e.right) / 2, cy = (e.top + e.bottom) / 2;
        const double dx = x - cx, dy = y - cy;
        const int k = int(std::sqrt(dx * dx + dy * dy));
        return std::clamp(k, 0, t.last);
    }
    default: {
        // The distance to the nearest side, clamped to 0 … h; k = h − d.
        const int h = t.last;
        const int d = std::clamp(std::min({x - e.left, e.right - x, y - e.top, e.bottom - y}), 0, h);
        return h - d;
    }
    }
}

// ---------------------------------------------------------------------------
// The press

struct Texture {
    int w = 0, h = 0;
    Bytes pixels;  // its edit layer
};

struct Press {
    int w = 0, h = 0;
    Bytes layer;   // edit layer before the press
    Bytes base;    // stroke base copy
    Bytes enable;  // draw-enable mask; empty = all writable
    Palette palette{};
    Bytes opacity;    // 256 × 256, row colour, column existing index
    Bytes drawTable;  // 256: the plain fill's table
    int penPattern = 15;
    bool invert = false;
    std::uint8_t col1 = 0, col2 = 0;
    int type = 0;  // region type 0–4
    int grad = 0;  // gradient kind 0–4
    bool tone = false, relative = false;
    std::optional<CanvasRect> selection;  // bounds, when a selection exists
    std::optional<Texture> texture;       // a chosen texture that is open
    int x = 0, y = 0;
};

struct Outcome {
    bool outside = false;
    bool positionOutOfTable = false;  // a painted pixel fell outside the gradient table (not painted)
    Bytes layer;
    CanvasRect rect;
};

inline Outcome penPaint(const Press& in) {
    Outcome out;
    out.layer = in.layer;
    // A press outside the image does nothing.
    if (in.x < 0 || in.y < 0 || in.x >= in.w || in.y >= in.h) {
        out.outside = true;
        return out;
    }
    // Mark the region: types 0–2 the four-way search, 3 the row, 4 the column.
    Bytes map;
    CanvasRect rect;
    const Pushes pushes = in.type == 3 ? Pushes::Horizontal : in.type == 4 ? Pushes::Vertical : Pushes::FourWay;
    markRegion(in.layer, in.enable, in.w, in.h, in.x, in.y, pushes, map, rect);

    // Reduce to an outline; the paint value is 2 for the outlines, else 1.
    int paintValue = 1;
    if (in.type == 1) {
        markInnerOutline(map, in.w, in.h);
        paintValue = 2;
    } else if (in.type == 2) {
        markOuterOutline(map, in.enable, in.w, in.h, rect);
        paintValue = 2;
    }
    out.rect = rect;

    // Gradient: the extent is the change rectangle when relative, else the
    // selection's bounds when one exists, else the whole image.
    CanvasRect extent{0, 0, in.w - 1, in.h - 1};
    if (in.relative)
        extent = rect;
    else if (in.selection)
        extent = *in.selection;
    std::vector<Tone> tones;
    if (in.grad != 0) {
        const GradTable t = gradTable(in.grad, extent);
        tones = toneTable(gradIndices(gradColours(in.palette, in.col1, in.col2, t.first, t.last, true)));
    }

    // Paint every pixel of the change rectangle with the paint value that
    // passes the pen pattern.
    for (int y = rect.top; y <= rect.bottom; ++y)
        for (int x = rect.left; x <= rect.right; ++x) {
            const std::size_t p = std::size_t(y) * in.w + x;
            if (map[p] != paintValue) continue;
            if (!fillPatternPasses(in.penPattern, in.invert, x, y)) continue;
            const std::uint8_t existing = in.base[p];
            if (in.grad != 0) {
                // The tone entry at the pixel's position; the next colour where
                // the tone pattern fails.
                const int k = gradPosition(in.grad, extent, x, y);
                if (k < 0 || k >= int(tones.size())) {
                    out.positionOutOfTable = true;
                    continue;
                }
                const Tone& e = tones[std::size_t(k)];
                const std::uint8_t colour = in.tone && toneTakesNext(e.level, in.invert, x, y) ? e.next : e.colour;
                out.layer[p] = in.opacity[std::size_t(colour) * 256 + existing];
            } else if (in.texture) {
                // Tiled from the top-left corner: row the texture pixel.
                const Texture& t = *in.texture;
                const std::uint8_t src = t.pixels[std::size_t(y % t.h) * t.w + x % t.w];
                out.layer[p] = in.opacity[std::size_t(src) * 256 + existing];
            } else {
                out.layer[p] = in.drawTable[existing];
            }
        }
    return out;
}

} // namespace kelo::paintref
