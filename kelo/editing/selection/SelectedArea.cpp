// The selection builder's tracing: points, lines, rectangles, ellipses and the
// polygon with its rubber band.
#include "kelo/editing/selection/SelectedArea.h"

#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/editing/canvas/ShapeColumns.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

namespace kelo {

CSelectedArea::CSelectedArea(CKelodrawView& view) : view_(view) {}

void CSelectedArea::reset(int x, int y) {
    std::vector<SelPoint>().swap(points_);
    Plane().swap(mask_);
    bounds_ = {x, y, x, y};
    lastX_ = firstX_ = x;
    lastY_ = firstY_ = y;
    rubberPoints_ = 0;
    rubberRect_ = {x, y, x, y};
    segments_.clear();
    kind_ = kMaskKindPlain;
}

void CSelectedArea::setMask(const CanvasRect& bounds, Plane mask, std::uint8_t kind) {
    std::vector<SelPoint>().swap(points_);
    bounds_ = bounds;
    mask_ = std::move(mask);
    kind_ = kind;
}

bool CSelectedArea::Add(int x, int y) {
    try {
        points_.push_back({std::int16_t(std::clamp(x, -32768, 32767)), std::int16_t(std::clamp(y, -32768, 32767))});
    } catch (const std::bad_alloc&) {
        reportAllocationFailure((points_.size() + 1) * sizeof(SelPoint), "CSelectedArea::Add");
        return false;
    }
    return true;
}

void CSelectedArea::line(int x0, int y0, int x1, int y1, bool includeFirst, bool repaint, bool growBounds) {
    if (view_.state().tool == ID_SELECT_FREE && view_.options().sel_clip) {
        const int w = view_.imageWidth() - 1, h = view_.imageHeight() - 1;
        x0 = std::clamp(x0, 0, w);
        x1 = std::clamp(x1, 0, w);
        y0 = std::clamp(y0, 0, h);
        y1 = std::clamp(y1, 0, h);
    }
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    const int sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
    int x = x0, y = y0;
    int lastX = x0, lastY = y0;
    auto put = [&](int i) {
        if (i == 0 && !includeFirst) return;
        Add(x, y);
        lastX = x;
        lastY = y;
    };
    if (dx < dy) {
        int e = (dy >> 1) + 1;
        for (int i = 0; i <= dy; ++i) {
            put(i);
            e += dx;
            y += sy;
            if (e > dy) {
                e -= dy;
                x += sx;
            }
        }
    } else {
        int e = dx / 2 + 1;
        for (int i = 0; i <= dx; ++i) {
            put(i);
            e += dy;
            x += sx;
            if (e > dx) {
                e -= dx;
                y += sy;
            }
        }
    }
    if (lastX != x1 || lastY != y1) Add(x1, y1);
    const CanvasRect r{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
    if (growBounds) bounds_ = bounds_.united(r);
    if (repaint) view_.repaint(r.left, r.top, r.width(), r.height());
}

void CSelectedArea::rectangle(int x0, int y0, int x1, int y1, bool plain) {
    const ShapeBox b = orderedBox(x0, y0, x1, y1);
    const int r = plain ? 0 : view_.options().pen_box_circle;
    if (r == 0) {
        if (b.left == b.right && b.top == b.bottom) {
            line(b.left, b.top, b.left, b.top, true, false, true);
            return;
        }
        line(b.left, b.top, b.right, b.top, false, false, true);
        line(b.right, b.top, b.right, b.bottom, false, false, true);
        line(b.right, b.bottom, b.left, b.bottom, false, false, true);
        line(b.left, b.bottom, b.left, b.top, false, false, true);
        return;
    }
    const int width = b.right - b.left + 1, height = b.bottom - b.top + 1;
    const int D = std::min({2 * r, width, height});
    const float R = float(D) / 2.0f;
    auto vertical = [&](int x, int from, int to) { line(x, from, x, to, true, false, true); };
    outlineColumns(b, R, R, vertical, [R](float t) { return std::sqrt(std::max(0.0f, R * R - t * t)); });
    if (D > 1) {
        const int l = int(std::trunc(float(b.left) + R)), rr = int(std::trunc(float(b.right) - R));
        const int t = int(std::trunc(float(b.top) + R)), bo = int(std::trunc(float(b.bottom) - R));
        line(l, b.top, rr, b.top, true, false, true);
        line(b.right, t, b.right, bo, true, false, true);
        line(rr, b.bottom, l, b.bottom, true, false, true);
        line(b.left, bo, b.left, t, true, false, true);
    }
    bounds_ = bounds_.united({b.left, b.top, b.right, b.bottom});
}

void CSelectedArea::ellipse(int x0, int y0, int x1, int y1) {
    const ShapeBox b = orderedBox(x0, y0, x1, y1);
    const float a = float(b.right - b.left + 1) / 2.0f, bb = float(b.bottom - b.top + 1) / 2.0f;
    auto vertical = [&](int x, int from, int to) { line(x, from, x, to, true, false, true); };
    outlineColumns(b, a, bb, vertical, [a, bb](float t) { return ellipseHalfSpan(a, bb, t); });
    bounds_ = bounds_.united({b.left, b.top, b.right, b.bottom});
}

// ---- polygon ----

void CSelectedArea::removeTail(std::size_t count) {
    points_.resize(points_.size() - std::min(count, points_.size()));
}

void CSelectedArea::polygonBounds() {
    // The rubber band only ever adds to the traced segments: the bounds are
    // those of the placed segments and the current rubber band.
    CanvasRect b{firstX_, firstY_, firstX_, firstY_};
    for (const PolygonSegment& s : segments_) b = b.united(s.rect);
    bounds_ = b.united(rubberRect_);
}

void CSelectedArea::polygonStart(int x, int y) {
    reset(x, y);
    Add(x, y);
}

void CSelectedArea::polygonRubber(int x, int y, bool repaint) {
    const CanvasRect before = rubberRect_;
    removeTail(std::size_t(rubberPoints_));
    const std::size_t n = points_.size();
    line(lastX_, lastY_, x, y, false, false, false);
    rubberPoints_ = int(points_.size() - n);
    rubberRect_ = {std::min(lastX_, x), std::min(lastY_, y), std::max(lastX_, x), std::max(lastY_, y)};
    polygonBounds();
    if (repaint) {
        const CanvasRect r = before.united(rubberRect_);
        view_.repaint(r.left, r.top, r.width(), r.height());
    }
}

void CSelectedArea::polygonPlace(int x, int y) {
    polygonRubber(x, y, true);
    segments_.push_back({rubberPoints_, rubberRect_, lastX_, lastY_});
    lastX_ = x;
    lastY_ = y;
    rubberPoints_ = 0;
    rubberRect_ = {x, y, x, y};
}

bool CSelectedArea::polygonRemoveLast(int x, int y) {
    const CanvasRect before = bounds_;
    removeTail(std::size_t(rubberPoints_));
    rubberPoints_ = 0;
    if (segments_.empty()) {
        reset(0, 0);
        view_.repaint(before.left, before.top, before.width(), before.height());
        return false;
    }
    const PolygonSegment s = segments_.back();
    segments_.pop_back();
    removeTail(std::size_t(s.points));
    lastX_ = s.prevX;
    lastY_ = s.prevY;
    rubberRect_ = s.rect;
    polygonRubber(x, y, false);
    const CanvasRect r = before.united(bounds_);
    view_.repaint(r.left, r.top, r.width(), r.height());
    return true;
}

void CSelectedArea::polygonClose() {
    removeTail(std::size_t(rubberPoints_));
    rubberPoints_ = 0;
    line(lastX_, lastY_, firstX_, firstY_, false, false, true);
}

} // namespace kelo
