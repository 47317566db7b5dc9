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
// While only a few runs wait, the newest is taken first: it lies next to the
// work just done, whose rows are still in the cache (a maze's side branches
// are then walked where they leave the passage). Beyond that the oldest is
// taken first, so the pending runs form a front that moves through the
// region; on fragmented regions that front stays far smaller than the pile
// of side branches a last-in-first-out order leaves behind.
//
// The search keeps the ring's state (a Ring, passed by value) in its own
// locals: the map is written byte by byte, and bytes written through a
// pointer could be any object the compiler cannot see is out of reach.
struct Ring {
    std::uint8_t* data = nullptr;
    std::size_t mask = 0;  // capacity − 1, a power of two
    std::size_t head = 0, size = 0, peak = 0;
    bool failed = false;  // memory to grow could not be had
};

// Up to this many pending runs, the newest is taken first.
constexpr std::size_t kNearby = 64;

inline bool push(Ring& ring, const Run& r) {
    if (ring.size > ring.mask) return false;  // full: the caller grows it
    std::memcpy(ring.data + ((ring.head + ring.size) & ring.mask) * sizeof(Run), &r, sizeof(Run));
    ++ring.size;
    ring.peak = std::max(ring.peak, ring.size);
    return true;
}

inline bool pop(Ring& ring, Run& r) {
    if (ring.size == 0) return false;
    if (ring.size <= kNearby) {
        --ring.size;
        std::memcpy(&r, ring.data + ((ring.head + ring.size) & ring.mask) * sizeof(Run), sizeof(Run));
        return true;
    }
    std::memcpy(&r, ring.data + ring.head * sizeof(Run), sizeof(Run));
    ring.head = (ring.head + 1) & ring.mask;
    --ring.size;
    return true;
}

class RunQueue {
public:
    explicit RunQueue(const char* label) : label_(label ? label : kPaintSearchLabel) {}
    // A ring with room for at least `records` runs (rounded up to a power of
    // two), holding the runs of `from` in order; `failed` after the message.
    Ring reserve(Ring from, std::size_t records) {
        std::size_t capacity = 1;
        while (capacity < records) capacity *= 2;
        Plane bigger;
        if (!allocate(bigger, capacity * sizeof(Run), label_, false)) {
            from.failed = true;
            return from;
        }
        for (std::size_t i = 0; i < from.size; ++i)
            std::memcpy(bigger.data() + i * sizeof(Run), from.data + ((from.head + i) & from.mask) * sizeof(Run),
                        sizeof(Run));
        peakBytes_ = std::max(peakBytes_, block_.size() + bigger.size());  // both held while copying
        block_.swap(bigger);
        Ring ring = from;
        ring.data = block_.data();
        ring.mask = capacity - 1;
        ring.head = 0;
        return ring;
    }
    // Twice the room.
    Ring grow(Ring from) { return reserve(from, (from.mask + 1) * 2); }
    std::size_t peakBytes() const { return peakBytes_; }

private:
    const char* label_;
    Plane block_;
    std::size_t peakBytes_ = 0;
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
// HasEnable) the mask of one row; pixels are marked as they are found open,
// and the change rectangle is kept in locals and written at the end (also when
// memory runs out, then wide enough for the marks to be taken back).
//
// The first run found in the next row onwards is examined right after its
// parent instead of being queued: a walk follows a passage row by row with the
// rows still in the cache, and only its side branches wait in the queue.
template <bool HasEnable>
bool searchRuns(const SearchPlanes& p, int sx, int sy, RunQueue& queue, Ring& ringOut, CanvasRect& rect) {
    const int w = p.width, h = p.height;
    const std::uint8_t seed = p.layer[std::size_t(sy) * w + sx];
    const std::uint64_t seed8 = 0x0101010101010101ULL * seed;
    int left = sx, right = sx, top = sy, bottom = sy;
    // Out of memory after examining row y: the rectangle takes in that whole
    // row too (its marks may not be counted in it yet).
    Ring ring = ringOut;
    auto fail = [&](int y) {
        rect = {0, std::min(top, y), w - 1, std::max(bottom, y)};
        ringOut = ring;
        return false;
    };
    // A run that finds no room (memory to grow the ring could not be had)
    // ends the search once the run being examined is done.
    auto enqueue = [&](int a, int b, int y, int dy) {
        const Run r{std::int16_t(a), std::int16_t(b), std::int16_t(y), std::int16_t(dy)};
        if (push(ring, r) || ring.failed) return;
        ring = queue.grow(ring);  // the message, once, when it cannot
        if (!ring.failed) push(ring, r);
    };
    auto queueRun = [&](int a, int b, int y, int dy) {
        if (y >= 0 && y < h) enqueue(a, b, y, dy);
    };

    Run r{std::int16_t(sx), std::int16_t(sx), std::int16_t(sy), 1};
    bool carried = true;
    int examined = sy;  // the row of the last run examined
    queueRun(sx, sx, sy - 1, -1);
    for (;;) {
        if (ring.failed) return fail(examined);
        if (!carried && !pop(ring, r)) break;
        carried = false;
        Run next;
        const int y = r.y, dy = r.dy, x2 = r.x2;
        examined = y;
        int x1 = r.x1;
        const std::size_t o = std::size_t(y) * w;
        const std::uint8_t* layerRow = p.layer + o;
        const std::uint8_t* enableRow = HasEnable ? p.enable + o : nullptr;
        std::uint8_t* mapRow = p.map + o;
        // x within 0 … w − 1.
        auto open = [&](int x) {
            return mapRow[x] == 0 && layerRow[x] == seed && (!HasEnable || enableRow[x] != 0);
        };
        // The open pixels among x … x + 7 (x + 7 < w), as high bits of bytes.
        auto open8 = [&](int x) {
            std::uint64_t m = zeroBytes(load8(mapRow + x)) & zeroBytes(load8(layerRow + x) ^ seed8);
            if (HasEnable) m &= ~zeroBytes(load8(enableRow + x));
            return m;
        };
        auto onwards = [&](int a, int b) {
            const int ny = y + dy;
            if (ny < 0 || ny >= h) return;
            if (carried) return enqueue(a, b, ny, dy);
            next = Run{std::int16_t(a), std::int16_t(b), std::int16_t(ny), std::int16_t(dy)};
            carried = true;
        };
        int x = x1;
        if (open(x)) {
            // The run reaches left of the parent's run: that part must also be
            // looked at from the parent's row.
            while (x >= 8 && open8(x - 8) == kAllOpen) {
                x -= 8;
                std::memset(mapRow + x, 1, 8);
            }
            while (x > 0 && open(x - 1)) mapRow[--x] = 1;
            if (x < x1) queueRun(x, x1 - 1, y - dy, -dy);
            left = std::min(left, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        while (x1 <= x2) {
            while (x1 + 8 <= w && open8(x1) == kAllOpen) {
                std::memset(mapRow + x1, 1, 8);
                x1 += 8;
            }
            while (x1 < w && open(x1)) mapRow[x1++] = 1;
            if (x1 > x) {
                onwards(x, x1 - 1);
                left = std::min(left, x);
                right = std::max(right, x1 - 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
            if (x1 - 1 > x2) queueRun(x2 + 1, x1 - 1, y - dy, -dy);
            ++x1;
            while (x1 + 8 <= x2 + 1 && open8(x1) == 0) x1 += 8;
            while (x1 <= x2 && !open(x1)) ++x1;
            x = x1;
        }
        if (carried) r = next;
    }
    rect = {left, top, right, bottom};
    ringOut = ring;
    return true;
}

} // namespace

bool PaintSearch(const SearchPlanes& p, int sx, int sy, CanvasRect& rect, SearchStats* stats) {
    rect = {sx, sy, sx, sy};
    if (p.width > 32000 || p.height > 32000) return false;  // runs hold 16-bit coordinates

    RunQueue queue(p.label);
    Ring ring = queue.reserve(Ring{}, initialRuns(p.width));
    if (ring.failed) return false;

    const std::size_t seedAt = std::size_t(sy) * p.width + sx;
    if (p.map[seedAt] != 0 || (p.enable && p.enable[seedAt] == 0)) return true;
    const bool ok = p.enable ? searchRuns<true>(p, sx, sy, queue, ring, rect)
                             : searchRuns<false>(p, sx, sy, queue, ring, rect);
    if (stats) {
        stats->peakStackRecords = ring.peak;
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
