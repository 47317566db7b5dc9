// The floating selection: creation and combination, planes and border, the
// layer operations (load front, restore, stamps) and the plane commands.
#include "kelo/editing/selection/SelectedShowArea.h"

#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/editing/selection/SelectedArea.h"
#include "kelo/base/Reporter.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace kelo {
namespace {
constexpr int kSelectionLimit = 4000;

void copyBlock(const Plane& from, int fw, Plane& to, int tw, int ox, int oy, int w, int h) {
    for (int y = 0; y < h; ++y)
        std::memcpy(&to[std::size_t(oy + y) * tw + ox], &from[std::size_t(y) * fw], std::size_t(w));
}
} // namespace

CSelectedShowArea::CSelectedShowArea(CKelodrawView& view) : view_(view) {}

bool CSelectedShowArea::selects(int x, int y) const {
    if (!exists() || !bounds_.contains(x, y)) return false;
    return planes_.enable[std::size_t(y - bounds_.top) * width() + (x - bounds_.left)] != 0;
}

bool CSelectedShowArea::makePlanes(SelectionPlanes& out, int w, int h, const char* place) const {
    const std::size_t n = std::size_t(std::max(w, 0)) * std::size_t(std::max(h, 0));
    SelectionPlanes p;
    if (!allocate(p.enable, n, place, true) || !allocate(p.front, n, place, false) ||
        !allocate(p.back, n, place, false))
        return false;
    std::fill(p.front.begin(), p.front.end(), view_.state().col2);
    std::fill(p.back.begin(), p.back.end(), view_.state().col2);
    out = std::move(p);
    return true;
}

void CSelectedShowArea::release() {
    planes_ = {};
    std::vector<BorderSegment>().swap(segments_);
    Plane().swap(preview_);
    bounds_ = {};
}

bool CSelectedShowArea::replacePlanes(SelectionPlanes planes, const CanvasRect& bounds) {
    planes_ = std::move(planes);
    bounds_ = bounds;
    if (!SetData()) {
        release();
        return false;
    }
    if (!exists()) release();
    return true;
}

SelectionState CSelectedShowArea::state() const {
    SelectionState s;
    s.exists = exists();
    if (s.exists) {
        s.bounds = bounds_;
        s.planes = planes_;
    }
    return s;
}

bool CSelectedShowArea::setState(SelectionState s) {
    if (!s.exists) {
        release();
        return true;
    }
    return replacePlanes(std::move(s.planes), s.bounds);
}

// ---- creation ----

bool CSelectedShowArea::AreaSet(const CSelectedArea& mask) {
    release();
    if (!mask.hasMask()) return true;
    SelectionPlanes p;
    if (!makePlanes(p, mask.width(), mask.height(), "CSelectedShowArea::AreaSet")) return false;
    p.enable = mask.mask();
    return replacePlanes(std::move(p), mask.bounds());
}

bool CSelectedShowArea::AreaSetWhole() {
    release();
    const int W = view_.imageWidth(), H = view_.imageHeight();
    SelectionPlanes p;
    if (!makePlanes(p, W, H, "CSelectedShowArea::AreaSet")) return false;
    std::fill(p.enable.begin(), p.enable.end(), 1);
    return replacePlanes(std::move(p), {0, 0, W - 1, H - 1});
}

bool CSelectedShowArea::AreaSetBackground(bool except) {
    release();
    const int W = view_.imageWidth(), H = view_.imageHeight();
    SelectionPlanes p;
    if (!makePlanes(p, W, H, "CSelectedShowArea::AreaSet")) return false;
    const std::uint8_t bg = view_.state().col2;
    const Plane& edit = view_.editPlane();
    for (std::size_t i = 0; i < p.enable.size(); ++i) p.enable[i] = (edit[i] == bg) != except ? 1 : 0;
    return replacePlanes(std::move(p), {0, 0, W - 1, H - 1}) && DataWare();
}

bool CSelectedShowArea::canAdd(const CSelectedArea& mask) {
    if (!exists() || !mask.hasMask()) return true;
    const CanvasRect u = bounds_.united(mask.bounds());
    if (u.width() <= kSelectionLimit && u.height() <= kSelectionLimit) return true;
    view_.reporter().message("選択範囲のサイズが大き過ぎです", "KELO", MessageIcon::Warning);
    return false;
}

bool CSelectedShowArea::AreaAdd(const CSelectedArea& mask) {
    if (!exists()) return AreaSet(mask);
    if (!mask.hasMask()) return true;
    if (!canAdd(mask)) return false;
    const CanvasRect u = bounds_.united(mask.bounds());
    const int uw = u.width();
    SelectionPlanes p;
    if (!makePlanes(p, uw, u.height(), "void CSelectedShowArea::AreaAdd")) return false;
    const int ox = bounds_.left - u.left, oy = bounds_.top - u.top;
    copyBlock(planes_.enable, width(), p.enable, uw, ox, oy, width(), height());
    copyBlock(planes_.front, width(), p.front, uw, ox, oy, width(), height());
    copyBlock(planes_.back, width(), p.back, uw, ox, oy, width(), height());
    const std::uint8_t bg = view_.state().col2;
    const int mx = mask.bounds().left - u.left, my = mask.bounds().top - u.top;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) {
            if (mask.maskAt(x, y) != 1) continue;
            const std::size_t i = std::size_t(my + y) * uw + (mx + x);
            if (!p.enable[i]) p.back[i] = bg;
            p.enable[i] = 1;
        }
    return replacePlanes(std::move(p), u);
}

bool CSelectedShowArea::AreaSetStr(const CSelectedArea& mask, std::uint8_t colour) {
    if (exists()) loadFront();
    release();
    if (!mask.hasMask()) return true;
    SelectionPlanes p;
    if (!makePlanes(p, mask.width(), mask.height(), "CSelectedShowArea::AreaSet")) return false;
    p.enable = mask.mask();
    if (!replacePlanes(std::move(p), mask.bounds())) return false;
    if (!exists()) return true;
    loadFront();
    planes_.back = planes_.front;  // the pixels under the text
    fillFront(colour);
    stampOpaque();
    return true;
}

bool CSelectedShowArea::AreaAddStr(const CSelectedArea& mask, std::uint8_t colour) {
    if (!exists()) return AreaSetStr(mask, colour);
    if (!AreaAdd(mask)) return false;
    if (!exists()) return true;
    loadFront();
    const int w = width();
    const int mx = mask.bounds().left - bounds_.left, my = mask.bounds().top - bounds_.top;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) {
            if (mask.maskAt(x, y) != 1) continue;
            const std::size_t i = std::size_t(my + y) * w + (mx + x);
            planes_.back[i] = planes_.front[i];
            planes_.front[i] = colour;
        }
    restamp();
    return true;
}

bool CSelectedShowArea::AreaSub(const CSelectedArea& mask) {
    if (!exists() || !mask.hasMask()) return true;
    const CanvasRect in = bounds_.intersected(mask.bounds());
    const int w = width();
    for (int y = in.top; y <= in.bottom; ++y)
        for (int x = in.left; x <= in.right; ++x)
            if (mask.maskAt(x - mask.bounds().left, y - mask.bounds().top) == 1)
                planes_.enable[std::size_t(y - bounds_.top) * w + (x - bounds_.left)] = 0;
    if (!SetData()) return false;
    if (!exists()) {
        release();
        return true;
    }
    return DataWare();
}

// ---- planes and border ----

bool CSelectedShowArea::SetData() {
    std::vector<BorderSegment> list;
    const int w = width(), h = height();
    const std::uint8_t* e = planes_.enable.data();
    if (planes_.enable.size() != std::size_t(std::max(w, 0)) * std::size_t(std::max(h, 0))) {
        segments_.clear();
        return false;
    }
    auto on = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && e[std::size_t(y) * w + x]; };
    try {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (!e[std::size_t(y) * w + x]) continue;
                const int ix = bounds_.left + x, iy = bounds_.top + y;
                if (!on(x, y - 1)) list.push_back({ix, iy, kSideTop});
                if (!on(x + 1, y)) list.push_back({ix, iy, kSideRight});
                if (!on(x, y + 1)) list.push_back({ix, iy, kSideBottom});
                if (!on(x - 1, y)) list.push_back({ix, iy, kSideLeft});
            }
    } catch (const std::bad_alloc&) {
        reportAllocationFailure((list.size() + 1) * sizeof(BorderSegment), "CSelectedShowArea::SetData()");
        return false;
    }
    segments_.swap(list);
    return true;
}

bool CSelectedShowArea::DataWare() {
    if (!exists()) return true;
    int l = INT32_MAX, t = INT32_MAX, r = INT32_MIN, b = INT32_MIN;
    for (const BorderSegment& s : segments_) {
        l = std::min(l, s.x);
        r = std::max(r, s.x);
        t = std::min(t, s.y);
        b = std::max(b, s.y);
    }
    const CanvasRect tight{l, t, r, b};
    if (tight == bounds_) return true;
    const int nw = tight.width(), nh = tight.height(), w = width();
    SelectionPlanes p;
    if (!makePlanes(p, nw, nh, "CSelectedShowArea::DataWare")) return false;
    const int ox = l - bounds_.left, oy = t - bounds_.top;
    for (int y = 0; y < nh; ++y) {
        const std::size_t from = std::size_t(oy + y) * w + ox, to = std::size_t(y) * nw;
        std::memcpy(&p.enable[to], &planes_.enable[from], std::size_t(nw));
        std::memcpy(&p.front[to], &planes_.front[from], std::size_t(nw));
        std::memcpy(&p.back[to], &planes_.back[from], std::size_t(nw));
    }
    planes_ = std::move(p);
    bounds_ = tight;
    Plane().swap(preview_);
    return true;
}

// ---- the layer ----

void CSelectedShowArea::touch(const CanvasRect& r) {
    const CanvasRect c = r.intersected({0, 0, view_.imageWidth() - 1, view_.imageHeight() - 1});
    if (!c.empty()) touched_ = touched_.united(c);
}

CanvasRect CSelectedShowArea::takeTouched() {
    const CanvasRect r = touched_;
    touched_ = {};
    return r;
}

// The part of the rectangle at (bounds + offset) that lies inside the image,
// in cell coordinates; false when none. The part is marked as touched.
bool CSelectedShowArea::insidePart(int dx, int dy, Span& s) {
    if (!exists()) return false;
    const int W = view_.imageWidth(), H = view_.imageHeight(), w = width(), h = height();
    s.left = bounds_.left + dx;
    s.top = bounds_.top + dy;
    s.x0 = std::max(0, -s.left);
    s.x1 = std::min(w, W - s.left);
    s.y0 = std::max(0, -s.top);
    s.y1 = std::min(h, H - s.top);
    if (s.x0 >= s.x1 || s.y0 >= s.y1) return false;
    touch({s.left + s.x0, s.top + s.y0, s.left + s.x1 - 1, s.top + s.y1 - 1});
    return true;
}

// Calls f(first cell, layer row, count, image x, image y) for each row of the
// part of the rectangle at (bounds + offset) that lies inside the image.
template <class F> void CSelectedShowArea::forRows(int dx, int dy, Plane& layer, F&& f) {
    Span s;
    if (!insidePart(dx, dy, s)) return;
    const int W = view_.imageWidth(), w = width(), n = s.x1 - s.x0;
    for (int y = s.y0; y < s.y1; ++y)
        f(std::size_t(y) * w + s.x0, &layer[std::size_t(s.top + y) * W + s.left + s.x0], n, s.left + s.x0, s.top + y);
}

void CSelectedShowArea::loadFront() {
    if (!exists()) return;
    if (!preview_.empty() && preview_.size() == planes_.front.size()) {
        planes_.front = preview_;
        return;
    }
    const CanvasRect saved = touched_;
    forRows(0, 0, view_.strokeBaseCopy(), [&](std::size_t c, const std::uint8_t* base, int n, int, int) {
        std::memcpy(&planes_.front[c], base, std::size_t(n));
    });
    touched_ = saved;  // reading changes nothing
}

void CSelectedShowArea::restore(int dx, int dy) {
    forRows(dx, dy, view_.editPlane(), [&](std::size_t c, std::uint8_t* l, int n, int, int) {
        const std::uint8_t* e = &planes_.enable[c];
        const std::uint8_t* b = &planes_.back[c];
        for (int x = 0; x < n; ++x) l[x] = e[x] ? b[x] : l[x];
    });
}

void CSelectedShowArea::stampOpaque(int dx, int dy) {
    forRows(dx, dy, view_.editPlane(), [&](std::size_t c, std::uint8_t* l, int n, int, int) {
        const std::uint8_t* e = &planes_.enable[c];
        const std::uint8_t* f = &planes_.front[c];
        std::uint8_t* b = &planes_.back[c];
        for (int x = 0; x < n; ++x) {
            const std::uint8_t under = l[x];
            b[x] = e[x] ? under : b[x];
            l[x] = e[x] ? f[x] : under;
        }
    });
}

bool CSelectedShowArea::passesTone(int ix, int iy, std::uint8_t frontPixel) const {
    if (view_.options().enable_colorkey2 && frontPixel == view_.state().col2) return false;
    return view_.state().patternPasses(ix, iy);
}

void CSelectedShowArea::stampBlended(int dx, int dy) {
    const PatternCells pass = view_.state().patternPass();
    const bool key = view_.options().enable_colorkey2;
    const std::uint8_t bg = view_.state().col2;
    view_.ensureTables();
    const bool opaque = view_.state().opacity >= 100;  // the opacity table is the identity
    const bool everyCell = std::all_of(pass.begin(), pass.end(), [](std::uint8_t v) { return v != 0; });
    forRows(dx, dy, view_.editPlane(), [&](std::size_t c, std::uint8_t* l, int n, int ix, int iy) {
        const std::uint8_t* e = &planes_.enable[c];
        const std::uint8_t* f = &planes_.front[c];
        std::memcpy(&planes_.back[c], l, std::size_t(n));
        if (opaque && everyCell) {
            if (key)
                for (int x = 0; x < n; ++x) l[x] = e[x] && f[x] != bg ? f[x] : l[x];
            else
                for (int x = 0; x < n; ++x) l[x] = e[x] ? f[x] : l[x];
            return;
        }
        const std::uint8_t* rowPass = &pass[std::size_t(iy & 3) * 4];
        for (int x = 0; x < n; ++x) {
            if (!e[x] || !rowPass[(ix + x) & 3] || (key && f[x] == bg)) continue;
            l[x] = view_.opacityRow(f[x])[l[x]];
        }
    });
}

void CSelectedShowArea::translate(int dx, int dy) {
    if (!exists()) return;
    bounds_ = {bounds_.left + dx, bounds_.top + dy, bounds_.right + dx, bounds_.bottom + dy};
    for (BorderSegment& s : segments_) {
        s.x += dx;
        s.y += dy;
    }
}

void CSelectedShowArea::beginPreview() { preview_ = planes_.front; }

void CSelectedShowArea::endPreview() { Plane().swap(preview_); }

// ---- commands on the planes ----

void CSelectedShowArea::fillFront(std::uint8_t colour) { std::fill(planes_.front.begin(), planes_.front.end(), colour); }

bool CSelectedShowArea::invert() {
    const int W = view_.imageWidth(), H = view_.imageHeight();
    if (!exists()) return AreaSetWhole();
    SelectionPlanes p;
    if (!makePlanes(p, W, H, "CSelectedShowArea::AreaSet")) return false;
    std::fill(p.enable.begin(), p.enable.end(), 1);
    const int w = width();
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < w; ++x) {
            const int ix = bounds_.left + x, iy = bounds_.top + y;
            if (ix < 0 || iy < 0 || ix >= W || iy >= H) continue;  // off-image cells are dropped
            if (planes_.enable[std::size_t(y) * w + x]) p.enable[std::size_t(iy) * W + ix] = 0;
        }
    return replacePlanes(std::move(p), {0, 0, W - 1, H - 1}) && DataWare();
}

bool CSelectedShowArea::outline() {
    if (!exists()) return true;
    const int w = width(), h = height();
    Plane next;
    if (!allocate(next, planes_.enable.size(), "CSelectedShowArea::DataMalloc()", false)) return false;
    const Plane& e = planes_.enable;
    auto on = [&](int x, int y) { return e[std::size_t(y) * w + x] != 0; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool keep = on(x, y) && (x == 0 || y == 0 || x == w - 1 || y == h - 1 || !on(x - 1, y) ||
                                           !on(x + 1, y) || !on(x, y - 1) || !on(x, y + 1));
            next[std::size_t(y) * w + x] = keep ? 1 : 0;
        }
    planes_.enable.swap(next);
    return SetData();
}

bool CSelectedShowArea::grow() {
    if (!exists()) return true;
    const int w = width(), h = height();
    if (w + 2 > kSelectionLimit || h + 2 > kSelectionLimit) {
        view_.reporter().message("これ以上拡張出来ません", "KELO", MessageIcon::Warning);
        return false;
    }
    const int nw = w + 2;
    SelectionPlanes p;
    if (!makePlanes(p, nw, h + 2, "CSelectedShowArea::DataMalloc()")) return false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!planes_.enable[std::size_t(y) * w + x]) continue;
            const std::size_t c = std::size_t(y + 1) * nw + (x + 1);
            p.enable[c] = p.enable[c - 1] = p.enable[c + 1] = p.enable[c - nw] = p.enable[c + nw] = 1;
        }
    copyBlock(planes_.back, w, p.back, nw, 1, 1, w, h);
    return replacePlanes(std::move(p), {bounds_.left - 1, bounds_.top - 1, bounds_.right + 1, bounds_.bottom + 1});
}

bool CSelectedShowArea::shrink() {
    if (!exists()) return true;
    const int w = width(), h = height();
    if (w - 2 < 1 || h - 2 < 1) {
        release();
        return true;
    }
    const int nw = w - 2, nh = h - 2;
    SelectionPlanes p;
    if (!makePlanes(p, nw, nh, "CSelectedShowArea::DataMalloc()")) return false;
    const Plane& e = planes_.enable;
    for (int y = 0; y < nh; ++y)
        for (int x = 0; x < nw; ++x) {
            const std::size_t c = std::size_t(y + 1) * w + (x + 1);
            p.enable[std::size_t(y) * nw + x] = e[c] && e[c - 1] && e[c + 1] && e[c - w] && e[c + w] ? 1 : 0;
            p.back[std::size_t(y) * nw + x] = planes_.back[c];
        }
    return replacePlanes(std::move(p), {bounds_.left + 1, bounds_.top + 1, bounds_.right - 1, bounds_.bottom - 1});
}

void CSelectedShowArea::swapFrontBack() { planes_.front.swap(planes_.back); }

void CSelectedShowArea::maskColours(std::uint8_t white, std::uint8_t black) {
    const std::uint8_t bg = view_.state().col2;
    for (std::size_t i = 0; i < planes_.front.size(); ++i)
        if (planes_.enable[i]) planes_.front[i] = planes_.front[i] == bg ? white : black;
}

void CSelectedShowArea::drawOntoBack() {
    view_.ensureTables();
    const int w = width();
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t c = std::size_t(y) * w + x;
            if (!planes_.enable[c]) continue;
            const std::uint8_t f = planes_.front[c];
            if (passesTone(bounds_.left + x, bounds_.top + y, f)) planes_.back[c] = view_.opacityRow(f)[planes_.back[c]];
        }
}

} // namespace kelo
