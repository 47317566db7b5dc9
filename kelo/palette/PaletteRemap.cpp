#include "kelo/palette/PaletteRemap.h"

#include <cstdio>
#include <cstdlib>

namespace kelo {

IndexMap identityMap() {
    IndexMap m{};
    for (int i = 0; i < 256; ++i) m[i] = static_cast<std::uint8_t>(i);
    return m;
}

IndexMap inverseMap(const IndexMap& map) {
    IndexMap inv{};
    for (int i = 0; i < 256; ++i) inv[map[i]] = static_cast<std::uint8_t>(i);
    return inv;
}

bool isIdentity(const IndexMap& map) {
    for (int i = 0; i < 256; ++i)
        if (map[i] != i) return false;
    return true;
}

Palette permutePalette(const Palette& in, const IndexMap& map) {
    Palette out = in;
    for (int i = 0; i < 256; ++i) out[map[i]] = in[i];
    return out;
}

IndexMap blockMoveMap(const PaletteWalk& block, int newStart) {
    IndexMap map = identityMap();
    std::array<std::uint8_t, 256> oldPos{}, newPos{};
    PaletteWalk moved = block;
    moved.start = static_cast<std::uint8_t>(newStart & 255);
    for (int i = 0; i <= block.n; ++i) {
        oldPos[block.at(i)] = 1;
        newPos[moved.at(i)] = 1;
    }
    for (int i = 0; i <= block.n; ++i) map[block.at(i)] = moved.at(i);
    // Vacated slots and displaced entries, both in ascending order of index.
    int displaced = 0;
    for (int slot = 0; slot < 256; ++slot) {
        if (!oldPos[slot] || newPos[slot]) continue;
        while (displaced < 256 && !(newPos[displaced] && !oldPos[displaced])) ++displaced;
        if (displaced >= 256) break;  // cannot happen: both sets have the same size
        map[displaced] = static_cast<std::uint8_t>(slot);
        ++displaced;
    }
    return map;
}

IndexMap compactionMap(const std::array<std::uint8_t, 256>& used, int& usedCount) {
    IndexMap map{};
    int next = 0;
    for (int i = 0; i < 256; ++i)
        if (used[i]) map[i] = static_cast<std::uint8_t>(next++);
    usedCount = next;
    for (int i = 0; i < 256; ++i)
        if (!used[i]) map[i] = static_cast<std::uint8_t>(next++);
    return map;
}

std::array<std::uint8_t, 256> duplicateMarks(const Palette& palette) {
    std::array<std::uint8_t, 256> marks{};
    for (int i = 0; i < 256; ++i)
        for (int j = 0; j < 256; ++j)
            if (j != i && palette[i].red == palette[j].red && palette[i].green == palette[j].green &&
                palette[i].blue == palette[j].blue) {
                marks[i] = 1;
                break;
            }
    return marks;
}

namespace {
std::string format(const char* fmt, int a, int b, int c = 0, int d = 0) {
    char buf[128];
    std::snprintf(buf, sizeof buf, fmt, a, b, c, d);
    return buf;
}
} // namespace

std::string rangeSelectionStatus(int start, int extent) {
    const int last = (start + extent) & 255;
    return format("ｶﾗｰﾊﾟﾚｯﾄ番号 (%d)～(%d)  (%d)個", start & 255, last, std::abs(extent) + 1);
}

std::string rangeText(int start, int extent) {
    // The range in ascending order of indices, from a start taken modulo 256
    // (a block moved past either end of the grid keeps its place in the wrap).
    start &= 255;
    int lo = start, hi = start + extent;
    if (lo > hi) std::swap(lo, hi);
    if (lo < 0) return format("(%d)～(%d),(%d)～(%d)", lo + 256, 255, 0, hi);
    if (hi > 255) return format("(%d)～(%d),(%d)～(%d)", lo, 255, 0, hi - 256);
    return format("(%d)～(%d)", lo, hi);
}

std::string rangeMoveStatus(int fromStart, int toStart, int extent) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "ｶﾗｰﾊﾟﾚｯﾄ番号 %s → %s (%d)個 ", rangeText(fromStart, extent).c_str(),
                  rangeText(toStart, extent).c_str(), std::abs(extent) + 1);
    return buf;
}

} // namespace kelo
