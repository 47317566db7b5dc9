#pragma once
// A second, deliberately plain implementation of the canvas's pen, line, shape
// and curve rules, written from the documented drawing rules without the
// engine's code, for differential tests against CKelodrawView. It paints one
// value into its own plane and keeps its own change rectangle. Arithmetic is
// the documented one: single precision where fractions are computed, trunc
// (toward zero) and floor exactly where each is named, expressions evaluated
// in the order they are written.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <functional>
#include <vector>

namespace kelo::ref {

// Inclusive rectangle; right < left means empty.
struct Rect {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool empty() const { return right < left || bottom < top; }
    void unite(const Rect& o) {
        if (o.empty()) return;
        if (empty()) {
            *this = o;
            return;
        }
        left = std::min(left, o.left);
        top = std::min(top, o.top);
        right = std::max(right, o.right);
        bottom = std::max(bottom, o.bottom);
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

inline int trunc(float v) { return static_cast<int>(v); }  // toward zero
inline int floorI(float v) { return static_cast<int>(std::floor(v)); }

// ---- pen shape mask: w × w bytes, cell (row, column) = row * w + column ----
// form 1 square, 2 the middle row, 3 the middle column, 0 round, others empty.
inline std::vector<std::uint8_t> penMask(int w, int form) {
    std::vector<std::uint8_t> m(std::size_t(w) * std::size_t(w), 0);
    auto set = [&](int row, int col) { m[std::size_t(row) * w + col] = 1; };
    switch (form) {
    case 1:
        for (auto& c : m) c = 1;
        break;
    case 2:
        for (int c = 0; c < w; ++c) set(w / 2, c);
        break;
    case 3:
        for (int r = 0; r < w; ++r) set(r, w / 2);
        break;
    case 0:
        if (w == 3) {
            // The plus sign: cells 1, 3, 4, 5, 7.
            for (int cell : {1, 3, 4, 5, 7}) m[std::size_t(cell)] = 1;
            break;
        }
        {
            // Per column: the vertical chord of a circle of radius w/2 through the
            // column's centre; y starts at top and steps by one while below end.
            const float r = float(w) / 2.0f;
            for (int i = 0; i < w; ++i) {
                const float t = float(i) + 0.5f - r;
                const float h = std::sqrt(r * r - t * t);
                const float top = r - h + 0.5f;
                const int end = trunc(2.0f * h + top);
                for (float y = top; y < float(end); y += 1.0f) set(trunc(y), i);
            }
        }
        break;
    default:
        break;
    }
    return m;
}

// The painter: an image of width × height bytes, one pen, one paint value.
struct Painter {
    int width, height;
    std::vector<std::uint8_t> pixels;
    int penWidth = 1;
    std::vector<std::uint8_t> mask{1};
    std::uint8_t paint = 1;
    Rect change;  // grows as lines and fills are drawn (not clipped)
    // Whether a pixel may be written (draw-enable mask and pattern); all by default.
    std::function<bool(int, int)> writable = [](int, int) { return true; };

    Painter(int w, int h) : width(w), height(h), pixels(std::size_t(w) * std::size_t(h), 0) {}

    void setPen(int w, int form) {
        penWidth = w;
        mask = penMask(w, form);
    }
    std::uint8_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    void put(int x, int y) {
        if (inside(x, y) && writable(x, y)) pixels[std::size_t(y) * width + x] = paint;
    }

    // ---- pen stamp: the w × w square from (x − ⌊w/2⌋, y − ⌊w/2⌋), mask cells only ----
    void stamp(int x, int y) {
        const int w = penWidth;
        const int x0 = x - w / 2, y0 = y - w / 2;
        for (int row = 0; row < w; ++row)
            for (int col = 0; col < w; ++col)
                if (mask[std::size_t(row) * w + col]) put(x0 + col, y0 + row);
    }

    // ---- pen line: error stepping from ⌊major/2⌋ + 1, the first point only with
    // drawFirst, then the end point if the last stamp was not on it; the change
    // rectangle grows by (min x − ⌊w/2⌋, min y − ⌊w/2⌋) sized dx + w by dy + w ----
    void line(int x1, int y1, int x2, int y2, bool drawFirst) {
        const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
        const int sx = x2 > x1 ? 1 : x2 < x1 ? -1 : 0;
        const int sy = y2 > y1 ? 1 : y2 < y1 ? -1 : 0;
        int x = x1, y = y1;
        bool stamped = false;
        int lastX = 0, lastY = 0;
        auto at = [&](int px, int py) {
            stamp(px, py);
            stamped = true;
            lastX = px;
            lastY = py;
        };
        if (dx >= dy) {
            int error = dx / 2 + 1;
            for (int i = 0; i <= dx; ++i) {
                if (i != 0 || drawFirst) at(x, y);
                x += sx;
                error += dy;
                if (error > dx) {
                    error -= dx;
                    y += sy;
                }
            }
        } else {
            int error = dy / 2 + 1;
            for (int i = 0; i <= dy; ++i) {
                if (i != 0 || drawFirst) at(x, y);
                y += sy;
                error += dx;
                if (error > dy) {
                    error -= dy;
                    x += sx;
                }
            }
        }
        // No stamp at all (a one-point line without drawFirst) counts as "not on the end".
        if (!stamped || lastX != x2 || lastY != y2) at(x2, y2);
        const int half = penWidth / 2;
        const int left = std::min(x1, x2) - half, top = std::min(y1, y2) - half;
        change.unite({left, top, left + dx + penWidth - 1, top + dy + penWidth - 1});
    }

    // A vertical run of stamps in column x from row `from` to row `to`; `from`
    // itself only when withFrom. A run whose new row equals the previous one
    // still stamps that one pixel. The run is drawn as a vertical pen line
    // (draw-first on), so that the change rectangle covers it as it covers
    // every other line of the outline.
    void run(int x, int from, int to, bool withFrom) {
        if (withFrom || from == to) {
            line(x, from, x, to, true);
            return;
        }
        line(x, to > from ? from + 1 : from - 1, x, to, true);
    }

    // Orders the corners and, with inside, pulls the box in by ⌊w/2⌋ at the top
    // and left and by ⌊w/2⌋ − (1 for an even w) at the bottom and right.
    struct Box {
        int left, top, right, bottom;
    };
    Box ordered(int x0, int y0, int x1, int y1, bool insideBox) const {
        Box b{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
        if (insideBox) {
            const int h = penWidth / 2;
            const int far = h - (penWidth % 2 == 0 ? 1 : 0);
            b.left += h;
            b.top += h;
            b.right -= far;
            b.bottom -= far;
        }
        return b;
    }

    // One quarter of a round outline in the columns left + i (or right − i):
    // rows come from rowOf(i) and are joined by vertical runs, starting from
    // the given row, which is stamped only in the first column.
    template <class RowOf>
    void quarter(int column0, int dir, float limit, int start, RowOf rowOf) {
        int prev = start;
        for (int i = 0; float(i) < limit; ++i) {
            const int row = rowOf(i);
            run(column0 + dir * i, prev, row, i == 0);
            prev = row;
        }
    }

    // ---- rectangle outline ----
    void box(int x0, int y0, int x1, int y1, int radius, bool insideBox) {
        const Box b = ordered(x0, y0, x1, y1, insideBox);
        const int w = b.right - b.left + 1, h = b.bottom - b.top + 1;
        if (radius == 0) {
            if (b.left == b.right && b.top == b.bottom) {
                // One stamp, as a one-point line so the change rectangle holds it.
                line(b.left, b.top, b.left, b.top, true);
                return;
            }
            line(b.left, b.top, b.right, b.top, false);
            line(b.right, b.top, b.right, b.bottom, false);
            line(b.right, b.bottom, b.left, b.bottom, false);
            line(b.left, b.bottom, b.left, b.top, false);
            return;
        }
        const int D = std::min({2 * radius, w, h});
        const float R = float(D) / 2.0f;
        auto sOf = [R](int i) {
            const float u = float(i) + 0.5f - R;
            return std::sqrt(R * R - u * u);
        };
        // Upper corners: row ⌊top + R + 0.5 − s⌋ from trunc(top + R − 0.5).
        auto upper = [&](int i) { return floorI(float(b.top) + R + 0.5f - sOf(i)); };
        const int upperStart = trunc(float(b.top) + R - 0.5f);
        // Lower corners: row trunc(bottom − R + 0.5 + s) from trunc(bottom − R + 1).
        auto lower = [&](int i) { return trunc(float(b.bottom) - R + 0.5f + sOf(i)); };
        const int lowerStart = trunc(float(b.bottom) - R + 1.0f);
        quarter(b.left, +1, R, upperStart, upper);
        quarter(b.right, -1, R, upperStart, upper);
        quarter(b.left, +1, R, lowerStart, lower);
        quarter(b.right, -1, R, lowerStart, lower);
        if (D > 1) {
            const int l = trunc(float(b.left) + R), r = trunc(float(b.right) - R);
            const int t = trunc(float(b.top) + R), bo = trunc(float(b.bottom) - R);
            line(l, b.top, r, b.top, true);
            line(b.right, t, b.right, bo, true);
            line(r, b.bottom, l, b.bottom, true);
            line(b.left, bo, b.left, t, true);
        }
    }

    // s of the ellipse with half axes a, b at column offset i.
    static float ellipseS(float a, float b, int i) {
        const float t = float(i) + 0.5f - a;
        return std::sqrt(b * b - t * t * (b * b) / (a * a));
    }

    // ---- ellipse outline: both halves drawn from both sides with vertical runs ----
    void ellipse(int x0, int y0, int x1, int y1, bool insideBox) {
        const Box bx = ordered(x0, y0, x1, y1, insideBox);
        const float a = float(bx.right - bx.left + 1) / 2.0f;
        const float b = float(bx.bottom - bx.top + 1) / 2.0f;
        auto upper = [&](int i) { return floorI(float(bx.top) + b + 0.5f - ellipseS(a, b, i)); };
        const int upperStart = trunc(float(bx.top) + b - 0.5f);
        auto lower = [&](int i) { return trunc(float(bx.bottom) - b + 0.5f + ellipseS(a, b, i)); };
        const int lowerStart = trunc(float(bx.bottom) - b + 1.0f);
        quarter(bx.left, +1, a, upperStart, upper);
        quarter(bx.right, -1, a, upperStart, upper);
        quarter(bx.left, +1, a, lowerStart, lower);
        quarter(bx.right, -1, a, lowerStart, lower);
    }

    // A column of filled pixels from row y0 down to row y1 (inclusive; none when
    // y0 lies below y1); no pen mask.
    void span(int x, int y0, int y1) {
        for (int y = y0; y <= y1; ++y) put(x, y);
    }

    // ---- filled rectangle: the ordered box (never shrunk) joins the change rectangle ----
    void boxFill(int x0, int y0, int x1, int y1, int radius) {
        const Box b = ordered(x0, y0, x1, y1, false);
        change.unite({b.left, b.top, b.right, b.bottom});
        if (radius == 0) {
            for (int x = b.left; x <= b.right; ++x) span(x, b.top, b.bottom);
            return;
        }
        const int D = std::min({2 * radius, b.right - b.left + 1, b.bottom - b.top + 1});
        const float R = float(D) / 2.0f;
        for (int i = 0; float(i) < R; ++i) {
            const float u = float(i) + 0.5f - R;
            const float s = std::sqrt(R * R - u * u);
            const int from = trunc(float(b.top) + R + 0.5f - s);
            const int to = trunc(float(b.bottom) - R + 0.5f + s);
            span(b.left + i, from, to);
            span(b.right - i, from, to);
        }
        for (int x = trunc(float(b.left) + R); x <= trunc(float(b.right) - R); ++x) span(x, b.top, b.bottom);
    }

    // ---- filled ellipse: every column of the box, the span of its chord ----
    void ellipseFill(int x0, int y0, int x1, int y1) {
        const Box bx = ordered(x0, y0, x1, y1, false);
        change.unite({bx.left, bx.top, bx.right, bx.bottom});
        const int w = bx.right - bx.left + 1;
        const float a = float(w) / 2.0f;
        const float b = float(bx.bottom - bx.top + 1) / 2.0f;
        for (int i = 0; i < w; ++i) {
            const float s = ellipseS(a, b, i);
            span(bx.left + i, trunc(float(bx.top) + b + 0.5f - s), trunc(float(bx.bottom) - b + 0.5f + s));
        }
    }

    // ---- Bezier curve: P steps (at least 2) of the Bernstein sum, floored, joined ----
    struct Point {
        int x, y;
    };
    static std::vector<Point> bezierPoints(const std::vector<Point>& pts, int precision) {
        const int P = std::max(precision, 2);
        const int n = int(pts.size());
        std::vector<float> binom(std::size_t(n), 1.0f);
        for (int j = 1; j < n; ++j) {
            // binom(n − 1, j) as an integer first.
            long long c = 1;
            for (int k = 1; k <= j; ++k) c = c * (n - 1 - j + k) / k;
            binom[std::size_t(j)] = float(c);
        }
        std::vector<Point> out;
        for (int i = 0; i < P; ++i) {
            const float t = float(i) / float(P - 1);
            const float u = 1.0f - t;
            float x = 0.0f, y = 0.0f;
            for (int j = 0; j < n; ++j) {
                // The powers as single-precision powers (one rounding each).
                const float tj = std::pow(t, float(j)), uj = std::pow(u, float(n - 1 - j));
                const float weight = binom[std::size_t(j)] * tj * uj;
                x += weight * float(pts[std::size_t(j)].x);
                y += weight * float(pts[std::size_t(j)].y);
            }
            out.push_back({floorI(x), floorI(y)});
        }
        return out;
    }
    void bezier(const std::vector<Point>& pts, int precision) {
        if (pts.empty()) return;
        const std::vector<Point> q = bezierPoints(pts, precision);
        Point prev = q.front();
        bool first = true;
        for (std::size_t i = 1; i < q.size(); ++i) {
            if (q[i].x == prev.x && q[i].y == prev.y) continue;
            line(prev.x, prev.y, q[i].x, q[i].y, first);
            first = false;
            prev = q[i];
        }
        // Every step on one pixel: that pixel is stamped once.
        if (first) line(prev.x, prev.y, prev.x, prev.y, true);
    }
};

// ---- the corner rules of the rectangle and ellipse tools on a move ----
struct CornerRules {
    bool square = false, radius = false, editUnit = false;
    int unitW = 1, unitH = 1;
};
// Keeps the pointer's side of the anchor and makes both sides max(|dx|, |dy|).
inline void squareUp(int x0, int y0, int& x1, int& y1) {
    const int d = std::max(std::abs(x0 - x1), std::abs(y0 - y1));
    x1 = x1 < x0 ? x0 - d : x0 + d;
    y1 = y1 < y0 ? y0 - d : y0 + d;
}
// Anchor (x0, y0) and pointer (x1, y1) in, the two corners of the shape out.
inline void applyCornerRules(const CornerRules& r, int& x0, int& y0, int& x1, int& y1) {
    if (r.square && !r.editUnit) squareUp(x0, y0, x1, y1);
    if (r.radius) {
        // The anchor is the centre: the far corner mirrors the pointer.
        x0 = 2 * x0 - x1;
        y0 = 2 * y0 - y1;
    }
    if (r.editUnit) {
        auto snap = [](int c, int unit) { return unit * (c / unit); };  // C++ division truncates
        x0 = snap(x0, r.unitW);
        x1 = snap(x1, r.unitW);
        y0 = snap(y0, r.unitH);
        y1 = snap(y1, r.unitH);
        // The larger corner (the anchor's on a tie) takes the unit's last pixel.
        (x0 >= x1 ? x0 : x1) += r.unitW - 1;
        (y0 >= y1 ? y0 : y1) += r.unitH - 1;
        if (r.square) squareUp(x0, y0, x1, y1);
    }
}

} // namespace kelo::ref
