#include "kelo/document/palette/NearestColour.h"

#include <algorithm>
#include <cstring>

namespace kelo {

NearestColour::NearestColour() : cells_(kCells), cache_(new Slot[kSlots]) {
    std::memset(cache_.get(), 0, sizeof(Slot) * kSlots);
}

NearestColour::NearestColour(const Palette& palette) : NearestColour() { setPalette(palette); }

NearestColour::~NearestColour() = default;

void NearestColour::setPalette(const Palette& palette) {
    palette_ = palette;
    std::fill(cells_.begin(), cells_.end(), Cell{});
    pool_.clear();
    std::memset(cache_.get(), 0, sizeof(Slot) * kSlots);
}

std::uint8_t NearestColour::search(const Palette& palette, int red, int green, int blue) {
    int best = 0;
    int bestDistance = 0x7fffffff;
    for (int i = 0; i < 256; ++i) {
        const int dr = palette[i].red - red;
        const int dg = palette[i].green - green;
        const int db = palette[i].blue - blue;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
            if (d == 0) break;
        }
    }
    return static_cast<std::uint8_t>(best);
}

namespace {
// Smallest and largest squared distance along one axis from value v to [lo, hi].
inline int axisMin(int v, int lo, int hi) {
    const int d = v < lo ? lo - v : (v > hi ? v - hi : 0);
    return d * d;
}
inline int axisMax(int v, int lo, int hi) {
    const int d = std::max(v - lo, hi - v);
    return d * d;
}
} // namespace

void NearestColour::buildCell(int cell, int cr, int cg, int cb) {
    const int size = 1 << kCellShift;
    const int r0 = cr * size, g0 = cg * size, b0 = cb * size;
    const int r1 = r0 + size - 1, g1 = g0 + size - 1, b1 = b0 + size - 1;
    std::array<int, 256> minDistance;
    int bound = 0x7fffffff;  // the smallest worst-case distance over the cell
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry& e = palette_[i];
        minDistance[i] = axisMin(e.red, r0, r1) + axisMin(e.green, g0, g1) + axisMin(e.blue, b0, b1);
        bound = std::min(bound, axisMax(e.red, r0, r1) + axisMax(e.green, g0, g1) + axisMax(e.blue, b0, b1));
    }
    Cell& c = cells_[cell];
    c.first = static_cast<std::uint32_t>(pool_.size());
    for (int i = 0; i < 256; ++i) {
        // An entry farther than `bound` from every colour of the cell never wins nor ties.
        if (minDistance[i] > bound) continue;
        const PaletteEntry& e = palette_[i];
        pool_.push_back({e.red, e.green, e.blue, static_cast<std::uint8_t>(i)});
    }
    c.count = static_cast<std::uint16_t>(pool_.size() - c.first);
    c.built = true;
}

std::uint8_t NearestColour::searchCell(int red, int green, int blue) {
    const int cr = red >> kCellShift, cg = green >> kCellShift, cb = blue >> kCellShift;
    const int cell = (cr * kCellsPerAxis + cg) * kCellsPerAxis + cb;
    if (!cells_[cell].built) buildCell(cell, cr, cg, cb);
    const Cell& c = cells_[cell];
    const Candidate* p = pool_.data() + c.first;
    int best = p[0].index;
    int bestDistance = 0x7fffffff;
    for (int i = 0; i < c.count; ++i) {
        const int dr = p[i].red - red, dg = p[i].green - green, db = p[i].blue - blue;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {  // candidates are in index order: ties keep the lowest index
            bestDistance = d;
            best = p[i].index;
        }
    }
    return static_cast<std::uint8_t>(best);
}

std::uint8_t NearestColour::find(int red, int green, int blue) {
    red = std::clamp(red, 0, 255);
    green = std::clamp(green, 0, 255);
    blue = std::clamp(blue, 0, 255);
    const std::uint32_t key = 0x01000000u | (std::uint32_t(red) << 16) | (std::uint32_t(green) << 8) | std::uint32_t(blue);
    const std::uint32_t hash = (key * 2654435761u) >> 18;
    Slot& slot = cache_[hash & (kSlots - 1)];
    if (slot.key == key) return slot.index;
    const std::uint8_t index = searchCell(red, green, blue);
    slot.key = key;
    slot.index = index;
    return index;
}

std::array<std::uint8_t, 256> NearestColour::map(const Palette& source, const Palette& target) {
    std::array<std::uint8_t, 256> result{};
    NearestColour lookup(target);
    for (int i = 0; i < 256; ++i) result[i] = lookup.find(source[i].red, source[i].green, source[i].blue);
    return result;
}

} // namespace kelo
