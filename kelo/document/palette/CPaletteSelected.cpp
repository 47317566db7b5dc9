#include "kelo/document/palette/CPaletteSelected.h"

#include "kelo/base/Allocation.h"

#include <new>

namespace kelo {

void CPaletteSelected::set(int s, int e) {
    exists = true;
    start = static_cast<std::uint8_t>(s & 255);
    extent = e < -255 ? -255 : (e > 255 ? 255 : e);
    rebuild();
}

void CPaletteSelected::clear() {
    exists = false;
    start = 0;
    extent = 0;
    rebuild();
}

PaletteWalk CPaletteSelected::walk() const {
    if (!exists) return PaletteWalk{0, 255, 1};
    return PaletteWalk{start, steps(), direction()};
}

PaletteWalk CPaletteSelected::normalisedWalk() const {
    if (!exists) return PaletteWalk{0, 255, 1};
    if (extent >= 0) return PaletteWalk{start, extent, 1};
    return PaletteWalk{static_cast<std::uint8_t>(start + extent), -extent, 1};
}

bool CPaletteSelected::Add(int column, int row, int dir) {
    try {
        border.push_back(PaletteBorderSegment{static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row),
                                              static_cast<std::uint8_t>(dir)});
    } catch (const std::bad_alloc&) {
        reportAllocationFailure(sizeof(PaletteBorderSegment) * (border.size() + 1), "CPaletteSelected::Add");
        return false;
    }
    return true;
}

bool CPaletteSelected::rebuild() {
    mask.fill(0);
    border.clear();
    if (!exists) return true;
    const PaletteWalk w = walk();
    for (int i = 0; i <= w.n; ++i) mask[w.at(i)] = 1;
    auto selected = [&](int column, int row) {
        return column >= 0 && column < 16 && row >= 0 && row < 16 && mask[row * 16 + column] != 0;
    };
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 16; ++column) {
            if (!selected(column, row)) continue;
            if (!selected(column, row - 1) && !Add(column, row, 0)) return false;
            if (!selected(column + 1, row) && !Add(column, row, 1)) return false;
            if (!selected(column, row + 1) && !Add(column, row, 2)) return false;
            if (!selected(column - 1, row) && !Add(column, row, 3)) return false;
        }
    return true;
}

} // namespace kelo
