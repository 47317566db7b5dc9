// The drawing primitives of the canvas: pen, blur and spray stamps, the pen
// line, rectangles, ellipses (outlined and filled) and Bezier curves.
#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/editing/canvas/ShapeColumns.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kelo {

void CKelodrawView::stampPixel(std::size_t p, const std::uint8_t* table) {
    doc_.edit().plane[p] = table[base_[p]];
}

namespace {
// The part of a w × w stamp square at (x − ⌊w/2⌋, y − ⌊w/2⌋) inside the image.
struct StampBox {
    int x0, y0, c0, c1, r0, r1;  // square origin, covered columns / rows [c0, c1), [r0, r1)
};
StampBox stampBox(int x, int y, int w, int W, int H) {
    StampBox b;
    b.x0 = x - w / 2;
    b.y0 = y - w / 2;
    b.c0 = std::max(0, -b.x0);
    b.c1 = std::min(w, W - b.x0);
    b.r0 = std::max(0, -b.y0);
    b.r1 = std::min(w, H - b.y0);
    return b;
}
bool empty(const StampBox& b) { return b.c0 >= b.c1 || b.r0 >= b.r1; }

// Calls visit(p, px, py) row by row for each pixel of the stamp box that the
// w × w mask covers, the enable plane lets through and the 4 × 4 pattern passes.
template <class Visit>
void forEachStampPixel(const StampBox& b, int w, int W, const std::uint8_t* mask, const std::uint8_t* enable,
                       const PatternCells& pass, Visit visit) {
    for (int r = b.r0; r < b.r1; ++r) {
        const int py = b.y0 + r;
        const std::size_t rowBase = std::size_t(py) * W;
        const std::uint8_t* passRow = &pass[(py & 3) * 4];
        for (int c = b.c0; c < b.c1; ++c) {
            const int px = b.x0 + c;
            const std::size_t p = rowBase + px;
            if (!mask[r * w + c] || !enable[p] || !passRow[px & 3]) continue;
            visit(p, px, py);
        }
    }
}
} // namespace

void CKelodrawView::penStamp(int x, int y) {
    const int w = state_.penMaskWidth();
    if (w <= 0 || !planesFit()) return;
    const StampBox b = stampBox(x, y, w, doc_.width, doc_.height);
    if (empty(b)) return;
    const PatternCells pass = state_.patternPass();
    const std::uint8_t* mask = state_.penMask().data();
    const std::uint8_t* table = drawTable();
    std::uint8_t* edit = doc_.edit().plane.data();
    forEachStampPixel(b, w, doc_.width, mask, enable_.data(), pass,
                      [&](std::size_t p, int, int) { edit[p] = table[base_[p]]; });
}

void CKelodrawView::sprayStamp(int x, int y) {
    const int w = state_.penMaskWidth();
    if (w <= 0 || !planesFit()) return;
    const StampBox b = stampBox(x, y, w, doc_.width, doc_.height);
    if (empty(b)) return;
    const PatternCells pass = state_.patternPass();
    const std::uint8_t* mask = state_.penMask().data();
    const std::uint8_t* table = drawTable();
    const auto& spray = state_.sprayTable();
    const int prob = state_.options.pen_prob;
    int pos = state_.randomSprayPosition();
    std::uint8_t* edit = doc_.edit().plane.data();
    forEachStampPixel(b, w, doc_.width, mask, enable_.data(), pass, [&](std::size_t p, int, int) {
        if (spray[pos] < prob) edit[p] = table[base_[p]];
        if (++pos == kSprayTableSize) pos = 0;
    });
}

void CKelodrawView::blurStamp(int x, int y) {
    const int w = state_.penMaskWidth();
    if (w <= 0 || !planesFit()) return;
    const int W = doc_.width, H = doc_.height;
    const StampBox b = stampBox(x, y, w, W, H);
    if (empty(b)) return;
    const PatternCells pass = state_.patternPass();
    const std::uint8_t* mask = state_.penMask().data();
    const Palette& pal = doc_.palette;
    std::uint8_t* edit = doc_.edit().plane.data();
    forEachStampPixel(b, w, W, mask, enable_.data(), pass, [&](std::size_t p, int px, int py) {
        int sr = 0, sg = 0, sb = 0, count = 0;
        auto add = [&](std::size_t q) {
            const PaletteEntry& e = pal[base_[q]];
            sr += e.red;
            sg += e.green;
            sb += e.blue;
            ++count;
        };
        add(p);
        if (px > 0) add(p - 1);
        if (px + 1 < W) add(p + 1);
        if (py > 0) add(p - W);
        if (py + 1 < H) add(p + W);
        const std::uint8_t blurred = nearest_.find(sr / count, sg / count, sb / count);
        edit[p] = opacityRow(blurred)[edit[p]];
    });
}

void CKelodrawView::penLine(int x1, int y1, int x2, int y2, bool drawFirst, bool repaint, StampKind kind) {
    auto stamp = [&](int x, int y) {
        switch (kind) {
        case StampKind::Pen: penStamp(x, y); break;
        case StampKind::Blur: blurStamp(x, y); break;
        case StampKind::Spray: sprayStamp(x, y); break;
        }
    };
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
    int x = x1, y = y1;
    int lastX = x1, lastY = y1;
    bool stamped = false;
    // One step a pixel along the longer axis (x on a tie), the other axis as the error carries.
    const bool alongX = dx >= dy;
    int& major = alongX ? x : y;
    int& minor = alongX ? y : x;
    const int majorStep = alongX ? sx : sy, minorStep = alongX ? sy : sx;
    const int majorLength = alongX ? dx : dy, minorLength = alongX ? dy : dx;
    int error = majorLength / 2 + 1;
    for (int i = 0; i <= majorLength; ++i) {
        if (i != 0 || drawFirst) {
            stamp(x, y);
            lastX = x;
            lastY = y;
            stamped = true;
        }
        major += majorStep;
        error += minorLength;
        if (error > majorLength) {
            error -= majorLength;
            minor += minorStep;
        }
    }
    if (!stamped || lastX != x2 || lastY != y2) stamp(x2, y2);
    const int w = state_.penMaskWidth();
    const CanvasRect box =
        CanvasRect::fromSize(std::min(x1, x2) - w / 2, std::min(y1, y2) - w / 2, dx + w, dy + w);
    change_ = change_.united(box);
    if (repaint) repaintRect(box);
}

// ---- rectangles and ellipses ----

namespace {
using Box = ShapeBox;
Box ordered(int x0, int y0, int x1, int y1) { return orderedBox(x0, y0, x1, y1); }
Box shrunkInside(Box b, int w, bool inside) {
    if (!inside) return b;
    const int half = w / 2;
    const int far = half - (w % 2 == 0 ? 1 : 0);
    b.left += half;
    b.top += half;
    b.right -= far;
    b.bottom -= far;
    return b;
}
} // namespace

void CKelodrawView::drawBox(int x0, int y0, int x1, int y1) {
    const int w = state_.penMaskWidth();
    const Box b = shrunkInside(ordered(x0, y0, x1, y1), w, state_.options.enable_inside);
    const int r = state_.options.pen_box_circle;
    auto vertical = [&](int x, int from, int to) { penLine(x, from, x, to, true, false); };
    if (r == 0) {
        if (b.left == b.right && b.top == b.bottom) {
            penLine(b.left, b.top, b.left, b.top, true, false);
            return;
        }
        penLine(b.left, b.top, b.right, b.top, false, false);
        penLine(b.right, b.top, b.right, b.bottom, false, false);
        penLine(b.right, b.bottom, b.left, b.bottom, false, false);
        penLine(b.left, b.bottom, b.left, b.top, false, false);
        return;
    }
    const int width = b.right - b.left + 1, height = b.bottom - b.top + 1;
    const int D = std::min({2 * r, width, height});
    const float R = float(D) / 2.0f;
    // The four corners: quarter circles of radius R.
    outlineColumns(b, R, R, vertical, [R](float t) { return std::sqrt(R * R - t * t); });
    const float top = float(b.top), bottom = float(b.bottom);
    if (D > 1) {
        const int l = int(std::trunc(float(b.left) + R)), rr = int(std::trunc(float(b.right) - R));
        const int t = int(std::trunc(top + R)), bo = int(std::trunc(bottom - R));
        penLine(l, b.top, rr, b.top, true, false);
        penLine(b.right, t, b.right, bo, true, false);
        penLine(rr, b.bottom, l, b.bottom, true, false);
        penLine(b.left, bo, b.left, t, true, false);
    }
}

void CKelodrawView::drawEllipse(int x0, int y0, int x1, int y1) {
    const int w = state_.penMaskWidth();
    const Box b = shrunkInside(ordered(x0, y0, x1, y1), w, state_.options.enable_inside);
    const float a = float(b.right - b.left + 1) / 2.0f, bb = float(b.bottom - b.top + 1) / 2.0f;
    auto vertical = [&](int x, int from, int to) { penLine(x, from, x, to, true, false); };
    outlineColumns(b, a, bb, vertical, [a, bb](float t) { return ellipseHalfSpan(a, bb, t); });
}

void CKelodrawView::fillSpan(int x, int y0, int y1, const std::uint8_t* table) {
    if (x < 0 || x >= doc_.width || !planesFit()) return;
    y0 = std::max(y0, 0);
    y1 = std::min(y1, doc_.height - 1);
    const PatternCells pass = state_.patternPass();
    std::uint8_t* edit = doc_.edit().plane.data();
    for (int y = y0; y <= y1; ++y) {
        const std::size_t p = std::size_t(y) * doc_.width + x;
        if (enable_[p] && pass[(y & 3) * 4 + (x & 3)]) edit[p] = table[base_[p]];
    }
}

void CKelodrawView::drawBoxFill(int x0, int y0, int x1, int y1) {
    const Box b = ordered(x0, y0, x1, y1);
    change_ = change_.united({b.left, b.top, b.right, b.bottom});
    const std::uint8_t* table = drawTable();
    const int r = state_.options.pen_box_circle;
    if (r == 0) {
        for (int x = b.left; x <= b.right; ++x) fillSpan(x, b.top, b.bottom, table);
        return;
    }
    const int width = b.right - b.left + 1, height = b.bottom - b.top + 1;
    const int D = std::min({2 * r, width, height});
    const float R = float(D) / 2.0f;
    for (int i = 0; float(i) < R; ++i) {
        const float t = float(i) + 0.5f - R;
        const float s = std::sqrt(R * R - t * t);
        const int from = int(std::trunc(float(b.top) + R + 0.5f - s));
        const int to = int(std::trunc(float(b.bottom) - R + 0.5f + s));
        fillSpan(b.left + i, from, to, table);
        if (b.right - i != b.left + i) fillSpan(b.right - i, from, to, table);
    }
    const int l = int(std::trunc(float(b.left) + R)), rr = int(std::trunc(float(b.right) - R));
    for (int x = l; x <= rr; ++x) fillSpan(x, b.top, b.bottom, table);
}

void CKelodrawView::drawEllipseFill(int x0, int y0, int x1, int y1) {
    const Box b = ordered(x0, y0, x1, y1);
    change_ = change_.united({b.left, b.top, b.right, b.bottom});
    const std::uint8_t* table = drawTable();
    const int width = b.right - b.left + 1;
    const float a = float(width) / 2.0f, bb = float(b.bottom - b.top + 1) / 2.0f;
    for (int i = 0; i < width; ++i) {
        const float t = float(i) + 0.5f - a;
        const float s = std::sqrt(std::max(0.0f, bb * bb - t * t * bb * bb / (a * a)));
        fillSpan(b.left + i, int(std::trunc(float(b.top) + bb + 0.5f - s)),
                 int(std::trunc(float(b.bottom) - bb + 0.5f + s)), table);
    }
}

// ---- Bezier ----

void CKelodrawView::drawBezier(const std::vector<std::array<int, 2>>& points) {
    const int n = int(points.size());
    if (n == 0) return;
    const int P = std::max(2, int(state_.options.pen_bezier_precision));
    std::vector<float> binom(n);
    for (int j = 0; j < n; ++j) {
        double c = 1;
        for (int k = 1; k <= j; ++k) c = c * double(n - 1 - j + k) / double(k);
        binom[j] = float(c);
    }
    bool first = true;
    int lastX = 0, lastY = 0;
    for (int i = 0; i < P; ++i) {
        const float t = float(i) / float(P - 1);
        float x = 0, y = 0;
        for (int j = 0; j < n; ++j) {
            const float f = binom[j] * std::pow(t, float(j)) * std::pow(1.0f - t, float(n - 1 - j));
            x += f * float(points[j][0]);
            y += f * float(points[j][1]);
        }
        const int px = int(std::floor(x)), py = int(std::floor(y));
        if (i == 0) {
            lastX = px;
            lastY = py;
            continue;
        }
        if (px == lastX && py == lastY) continue;
        penLine(lastX, lastY, px, py, first, false);
        first = false;
        lastX = px;
        lastY = py;
    }
    if (first) penLine(lastX, lastY, lastX, lastY, true, false);  // every step on one pixel
}

// ---- status texts ----

std::string CKelodrawView::dragLineText(int x0, int y0, int x1, int y1) {
    const double pi = 3.1415926535;
    double angle = std::atan2(double(y0 - y1), double(x1 - x0)) * 180.0 / pi;
    if (angle < 0) angle += 360.0;
    const float dxf = float(x1 - x0), dyf = float(y1 - y0);
    const float distance = std::sqrt(dxf * dxf + dyf * dyf);
    char text[256];
    std::snprintf(text, sizeof text, "座標(%d,%d)→(%d,%d)  (%d x %d)  角度[%0.2f°]  距離[%0.2f]", x0, y0, x1, y1,
                  std::abs(x1 - x0) + 1, std::abs(y1 - y0) + 1, angle, double(distance));
    return text;
}

} // namespace kelo
