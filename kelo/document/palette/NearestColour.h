#pragma once
// Nearest-colour lookup: the palette entry with the smallest squared RGB
// distance to a colour, ties going to the lowest index. Answers are exact.
// The colour cube is cut into 8 × 8 × 8 cells; for a cell, only the entries
// that can be nearest to some colour inside it are kept (an entry whose
// distance to the cell exceeds the smallest worst-case distance of any entry
// can never win), built on first use. A small cache of colours already answered
// makes repeated lookups cheaper still. Call setPalette whenever the palette changes.
#include "kelo/document/palette/Palette.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace kelo {

class NearestColour {
public:
    NearestColour();
    explicit NearestColour(const Palette& palette);
    ~NearestColour();
    NearestColour(const NearestColour&) = delete;
    NearestColour& operator=(const NearestColour&) = delete;

    void setPalette(const Palette& palette);
    const Palette& palette() const { return palette_; }

    // Components outside 0–255 are clamped first.
    std::uint8_t find(int red, int green, int blue);

    // The plain search over all 256 entries, without any acceleration.
    static std::uint8_t search(const Palette& palette, int red, int green, int blue);

    // source index → nearest index of `target` for every entry of `source`.
    static std::array<std::uint8_t, 256> map(const Palette& source, const Palette& target);

private:
    static constexpr int kCellShift = 5;  // cells of 32 values per channel
    static constexpr int kCellsPerAxis = 256 >> kCellShift;
    static constexpr int kCells = kCellsPerAxis * kCellsPerAxis * kCellsPerAxis;
    struct Candidate {
        std::int16_t red, green, blue;
        std::uint8_t index;
    };
    struct Cell {
        std::uint32_t first = 0;
        std::uint16_t count = 0;
        bool built = false;
    };
    void buildCell(int cell, int cr, int cg, int cb);
    std::uint8_t searchCell(int red, int green, int blue);

    Palette palette_{};
    std::vector<Cell> cells_;
    std::vector<Candidate> pool_;
    // Direct-mapped cache: key is 0x01RRGGBB (0 marks an empty slot).
    struct Slot {
        std::uint32_t key;
        std::uint8_t index;
    };
    static constexpr std::size_t kSlots = 1u << 14;
    std::unique_ptr<Slot[]> cache_;
};

} // namespace kelo
