#pragma once
// The palette state each image document keeps for the palette window: its
// colour pair, the current entry, the range selection, the floating colours,
// the background data and the search marks.
#include "kelo/document/palette/CPaletteSelected.h"
#include "kelo/document/palette/Palette.h"

#include <array>
#include <cstdint>

namespace kelo {

struct PaletteDocumentState {
    std::uint8_t drawingColour = 0;     // col1 of this document
    std::uint8_t backgroundColour = 0;  // col2 of this document
    // The entry the R, G, B controls change: the one most recently made the
    // drawing or the background colour.
    std::uint8_t currentEntry = 0;

    CPaletteSelected selected;
    // Indexed by the position in the range walk (0 … n), not by palette index.
    std::array<PaletteEntry, 256> floating{};    // the selection's colours while it is moved
    std::array<PaletteEntry, 256> background{};  // what lies under the selection

    // Search flags (used and unused exclude each other) and the marks: an
    // entry whose mark is 0 is painted in the window's neutral colour.
    bool searchDuplicates = false;
    bool searchUsed = false;
    bool searchUnused = false;
    std::array<std::uint8_t, 256> marks = [] {
        std::array<std::uint8_t, 256> m{};
        m.fill(1);
        return m;
    }();

    bool searching() const { return searchDuplicates || searchUsed || searchUnused; }
};

} // namespace kelo
