// The selection builder's masks: interior fill, same-colour region, colour
// selections, shrinking, the colour-key cut and the text mask.
#include "kelo/editing/selection/SelectedArea.h"

#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/editing/fill/PaintSearch.h"
#include "kelo/editing/selection/TextRenderer.h"
#include "kelo/base/Reporter.h"

#include <algorithm>
#include <cstring>

namespace kelo {
namespace {
constexpr std::uint8_t kUndecided = 2;
constexpr int kTextLimit = 4000;
} // namespace

bool CSelectedArea::MakeEnable() {
    const int w = width(), h = height();
    if (w <= 0 || h <= 0) return false;
    // The outline is 1, every other cell undecided (0). Undecided regions that
    // reach the border of the rectangle are outside: the run search marks them
    // from every undecided border cell, in the mask itself (its marks are 1 as
    // well); what it did not reach is inside.
    Plane mask;
    if (!allocate(mask, std::size_t(w) * h, "CSelectedArea::MakeEnable", true)) return false;
    auto markOutline = [&] {
        for (const SelPoint& p : points_) {
            const int x = p.x - bounds_.left, y = p.y - bounds_.top;
            if (x >= 0 && y >= 0 && x < w && y < h) mask[std::size_t(y) * w + x] = 1;
        }
    };
    markOutline();
    const SearchPlanes planes{mask.data(), nullptr, mask.data(), w, h, "CSelectedArea::MakeEnableSub"};
    auto seed = [&](int x, int y) {
        if (mask[std::size_t(y) * w + x] != 0) return true;
        CanvasRect r;
        return PaintSearch(planes, x, y, r);
    };
    bool ok = true;
    for (int x = 0; x < w && ok; ++x) ok = seed(x, 0) && seed(x, h - 1);
    for (int y = 1; y < h - 1 && ok; ++y) ok = seed(0, y) && seed(w - 1, y);
    if (!ok) return false;
    for (std::uint8_t& v : mask) v = v == 0 ? 1 : 0;  // inside 1, outside and outline 0 …
    markOutline();                                     // … and the outline 1 again
    mask_.swap(mask);
    kind_ = kMaskKindPlain;
    return colourKeyCut(false);
}

const Plane& CSelectedArea::sourcePlane(Plane& composed) {
    if (!view_.options().m_bGetFromVisibleLayer) return view_.editPlane();
    const int W = view_.imageWidth(), H = view_.imageHeight();
    if (!allocate(composed, std::size_t(W) * H, "CSelectedArea::PaintGet", false)) return composed;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) composed[std::size_t(y) * W + x] = view_.visibleIndexAt(x, y);
    return composed;
}

bool CSelectedArea::PaintGet(int x, int y) {
    const int W = view_.imageWidth(), H = view_.imageHeight();
    if (x < 0 || y < 0 || x >= W || y >= H) return false;
    Plane composed;
    const Plane& source = sourcePlane(composed);
    if (source.size() != std::size_t(W) * H) return false;
    reset(x, y);
    Plane visited;
    if (!allocate(visited, source.size(), "CSelectedArea::PaintGet", true)) return false;
    CanvasRect r;
    const SearchPlanes planes{source.data(), nullptr, visited.data(), W, H, "CSelectedArea::PaintGetSearch"};
    if (!PaintSearch(planes, x, y, r)) return false;
    // The map cut to the region's rectangle, in place: each row moves to an
    // offset no greater than the one it comes from.
    const int w = r.width(), h = r.height();
    for (int row = 0; row < h; ++row)
        std::memmove(&visited[std::size_t(row) * w], &visited[std::size_t(r.top + row) * W + r.left], std::size_t(w));
    visited.resize(std::size_t(w) * h);
    if (visited.capacity() > 2 * visited.size() + 4096) Plane(visited).swap(visited);
    bounds_ = r;
    mask_.swap(visited);
    return addRegionBorder();
}

bool CSelectedArea::addRegionBorder() {
    // Every selected cell on the rectangle's border or next to an unselected
    // cell joins the outline list (the rubber band of the region).
    const int w = width(), h = height();
    std::vector<std::uint8_t> edge(std::size_t(w) + 2, 0);
    const std::uint8_t* m = mask_.data();
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = m + std::size_t(y) * w;
        const std::uint8_t* up = y > 0 ? row - w : nullptr;
        const std::uint8_t* down = y < h - 1 ? row + w : nullptr;
        std::uint8_t* e = edge.data();
        if (!up || !down) {
            for (int x = 0; x < w; ++x) e[x] = row[x];
        } else {
            e[0] = row[0];
            e[w - 1] = row[w - 1];
            for (int x = 1; x < w - 1; ++x) e[x] = row[x] & ~(up[x] & down[x] & row[x - 1] & row[x + 1]) & 1;
        }
        for (int x = 0; x < w;) {
            const void* hit = std::memchr(e + x, 1, std::size_t(w - x));
            if (!hit) break;
            x = int(static_cast<const std::uint8_t*>(hit) - e);
            if (!Add(bounds_.left + x, bounds_.top + y)) return false;
            ++x;
        }
    }
    return true;
}

bool CSelectedArea::SelColor() {
    const int W = view_.imageWidth(), H = view_.imageHeight();
    Plane composed;
    const Plane& source = sourcePlane(composed);
    if (source.size() != std::size_t(W) * H) return false;
    std::array<std::uint8_t, 256> flags{};
    for (const SelPoint& p : points_)
        if (p.x >= 0 && p.y >= 0 && p.x < W && p.y < H) flags[source[std::size_t(p.y) * W + p.x]] = 1;
    Plane mask;
    if (!allocate(mask, source.size(), "void CSelectedArea::SelColor()", false)) return false;
    for (std::size_t i = 0; i < source.size(); ++i) mask[i] = flags[source[i]];
    bounds_ = {0, 0, W - 1, H - 1};
    mask_.swap(mask);
    kind_ = kMaskKindPlain;
    return colourKeyCut(true);
}

bool CSelectedArea::selectColours(const std::array<std::uint8_t, 256>& flags) {
    const int W = view_.imageWidth(), H = view_.imageHeight();
    const Plane& source = view_.editPlane();
    Plane mask;
    if (!allocate(mask, source.size(), "void CSelectedArea::SelColor()", false)) return false;
    for (std::size_t i = 0; i < source.size(); ++i) mask[i] = flags[source[i]] ? 1 : 0;
    std::vector<SelPoint>().swap(points_);
    bounds_ = {0, 0, W - 1, H - 1};
    mask_.swap(mask);
    kind_ = kMaskKindPlain;
    return DataWear();
}

bool CSelectedArea::DataWear() {
    if (mask_.empty()) return true;
    const int w = width(), h = height();
    int l = w, t = h, r = -1, b = -1;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = &mask_[std::size_t(y) * w];
        const void* first = std::memchr(row, 1, std::size_t(w));
        if (!first) continue;
        int x1 = w - 1;
        while (row[x1] != 1) --x1;
        l = std::min(l, int(static_cast<const std::uint8_t*>(first) - row));
        r = std::max(r, x1);
        t = std::min(t, y);
        b = y;
    }
    if (r < 0) {
        reset(0, 0);
        return true;
    }
    if (l == 0 && t == 0 && r == w - 1 && b == h - 1) return true;
    const int nw = r - l + 1, nh = b - t + 1;
    Plane cut;
    if (!allocate(cut, std::size_t(nw) * nh, "CSelectedArea::DataWear", false)) return false;
    for (int y = 0; y < nh; ++y)
        std::memcpy(&cut[std::size_t(y) * nw], &mask_[std::size_t(t + y) * w + l], std::size_t(nw));
    mask_.swap(cut);
    bounds_ = {bounds_.left + l, bounds_.top + t, bounds_.left + r, bounds_.top + b};
    return true;
}

bool CSelectedArea::colourKeyCut(bool shrink) {
    if (!view_.options().enable_colorkey) return shrink ? DataWear() : true;
    if (mask_.empty()) return true;
    const int W = view_.imageWidth(), H = view_.imageHeight(), w = width(), h = height();
    const std::uint8_t background = view_.state().col2;
    const Plane& edit = view_.editPlane();
    for (int y = 0; y < h; ++y) {
        const int iy = bounds_.top + y;
        if (iy < 0 || iy >= H) continue;
        for (int x = 0; x < w; ++x) {
            const int ix = bounds_.left + x;
            if (ix >= 0 && ix < W && edit[std::size_t(iy) * W + ix] == background) mask_[std::size_t(y) * w + x] = 0;
        }
    }
    return DataWear();
}

bool CSelectedArea::DrawString(int x, int y, const TextStyle& style, TextRenderer& renderer) {
    std::vector<TextExtent> extents;
    int widest = 0, total = 0;
    for (const std::string& text : style.lines) {
        const TextExtent e = renderer.measure(style, text.empty() ? std::string("a") : text);
        extents.push_back(e);
        widest = std::max(widest, e.width);
        total += e.height + style.interval;
    }
    const int W = widest + 64, H = total;
    if (W >= kTextLimit || H >= kTextLimit) {
        view_.reporter().message("4000x4000以上の文字を描画する事は出来ません", "KELO", MessageIcon::Warning);
        return false;
    }
    if (H <= 0) return false;
    Plane plane;
    if (!allocate(plane, std::size_t(W) * H, "CSelectedArea::DrawString", true)) return false;
    int top = 0;
    for (std::size_t i = 0; i < style.lines.size(); ++i) {
        const int lw = extents[i].width;
        const int left = style.align == 1 ? W / 2 - lw / 2 : style.align == 2 ? W - lw - 32 : 32;
        if (!style.lines[i].empty()) renderer.draw(style, style.lines[i], left, top, plane.data(), W, H);
        top += extents[i].height + style.interval;
    }
    for (std::uint8_t& v : plane) v = v ? 1 : 0;
    const int left = x - W / 2, topEdge = y - H / 2;
    setMask({left, topEdge, left + W - 1, topEdge + H - 1}, std::move(plane),
            std::uint8_t(style.fill >= 0 && style.fill < 4 ? style.fill : kMaskKindPlain));
    lastX_ = firstX_ = x;
    lastY_ = firstY_ = y;
    if (kind_ == kMaskKindPlain && !colourKeyCut(false)) return false;
    // Shrunk in every case (a coloured text with enable_colorkey too).
    return DataWear();
}

} // namespace kelo
