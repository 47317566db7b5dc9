#pragma once
// The range selection of palette entries: a start index and a signed extent e,
// so that the selection runs from start to start + e (modulo 256), with the
// membership mask and the border segments around the selected cells of the
// 16 × 16 grid.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace kelo {

// A walk over palette indices: start, start + d, …, start + n·d (modulo 256).
struct PaletteWalk {
    std::uint8_t start = 0;
    int n = 255;  // steps: the walk visits n + 1 entries
    int d = 1;    // +1 or −1
    std::uint8_t at(int i) const { return static_cast<std::uint8_t>(start + i * d); }
    int count() const { return n + 1; }
};

// One side of a selected cell on the border: direction 0 top, 1 right, 2 bottom, 3 left.
struct PaletteBorderSegment {
    std::uint8_t column = 0;
    std::uint8_t row = 0;
    std::uint8_t direction = 0;
    friend bool operator==(const PaletteBorderSegment&, const PaletteBorderSegment&) = default;
};

class CPaletteSelected {
public:
    bool exists = false;
    std::uint8_t start = 0;
    int extent = 0;                        // −255 … 255
    std::array<std::uint8_t, 256> mask{};  // 1 = selected
    std::vector<PaletteBorderSegment> border;

    // A selection from `start` to start + extent; mask and border rebuilt.
    void set(int start, int extent);
    // No selection (mask and border emptied).
    void clear();
    // Rebuilds mask and border from exists, start and extent. False when the
    // border could not be built (the memory message names CPaletteSelected::Add).
    bool rebuild();
    // Appends one border segment; false (after the message) when out of memory.
    bool Add(int column, int row, int direction);

    int steps() const { return std::abs(extent); }
    int direction() const { return extent < 0 ? -1 : 1; }
    bool contains(int index) const { return exists && mask[index & 255] != 0; }
    // The range walk: the selection, or all 256 entries ascending without one.
    PaletteWalk walk() const;
    // The selection's walk with a negative extent turned round
    // (start := start + e, e := −e).
    PaletteWalk normalisedWalk() const;

    friend bool operator==(const CPaletteSelected& a, const CPaletteSelected& b) {
        return a.exists == b.exists && a.start == b.start && a.extent == b.extent && a.mask == b.mask;
    }
};

} // namespace kelo
