#pragma once
// The palette kinds of the undo history (0–24, 79, 81, 82, 85): how each one
// captures its record and applies it by exchange.
//
// Records (palette colours as red, green, blue; little-endian):
//   0            index, red, green, blue                      (record(0, index))
//   1, 3, 4, 9   selection part: flag; if 1: start, n, sign (1 = negative
//                extent), then red, green, blue of background data 0 … n
//   2, 81        the selection's start before the move        (record(k, start))
//   82           the start, then the colour pair (drawing, background,
//                current entry), which follows the moved entries
//   5, 6, 7, 8   selection part, then the affected walk (start, n, sign) and
//                the colours of its entries                   (7: record(7, start, extent))
//   11, 12, 14–17, 79   walk (start, n, sign) and the colours of its entries
//   10, 13       nothing: the command is applied again
//   18           the channel pair (record(18, pair))
//   19           blue, green, red, reserved of the entry, its index (record(19, index))
//   20, 21       the two indices (record(k, a, b)); 21 also swaps them in the
//                pixels and stores the colour pair after them, as 82 does
//   22, 23, 24   selection part and the 256 colours
//   85           used count, the map from the stored state to the current one,
//                the 256 colours, drawing, background and current entry,
//                colour key, transparent index (record(85) scans the image)
#include "kelo/editing/history/HistoryRecord.h"

namespace kelo {

void registerPaletteHistoryKinds(HistoryKindTable& table);
// Registers them into HistoryKindTable::standard() once (later calls do nothing).
void ensurePaletteHistoryKinds();

} // namespace kelo
