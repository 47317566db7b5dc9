#include "kelo/editing/fill/PaintSearch.h"

#include "kelo/base/Allocation.h"

#include <algorithm>
#include <cstring>

namespace kelo {
namespace {

constexpr const char* kPaintSearchLabel = "メモリを確保出来ません:PaintSearch()";

// A pending run: the pixels x1 … x2 of row y still to be examined, reached
// from row y − dy.
struct Run {
    std::int16_t x1, x2, y, dy;
};
static_assert(sizeof(Run) == 8);

// The pending runs, in memory from the allocation routine: a ring buffer
// that starts with room for a few rows' worth of runs and doubles when full.
// Runs are taken oldest first, so the pending runs form a front that moves
// through the region; on fragmented regions that front stays far smaller than
// the pile of side branches a last-in-first-out order leaves behind.
class RunQueue {
public:
    explicit RunQueue(const char* label) : label_(label ? label : kPaintSearchLabel) {}
    bool reserve(std::size_t records) {
        Plane bigger;
        if (!allocate(bigger, records * sizeof(Run), label_, false)) return false;
        for (std::size_t i = 0; i < size_; ++i)
            std::memcpy(bigger.data() + i * sizeof(Run), block_.data() + ((head_ + i) % capacity_) * sizeof(Run),
                        sizeof(Run));
        peakBytes_ = std::max(peakBytes_, block_.size() + bigger.size());  // both held while copying
        block_.swap(bigger);
        capacity_ = records;
        head_ = 0;
        return true;
    }
    bool push(int x1, int x2, int y, int dy) {
        if (size_ == capacity_ && !reserve(capacity_ * 2)) return false;
        const Run r{std::int16_t(x1), std::int16_t(x2), std::int16_t(y), std::int16_t(dy)};
        std::size_t at = head_ + size_;
        if (at >= capacity_) at -= capacity_;
        std::memcpy(block_.data() + at * sizeof(Run), &r, sizeof(Run));
        ++size_;
        peak_ = std::max(peak_, size_);
        return true;
    }
    bool pop(Run& r) {
        if (size_ == 0) return false;
        std::memcpy(&r, block_.data() + head_ * sizeof(Run), sizeof(Run));
        if (++head_ == capacity_) head_ = 0;
        --size_;
        return true;
    }
    std::size_t peak() const { return peak_; }
    std::size_t peakBytes() const { return peakBytes_; }

private:
    const char* label_;
    Plane block_;
    std::size_t head_ = 0, size_ = 0, capacity_ = 0, peak_ = 0, peakBytes_ = 0;
};

// Room for as many runs as one row can hold; it rarely needs to grow.
std::size_t initialRuns(int width) { return std::size_t(width) / 2 + 16; }

void clearMarks(const SearchPlanes& p, const CanvasRect& r) {
    for (int y = r.top; y <= r.bottom; ++y) {
        std::uint8_t* row = p.map + std::size_t(y) * p.width;
        std::replace(row + r.left, row + r.right + 1, std::uint8_t(1), std::uint8_t(0));
    }
}

// Eight pixels at once: the high bit of byte i is set exactly when byte i of v is zero.
inline std::uint64_t zeroBytes(std::uint64_t v) {
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
    return ~(((v & low7) + low7) | v | low7);
}
inline std::uint64_t load8(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}
constexpr std::uint64_t kAllOpen = 0x8080808080808080ULL;

// The run search proper. Pixel tests read the edit layer, the map and (with
// HasEnable) the mask of one row; a row is fetched into the cache when a run of
// it is queued, since the runs queued before it are examined first.
template <bool HasEnable>
bool searchRuns(const SearchPlanes& p, int sx, int sy, RunQueue& queue, CanvasRect& rect) {
    const int w = p.width, h = p.height;
    const std::uint8_t seed = p.layer[std::size_t(sy) * w + sx];
    const std::uint8_t* layerRow = nullptr;
    const std::uint8_t* enableRow = nullptr;
    std::uint8_t* mapRow = nullptr;
    // x within 0 … w − 1.
    auto open = [&](int x) {
        return mapRow[x] == 0 && layerRow[x] == seed && (!HasEnable || enableRow[x] != 0);
    };
    const std::uint64_t seed8 = 0x0101010101010101ULL * seed;
    // The open pixels among x … x + 7 (x + 7 < w), as high bits of bytes.
    auto open8 = [&](int x) {
        std::uint64_t m = zeroBytes(load8(mapRow + x)) & zeroBytes(load8(layerRow + x) ^ seed8);
        if (HasEnable) m &= ~zeroBytes(load8(enableRow + x));
        return m;
    };
    auto mark = [&](int y, int a, int b) {  // a ≤ b
        if (b - a < 16)
            for (int i = a; i <= b; ++i) mapRow[i] = 1;
        else
            std::memset(mapRow + a, 1, std::size_t(b - a + 1));
        rect.left = std::min(rect.left, a);
        rect.right = std::max(rect.right, b);
        rect.top = std::min(rect.top, y);
        rect.bottom = std::max(rect.bottom, y);
    };
    auto queueRun = [&](int a, int b, int y, int dy) {
        if (y < 0 || y >= h) return true;
        const std::size_t o = std::size_t(y) * w + a;
        __builtin_prefetch(p.layer + o);
        __builtin_prefetch(p.map + o);
        if (HasEnable) __builtin_prefetch(p.enable + o);
        return queue.push(a, b, y, dy);
    };

    if (!queueRun(sx, sx, sy, 1) || !queueRun(sx, sx, sy - 1, -1)) return false;
    Run r;
    while (queue.pop(r)) {
        const int y = r.y, dy = r.dy, x2 = r.x2;
        int x1 = r.x1;
        const std::size_t o = std::size_t(y) * w;
        layerRow = p.layer + o;
        mapRow = p.map + o;
        if (HasEnable) enableRow = p.enable + o;
        int x = x1;
        if (open(x)) {
            // The run reaches left of the parent's run: that part must also be
            // looked at from the parent's row.
            while (x >= 8 && open8(x - 8) == kAllOpen) x -= 8;
            while (x > 0 && open(x - 1)) --x;
            if (x < x1) {
                mark(y, x, x1 - 1);
                if (!queueRun(x, x1 - 1, y - dy, -dy)) return false;
            }
        }
        while (x1 <= x2) {
            const int start = x1;
            while (x1 + 8 <= w && open8(x1) == kAllOpen) x1 += 8;
            while (x1 < w && open(x1)) ++x1;
            if (x1 > start) mark(y, start, x1 - 1);
            if (x1 > x && !queueRun(x, x1 - 1, y + dy, dy)) return false;
            if (x1 - 1 > x2 && !queueRun(x2 + 1, x1 - 1, y - dy, -dy)) return false;
            ++x1;
            while (x1 + 8 <= x2 + 1 && open8(x1) == 0) x1 += 8;
            while (x1 <= x2 && !open(x1)) ++x1;
            x = x1;
        }
    }
    return true;
}

} // namespace

bool PaintSearch(const SearchPlanes& p, int sx, int sy, CanvasRect& rect, SearchStats* stats) {
    rect = {sx, sy, sx, sy};
    if (p.width > 32000 || p.height > 32000) return false;  // runs hold 16-bit coordinates

    RunQueue queue(p.label);
    if (!queue.reserve(initialRuns(p.width))) return false;

    const std::size_t seedAt = std::size_t(sy) * p.width + sx;
    if (p.map[seedAt] != 0 || (p.enable && p.enable[seedAt] == 0)) return true;
    const bool ok = p.enable ? searchRuns<true>(p, sx, sy, queue, rect) : searchRuns<false>(p, sx, sy, queue, rect);
    if (stats) {
        stats->peakStackRecords = queue.peak();
        stats->peakStackBytes = queue.peakBytes();
    }
    if (!ok) {
        clearMarks(p, rect);
        rect = {sx, sy, sx, sy};
        return false;
    }
    return true;
}

namespace {

// The row and column searches: the per-pixel search with a stack of
// (x, y, arrival direction) records, 5 bytes each, sized in advance for two
// records a cell of the line (each marked pixel pushes at most one neighbour,
// the seed two). `along` is 0 for the row (left, right), 1 for the column (up, down).
bool lineSearch(const SearchPlanes& p, int sx, int sy, CanvasRect& rect, int along, const char* label) {
    rect = {sx, sy, sx, sy};
    const int cells = along == 0 ? p.width : p.height;
    Plane stack;
    if (!allocate(stack, std::size_t(cells) * 2 * 5, label, false)) return false;
    const std::uint8_t seed = p.layer[std::size_t(sy) * p.width + sx];
    std::size_t top = 0;
    auto push = [&](int x, int y, int dir) {
        std::uint8_t* r = stack.data() + top * 5;
        r[0] = std::uint8_t(x);
        r[1] = std::uint8_t(x >> 8);
        r[2] = std::uint8_t(y);
        r[3] = std::uint8_t(y >> 8);
        r[4] = std::uint8_t(dir);
        ++top;
    };
    // Directions: 1 up, 2 down, 3 left, 4 right (0 the seed).
    const int back = along == 0 ? 3 : 1, forth = along == 0 ? 4 : 2;
    int x = sx, y = sy, dir = 0;
    for (;;) {
        const std::size_t i = std::size_t(y) * p.width + x;
        if (p.layer[i] == seed && p.map[i] == 0 && (!p.enable || p.enable[i] != 0)) {
            p.map[i] = 1;
            if (dir == 1) rect.top = std::min(rect.top, y);
            if (dir == 2) rect.bottom = std::max(rect.bottom, y);
            if (dir == 3) rect.left = std::min(rect.left, x);
            if (dir == 4) rect.right = std::max(rect.right, x);
            const int at = along == 0 ? x : y;
            if (at > 0 && dir != forth) along == 0 ? push(x - 1, y, back) : push(x, y - 1, back);
            if (at < cells - 1 && dir != back) along == 0 ? push(x + 1, y, forth) : push(x, y + 1, forth);
        }
        if (top == 0) break;
        const std::uint8_t* r = stack.data() + --top * 5;
        x = r[0] | r[1] << 8;
        y = r[2] | r[3] << 8;
        dir = r[4];
    }
    return true;
}

} // namespace

bool PenPaintSearchHorizontal(const SearchPlanes& p, int sx, int sy, CanvasRect& rect) {
    return lineSearch(p, sx, sy, rect, 0, "メモリを確保出来ません:PenPaintSearchHorizontal()");
}

bool PenPaintSearchVertical(const SearchPlanes& p, int sx, int sy, CanvasRect& rect) {
    return lineSearch(p, sx, sy, rect, 1, "メモリを確保出来ません:PenPaintSearchVertical()");
}

} // namespace kelo
