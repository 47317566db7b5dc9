#pragma once
// The palette state each image document keeps for the palette window: its
// colour pair, the current entry, the range selection, the floating colours,
// the background data and the search marks.
#include <cstdint>

namespace kelo {

struct PaletteDocumentState {
    std::uint8_t drawingColour = 0;     // col1 of this document
    std::uint8_t backgroundColour = 0;  // col2 of this document
};

} // namespace kelo
