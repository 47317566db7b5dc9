#pragma once
// The palette record of the editor's private clipboard format
// (kelo/base/PrivateClipboard.h), 3 · n + 16 bytes, zero-filled:
//
//   offset 0   8 bytes      "KELO PAL"
//   offset 8   2 bytes      0, 0
//   offset 10  1 byte       n = number of entries − 1 (0 … 255)
//   offset 11  1 byte       the step d as a signed byte: +1 or −1
//   offset 12  3 · (n + 1)  red, green, blue of each entry in walk order
//
// A copy takes the range walk of the palette selection (all 256 entries
// ascending without one). A paste needs the name field, the two bytes after
// it, a step of +1 or −1 and every colour the count promises; pasting at p
// writes the colours at p, p + d, … (modulo 256).
#include "kelo/document/palette/CPaletteSelected.h"
#include "kelo/document/palette/Palette.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelo {

inline constexpr const char* kPaletteRecordName = "KELO PAL";
inline constexpr std::size_t kPaletteRecordNameBytes = 10;

std::string makePaletteRecord(const Palette& palette, const PaletteWalk& walk);

struct PaletteRecord {
    int step = 1;                        // +1 or −1
    std::vector<PaletteEntry> colours;   // n + 1 colours in walk order
};

// Nothing when the block is no complete palette record.
std::optional<PaletteRecord> readPaletteRecord(std::string_view block);

// Whether the block names itself a palette record (what enables "貼り付け(&V)").
bool isPaletteRecord(std::string_view block);

} // namespace kelo
