#pragma once
// An inclusive rectangle of image pixels (left ≤ right, top ≤ bottom when not empty).
#include <algorithm>

namespace kelo {

struct CanvasRect {
    int left = 0, top = 0, right = -1, bottom = -1;

    static CanvasRect fromSize(int left, int top, int width, int height) {
        return {left, top, left + width - 1, top + height - 1};
    }
    bool empty() const { return right < left || bottom < top; }
    int width() const { return empty() ? 0 : right - left + 1; }
    int height() const { return empty() ? 0 : bottom - top + 1; }
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }

    // The smallest rectangle holding both (an empty one adds nothing).
    CanvasRect united(const CanvasRect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
    }
    CanvasRect intersected(const CanvasRect& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    }
    // Grows to hold the pixel.
    void include(int x, int y) {
        if (empty()) {
            *this = {x, y, x, y};
            return;
        }
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
    friend bool operator==(const CanvasRect&, const CanvasRect&) = default;
};

} // namespace kelo
