#pragma once
// The column walk shared by the outlined shapes of the canvas (rounded-box
// corners, ellipses) and by the selection builder, which traces the same
// shapes into its outline list.
#include <algorithm>
#include <cmath>

namespace kelo {

struct ShapeBox {
    int left, top, right, bottom;
};

inline ShapeBox orderedBox(int x0, int y0, int x1, int y1) {
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

// The outlined curve of rounded-box corners and ellipses, column pair by column
// pair from the left and right edges inwards over the half width a: upper rows
// run from the starting row upwards, lower rows downwards, each column from the
// previous row to the new one (the previous row itself taken only for the
// first pair or an unchanged row). halfSpan(t) is the curve's half height at t
// from the centre; bb is the half height the curve is placed by.
// vertical(column, from, to) receives each run.
template <class Vertical, class HalfSpan>
void outlineColumns(const ShapeBox& b, float a, float bb, Vertical vertical, HalfSpan halfSpan) {
    const float top = float(b.top), bottom = float(b.bottom);
    int prevUpper = int(std::trunc(top + bb - 0.5f));
    int prevLower = int(std::trunc(bottom - bb + 1.0f));
    for (int i = 0; float(i) < a; ++i) {
        const float t = float(i) + 0.5f - a;
        const float s = halfSpan(t);
        const int upper = int(std::floor(top + bb + 0.5f - s));
        const int lower = int(std::trunc(bottom - bb + 0.5f + s));
        for (const int column : {b.left + i, b.right - i}) {
            if (i == 0 || upper == prevUpper)
                vertical(column, prevUpper, upper);
            else
                vertical(column, upper > prevUpper ? prevUpper + 1 : prevUpper - 1, upper);
            if (i == 0 || lower == prevLower)
                vertical(column, prevLower, lower);
            else
                vertical(column, lower > prevLower ? prevLower + 1 : prevLower - 1, lower);
        }
        prevUpper = upper;
        prevLower = lower;
    }
}

// The half height of an ellipse of half axes a, bb at t from its centre.
inline float ellipseHalfSpan(float a, float bb, float t) {
    return std::sqrt(std::max(0.0f, bb * bb - t * t * bb * bb / (a * a)));
}

} // namespace kelo
