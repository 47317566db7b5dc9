// What the view's selections draw over the picture: the marching border of
// the floating selection (inverted dashes, or black and white dashes) and
// the rubber band of the outline being traced.
#include "kelo/editing/selection/ViewSelection.h"

#include <algorithm>

namespace kelo {
namespace {
constexpr std::uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;
} // namespace

void ViewSelection::borderTick() {
    if (!area_.exists()) return;
    borderPhase_ = (borderPhase_ + 1) & 7;
    const CanvasRect& b = area_.bounds();
    view_.redrawRect({b.left + offsetX_, b.top + offsetY_, b.right + offsetX_, b.bottom + offsetY_});
}

void ViewSelection::renderOverlay(std::uint32_t* screen, int stride, int x0, int y0, int x1, int y1) {
    const int z = view_.zoom(), sx0 = view_.scrollX(), sy0 = view_.scrollY();
    auto inside = [&](int sx, int sy) { return sx >= x0 && sx < x1 && sy >= y0 && sy < y1; };
    if (area_.exists()) {
        const bool blackWhite = view_.options().sel_show_type != 0;
        const int phase = borderPhase_;
        auto dot = [&](int sx, int sy) {
            if (!inside(sx, sy)) return;
            std::uint32_t& c = screen[std::size_t(sy) * stride + sx];
            const bool on = ((sx + sy + 8 - phase) >> 2) & 1;
            if (blackWhite)
                c = on ? kBlack : kWhite;
            else if (on)
                c ^= 0x00FFFFFFu;
        };
        // The window's image span (in image pixels) that this rectangle shows, for a quick skip.
        const int ix0 = sx0 + x0 / z - 1, ix1 = sx0 + x1 / z + 1, iy0 = sy0 + y0 / z - 1, iy1 = sy0 + y1 / z + 1;
        for (const BorderSegment& s : area_.segments()) {
            const int x = s.x + offsetX_, y = s.y + offsetY_;
            if (x < ix0 || x > ix1 || y < iy0 || y > iy1) continue;
            const int left = (x - sx0) * z, top = (y - sy0) * z;
            switch (s.side) {
            case kSideTop:
                for (int i = 0; i < z; ++i) dot(left + i, top);
                break;
            case kSideBottom:
                for (int i = 0; i < z; ++i) dot(left + i, top + z - 1);
                break;
            case kSideLeft:
                for (int i = 0; i < z; ++i) dot(left, top + i);
                break;
            default:
                for (int i = 0; i < z; ++i) dot(left + z - 1, top + i);
                break;
            }
        }
    }
    if (building_ || polygonOpen_) {
        // The traced path, inverted.
        for (const SelPoint& p : builder_.outline()) {
            const int left = (p.x - sx0) * z, top = (p.y - sy0) * z;
            if (left >= x1 || top >= y1 || left + z <= x0 || top + z <= y0) continue;
            for (int sy = std::max(top, y0); sy < std::min(top + z, y1); ++sy)
                for (int sx = std::max(left, x0); sx < std::min(left + z, x1); ++sx)
                    screen[std::size_t(sy) * stride + sx] ^= 0x00FFFFFFu;
        }
    }
}

} // namespace kelo
