#include "vistrel/Monitors.h"

#include <cstdint>
#include <limits>

namespace vistrel {
namespace {

// Squared gap between two rectangles (0 when they touch or overlap).
std::int64_t distance2(const Rect& a, const Rect& b) {
    const std::int64_t dx = std::max({0, b.left - a.right, a.left - b.right});
    const std::int64_t dy = std::max({0, b.top - a.bottom, a.top - b.bottom});
    return dx * dx + dy * dy;
}

constexpr Rect kFallbackScreen{0, 0, 640, 480};

} // namespace

Rect MonitorLayout::nearestTo(const Rect& r) const {
    if (monitors.empty()) return kFallbackScreen;
    const Rect* best = &monitors.front();
    std::int64_t bestArea = -1;
    for (const Rect& m : monitors) {
        const std::int64_t a = m.intersected(r).area();
        if (a > bestArea) {
            bestArea = a;
            best = &m;
        }
    }
    if (bestArea > 0) return *best;
    // No overlap (also for an empty `r`): the closest monitor to its corner region.
    const Rect probe = r.empty() ? Rect{r.left, r.top, r.left + 1, r.top + 1} : r;
    std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
    for (const Rect& m : monitors) {
        const std::int64_t d = distance2(m, probe);
        if (d < bestDistance) {
            bestDistance = d;
            best = &m;
        }
    }
    return *best;
}

Rect MonitorLayout::unionWithOrigin() const {
    Rect u{0, 0, 0, 0};
    for (const Rect& m : monitors) u = u.united(m);
    if (monitors.empty()) u = kFallbackScreen;
    return Rect{std::min(u.left, 0), std::min(u.top, 0), std::max(u.right, 0), std::max(u.bottom, 0)};
}

} // namespace vistrel
