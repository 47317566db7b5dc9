#include "kelo/editing/fill/Gradient.h"

#include <algorithm>
#include <cmath>

namespace kelo {
namespace {

// floor(√v) for v ≥ 0, exact.
int isqrt(std::int64_t v) {
    auto r = static_cast<std::int64_t>(std::sqrt(static_cast<double>(v)));
    while (r * r > v) --r;
    while ((r + 1) * (r + 1) <= v) ++r;
    return static_cast<int>(r);
}

} // namespace

bool GetGradCol(int first, int last, std::uint8_t col1, std::uint8_t col2, NearestColour& nearest, Plane& out) {
    const int n = last - first + 1;
    if (n <= 0) {
        out.clear();
        return true;
    }
    if (!allocate(out, std::size_t(n), "CKelodrawView::GetGradCol", false)) return false;
    const PaletteEntry a = nearest.palette()[col1];
    const PaletteEntry b = nearest.palette()[col2];
    const int d = last - first;
    // trunc(B·t + A·(1 − t)) with t = i / d, in integers: (B·i + A·(d − i)) / d.
    auto blend = [&](int ca, int cb, int i) { return d == 0 ? ca : (cb * i + ca * (d - i)) / d; };
    for (int i = 0; i < n; ++i)
        out[i] = nearest.find(blend(a.red, b.red, i), blend(a.green, b.green, i), blend(a.blue, b.blue, i));
    return true;
}

bool GetGradTornTable(int first, int last, std::uint8_t col1, std::uint8_t col2, NearestColour& nearest,
                      Plane& out) {
    Plane colours;
    if (!GetGradCol(first, last, col1, col2, nearest, colours)) return false;
    const int n = int(colours.size());
    if (!allocate(out, std::size_t(n) * 3, "CKelodrawView::GetGradTornTable", false)) return false;
    for (int i = 0; i < n;) {
        const std::uint8_t c = colours[i];
        int len = 1;
        while (i + len < n && colours[i + len] == c) ++len;
        const std::uint8_t next = i + len < n ? colours[i + len] : colours[n - 1];
        const float step = 15.0f / float(len);
        for (int j = 0; j < len; ++j) {
            std::uint8_t* e = out.data() + std::size_t(i + j) * 3;
            e[0] = c;
            e[1] = next;
            e[2] = std::uint8_t(15 - int(float(j) * step));
        }
        i += len;
    }
    return true;
}

GradientPositions::GradientPositions(int kind, const CanvasRect& extent) : kind_(kind), e_(extent) {
    const int w = e_.right - e_.left + 1, h = e_.bottom - e_.top + 1;
    switch (kind_) {
    case kGradientVertical:
        first_ = e_.top;
        last_ = e_.bottom;
        break;
    case kGradientHorizontal:
        first_ = e_.left;
        last_ = e_.right;
        break;
    case kGradientCircular: {
        const int r = (std::max(w, h) - 1) / 2;
        first_ = 0;
        last_ = isqrt(2 * std::int64_t(r) * r);
        cx_ = (e_.left + e_.right) / 2;
        cy_ = (e_.top + e_.bottom) / 2;
        break;
    }
    case kGradientRectangular: {
        const int s = std::min(w, h);
        first_ = 0;
        last_ = std::max(0, s / 2 - 1 + (s % 2));
        break;
    }
    default:
        first_ = last_ = 0;
        break;
    }
}

int GradientPositions::position(int x, int y) const {
    const int top = last_ - first_;
    int k = 0;
    switch (kind_) {
    case kGradientVertical: k = y - e_.top; break;
    case kGradientHorizontal: k = x - e_.left; break;
    case kGradientCircular: {
        const std::int64_t dx = x - cx_, dy = y - cy_;
        k = isqrt(dx * dx + dy * dy);
        break;
    }
    case kGradientRectangular: {
        const int d = std::clamp(std::min({x - e_.left, e_.right - x, y - e_.top, e_.bottom - y}), 0, top);
        k = top - d;
        break;
    }
    default: break;
    }
    return std::clamp(k, 0, top);
}

} // namespace kelo
