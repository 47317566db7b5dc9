#pragma once
// Index maps of the palette commands that move entries together with the
// pixels that use them, and the search marks.
#include "kelo/document/palette/CPaletteSelected.h"
#include "kelo/document/palette/Palette.h"

#include <array>
#include <cstdint>
#include <string>

namespace kelo {

using IndexMap = std::array<std::uint8_t, 256>;  // old index → new index

IndexMap identityMap();
IndexMap inverseMap(const IndexMap& map);  // map must be a permutation
bool isIdentity(const IndexMap& map);
// out[map[i]] = in[i] for every i.
Palette permutePalette(const Palette& in, const IndexMap& map);

// Moving a block of entries (the walk `block`) so that it starts at `newStart`,
// keeping the order of its entries: each block entry s + i·d goes to
// newStart + i·d; each vacated slot (an old position not covered by the new
// positions), in ascending order of slots, takes the first displaced entry (a
// new position not among the old ones, in ascending order) not yet taken.
// The result maps every old index to its new position.
IndexMap blockMoveMap(const PaletteWalk& block, int newStart);

// The compaction of "未使用色の削除と整理": used indices in ascending order get
// 0 … u − 1, the unused ones u … 255. `used` holds a non-zero byte per used index.
IndexMap compactionMap(const std::array<std::uint8_t, 256>& used, int& usedCount);

// Marks of the duplicates search: mark i is 1 exactly when another entry
// j ≠ i has equal red, green and blue.
std::array<std::uint8_t, 256> duplicateMarks(const Palette& palette);

// Status texts of a new range selection.
// "ｶﾗｰﾊﾟﾚｯﾄ番号 (%d)～(%d)  (%d)個" with first, last, count.
std::string rangeSelectionStatus(int start, int extent);
// "(%d)～(%d)" or, when the range wraps past 255 or below 0, "(%d)～(%d),(%d)～(%d)".
std::string rangeText(int start, int extent);
// "ｶﾗｰﾊﾟﾚｯﾄ番号 %s → %s (%d)個 " while a selection is being moved.
std::string rangeMoveStatus(int fromStart, int toStart, int extent);

} // namespace kelo
