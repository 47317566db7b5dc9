// Display composition (Up and Down planes, display buffer), the screen buffer
// with margin and grids, and the repaint of image rectangles.
#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/editing/selection/ViewSelection.h"

#include <algorithm>
#include <cstring>

namespace kelo {
namespace {

// 0x00BBGGRR (settings form) → 0xFFRRGGBB (screen form).
inline std::uint32_t screenColour(std::int32_t ref) {
    const std::uint32_t v = std::uint32_t(ref);
    return 0xFF000000u | ((v & 0xFFu) << 16) | (v & 0xFF00u) | ((v >> 16) & 0xFFu);
}

constexpr std::uint32_t kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u, kMeshGrey = 0xFFC0C0C0u,
                        kGrey = 0xFF808080u;

} // namespace

void CKelodrawView::buildScreenColours() {
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry& e = doc_.palette[i];
        screenColours_[i] = 0xFF000000u | (std::uint32_t(e.red) << 16) | (std::uint32_t(e.green) << 8) | e.blue;
    }
}

void CKelodrawView::restartComposition() {
    composition_.restart(showType_);
    if (!composition_.complete() && host_) host_->startTimer(kComposeTimer, 0);
}

void CKelodrawView::composeRect(const CanvasRect& r0) {
    const CanvasRect r = clipToImage(r0);
    if (r.empty() || display_.size() != doc_.planeSize()) return;
    const int w = doc_.width;
    const std::size_t n = std::size_t(r.width());
    const LayerRecord& edit = doc_.edit();
    const bool single = doc_.layerCount <= 1 || showType_ == kShowEditOnly || !composition_.kept();
    if (!single) composition_.ensure(r);
    const std::uint8_t* up = composition_.upData();
    const std::uint8_t* down = composition_.downData();
    for (int y = r.top; y <= r.bottom; ++y) {
        const std::size_t o = std::size_t(y) * w + r.left;
        std::uint8_t* dst = &display_[o];
        if (single)
            std::memcpy(dst, &edit.plane[o], n);
        else
            combineShown(dst, down + o, &edit.plane[o], up + o, n);
    }
}

void CKelodrawView::combineShown(std::uint8_t* dst, const std::uint8_t* down, const std::uint8_t* edit,
                                 const std::uint8_t* up, std::size_t n) const {
    // The Down plane, the edit layer over it, the Up plane over both; a
    // plane that holds no layer and a hidden edit layer are left out.
    const std::uint8_t t = doc_.transparentIndex;
    const bool upUsed = composition_.upUsed(), downUsed = composition_.downUsed();
    const bool editShown = doc_.edit().visible;
    if (downUsed) {
        std::memcpy(dst, down, n);
        if (editShown) overlayPixels(dst, edit, n, t);
        if (upUsed) overlayPixels(dst, up, n, t);
    } else if (editShown) {
        std::memcpy(dst, edit, n);
        if (upUsed) overlayPixels(dst, up, n, t);
    } else {
        std::memcpy(dst, up, n);
    }
}

void CKelodrawView::shownRow(int y, int x, int step, int count, std::uint8_t* out) const {
    if (count <= 0 || y < 0 || y >= doc_.height || x < 0 || x + (count - 1) * step >= doc_.width) return;
    const std::size_t o = std::size_t(y) * doc_.width + x;
    const std::uint8_t* edit = doc_.edit().plane.data() + o;
    if (doc_.layerCount <= 1 || showType_ == kShowEditOnly || !composition_.kept()) {
        for (int i = 0; i < count; ++i) out[i] = edit[std::size_t(i) * step];
        return;
    }
    // A dense read composes its tiles (the canvas will want them too); a
    // sparse one reads the layers where they are not composed yet.
    if (step <= 2) composition_.ensure({x, y, x + (count - 1) * step, y});
    const std::size_t n = std::size_t(count);
    if (rowUp_.size() < n) {
        rowUp_.resize(n);
        rowDown_.resize(n);
        rowEdit_.resize(n);
    }
    composition_.sampleRow(y, x, step, count, rowUp_.data(), rowDown_.data());
    for (int i = 0; i < count; ++i) rowEdit_[i] = edit[std::size_t(i) * step];
    combineShown(out, rowDown_.data(), rowEdit_.data(), rowUp_.data(), n);
}

void CKelodrawView::pictureChanged(const CanvasRect& r) {
    if (onPictureChanged) onPictureChanged(r);
}

void CKelodrawView::wholePictureChanged() { pictureChanged({0, 0, doc_.width - 1, doc_.height - 1}); }

std::uint8_t CKelodrawView::visibleIndexAt(int x, int y) const {
    // One pixel composed exactly as a repaint composes the display buffer.
    const std::size_t p = std::size_t(y) * doc_.width + x;
    const std::uint8_t t = doc_.transparentIndex;
    const LayerRecord& edit = doc_.edit();
    if (doc_.layerCount <= 1 || showType_ == kShowEditOnly || !composition_.kept()) return edit.plane[p];
    const bool upUsed = composition_.upUsed();
    std::uint8_t v;
    if (composition_.downUsed()) {
        v = composition_.downAt(p);
        if (edit.visible && edit.plane[p] != t) v = edit.plane[p];
        if (upUsed && composition_.upAt(p) != t) v = composition_.upAt(p);
    } else if (edit.visible) {
        v = edit.plane[p];
        if (upUsed && composition_.upAt(p) != t) v = composition_.upAt(p);
    } else {
        v = composition_.upAt(p);
    }
    return v;
}

void CKelodrawView::renderWindow(int x0, int y0, int width, int height) {
    const int x1 = std::min(clientW_, x0 + width), y1 = std::min(clientH_, y0 + height);
    x0 = std::max(0, x0);
    y0 = std::max(0, y0);
    if (x0 >= x1 || y0 >= y1 || screen_.size() != std::size_t(clientW_) * clientH_) return;
    const int z = zoom();
    const int W = doc_.width, H = doc_.height;
    // Screen span of the image.
    const int imgX0 = -scrollX_ * z, imgY0 = -scrollY_ * z;
    const int imgX1 = imgX0 + W * z, imgY1 = imgY0 + H * z;
    const int ix0 = std::clamp(imgX0, x0, x1), ix1 = std::clamp(imgX1, x0, x1);
    const std::uint8_t margin = state_.options.m_btMarginType;
    auto marginColour = [&](int sx, int sy) -> std::uint32_t {
        const bool odd = ((sx >> 3) ^ (sy >> 3)) & 1;
        switch (margin) {
        case 0: return odd ? kBlack : kWhite;
        case 1: return odd ? kMeshGrey : kWhite;
        case 2: return kWhite;
        case 3: return kBlack;
        default: return kGrey;
        }
    };
    const std::uint32_t* colours = screenColours_.data();
    for (int sy = y0; sy < y1; ++sy) {
        std::uint32_t* out = &screen_[std::size_t(sy) * clientW_];
        if (sy < imgY0 || sy >= imgY1 || display_.size() != doc_.planeSize()) {
            for (int sx = x0; sx < x1; ++sx) out[sx] = marginColour(sx, sy);
            continue;
        }
        for (int sx = x0; sx < ix0; ++sx) out[sx] = marginColour(sx, sy);
        for (int sx = ix1; sx < x1; ++sx) out[sx] = marginColour(sx, sy);
        if (ix0 >= ix1) continue;
        const int py = (sy - imgY0) / z;
        const std::uint8_t* row = &display_[std::size_t(py) * W];
        if (z == 1) {
            const std::uint8_t* src = row + (ix0 - imgX0);
            const int n = ix1 - ix0;
            std::uint32_t* o = out + ix0;
            for (int i = 0; i < n; ++i) o[i] = colours[src[i]];
        } else {
            int sx = ix0;
            int px = (sx - imgX0) / z;
            int left = z - (sx - imgX0) % z;  // screen pixels left in this image pixel
            while (sx < ix1) {
                const std::uint32_t c = colours[row[px]];
                const int end = std::min(ix1, sx + left);
                for (; sx < end; ++sx) out[sx] = c;
                ++px;
                left = z;
            }
        }
    }
    if (grid_ && display_.size() == doc_.planeSize()) renderGrid(x0, y0, x1, y1);
    if (zoomMark_) renderZoomMark(x0, y0, x1, y1);
    if (selection_) selection_->renderOverlay(screen_.data(), clientW_, x0, y0, x1, y1);
}

void CKelodrawView::renderGrid(int x0, int y0, int x1, int y1) {
    const int z = zoom();
    const int W = doc_.width, H = doc_.height;
    const int imgX0 = -scrollX_ * z, imgY0 = -scrollY_ * z;
    const int imgX1 = imgX0 + W * z, imgY1 = imgY0 + H * z;
    const std::uint32_t* colours = screenColours_.data();
    const Options& o = state_.options;
    const int gbx = std::max<int>(1, o.grid_big_x), gby = std::max<int>(1, o.grid_big_y);
    // Screen rectangle of the image inside the rendered area.
    const int gx0 = std::max(x0, imgX0), gx1 = std::min(x1, imgX1);
    const int gy0 = std::max(y0, imgY0), gy1 = std::min(y1, imgY1);
    if (gx0 >= gx1 || gy0 >= gy1) return;
    auto at = [&](int sx, int sy) -> std::uint32_t& { return screen_[std::size_t(sy) * clientW_ + sx]; };
    // A settings colour in the display's form: itself in 24-bit colour, the
    // nearest palette entry in the 8-bit form.
    auto displayColour = [&](std::int32_t ref) -> std::uint32_t {
        if (fullColour_) return screenColour(ref);
        const std::uint32_t v = std::uint32_t(ref);
        return colours[nearest_.find(int(v & 0xFFu), int((v >> 8) & 0xFFu), int((v >> 16) & 0xFFu))];
    };
    // Every bit of the screen colour flipped: the RGB value in 24-bit colour,
    // the shown palette index in the 8-bit form.
    auto invert = [&](int sx, int sy, int px, int py) {
        if (fullColour_)
            at(sx, sy) ^= 0x00FFFFFFu;
        else
            at(sx, sy) = colours[display_[std::size_t(py) * W + px] ^ 0xFFu];
    };
    if (o.grid_type == 0) {
        if (z >= o.grid_small) {
            const std::uint32_t c = displayColour(o.grid_small_col_ref);
            for (int sy = gy0; sy < gy1; ++sy) {
                const bool rowLine = (sy - imgY0) % z == 0;
                for (int sx = gx0; sx < gx1; ++sx)
                    if (rowLine || (sx - imgX0) % z == 0) at(sx, sy) = c;
            }
        }
        if (z >= o.grid_big) {
            const std::uint32_t c1 = displayColour(o.gird_big_col1_ref), c2 = displayColour(o.gird_big_col2_ref);
            for (int sy = gy0; sy < gy1; ++sy) {
                const int ry = sy - imgY0;
                const bool rowLine = ry % z == 0 && (ry / z) % gby == 0;
                for (int sx = gx0; sx < gx1; ++sx) {
                    const int rx = sx - imgX0;
                    if (rowLine)
                        at(sx, sy) = ((rx >> 2) & 1) ? c2 : c1;
                    else if (rx % z == 0 && (rx / z) % gbx == 0)
                        at(sx, sy) = ((ry >> 2) & 1) ? c2 : c1;
                }
            }
        }
        return;
    }
    if (z < o.grid_big) return;
    for (int sy = gy0; sy < gy1; ++sy) {
        const int ry = sy - imgY0;
        const bool rowTop = ry % z == 0;
        const int py = ry / z;
        const bool rowLine = rowTop && py != 0 && py % gby == 0;
        for (int sx = gx0; sx < gx1; ++sx) {
            const int rx = sx - imgX0;
            const bool colLeft = rx % z == 0;
            const int px = rx / z;
            const bool colLine = colLeft && px != 0 && px % gbx == 0;
            const bool on = o.grid_type == 1 ? rowLine && colLine : rowLine || colLine;
            if (on) invert(sx, sy, px, py);
        }
    }
}

void CKelodrawView::renderZoomMark(int x0, int y0, int x1, int y1) {
    // The outline of the marked image rectangle, inverted like the grid.
    const CanvasRect r = clipToImage(*zoomMark_);
    if (r.empty() || display_.size() != doc_.planeSize()) return;
    const int z = zoom();
    const int left = (r.left - scrollX_) * z, top = (r.top - scrollY_) * z;
    const int right = (r.right + 1 - scrollX_) * z - 1, bottom = (r.bottom + 1 - scrollY_) * z - 1;
    const int W = doc_.width;
    auto flip = [&](int sx, int sy) {
        if (sx < x0 || sx >= x1) return;
        std::uint32_t& c = screen_[std::size_t(sy) * clientW_ + sx];
        if (fullColour_)
            c ^= 0x00FFFFFFu;
        else
            c = screenColours_[display_[std::size_t(sy / z + scrollY_) * W + (sx / z + scrollX_)] ^ 0xFFu];
    };
    for (int sy = std::max(y0, top); sy <= std::min(y1 - 1, bottom); ++sy) {
        if (sy == top || sy == bottom) {
            for (int sx = std::max(x0, left); sx <= std::min(x1 - 1, right); ++sx) flip(sx, sy);
        } else {
            flip(left, sy);
            if (right != left) flip(right, sy);
        }
    }
}

void CKelodrawView::renderWindowRect(const CanvasRect& r0) {
    // The window rectangle covering image rectangle r0, rendered and invalidated.
    const CanvasRect r = clipToImage(r0);
    if (r.empty()) return;
    const int z = zoom();
    const int wx = (r.left - scrollX_) * z, wy = (r.top - scrollY_) * z;
    const int x0 = std::max(0, wx), y0 = std::max(0, wy);
    const int x1 = std::min(clientW_, wx + r.width() * z), y1 = std::min(clientH_, wy + r.height() * z);
    if (x0 >= x1 || y0 >= y1) return;
    renderWindow(x0, y0, x1 - x0, y1 - y0);
    if (host_) host_->invalidateWindow(x0, y0, x1 - x0, y1 - y0);
}

void CKelodrawView::repaintRect(const CanvasRect& r0) {
    const CanvasRect r = clipToImage(r0);
    if (r.empty()) return;
    composeRect(r);
    renderWindowRect(r);
    pictureChanged(r);
}

void CKelodrawView::repaint(int left, int top, int width, int height) {
    repaintRect(CanvasRect::fromSize(left, top, width, height));
}

void CKelodrawView::repaintAll() {
    // Only the part of the image inside the window is composed.
    const int z = zoom();
    composeRect({scrollX_, scrollY_, scrollX_ + (clientW_ + z - 1) / z - 1, scrollY_ + (clientH_ + z - 1) / z - 1});
    renderWindow(0, 0, clientW_, clientH_);
    if (host_) host_->invalidateWindow(0, 0, clientW_, clientH_);
}

void CKelodrawView::setGridVisible(bool on) {
    if (grid_ == on) return;
    grid_ = on;
    renderWindow(0, 0, clientW_, clientH_);
    if (host_) host_->invalidateWindow(0, 0, clientW_, clientH_);
}

} // namespace kelo
