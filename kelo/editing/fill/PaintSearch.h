#pragma once
// The region searches of the paint tool. Each marks, in a zero-filled region
// map of the image's size, the pixels connected to the seed that have the
// seed's colour in the edit layer and a non-zero draw-enable mask, with 1, and
// grows the change rectangle to the marked pixels' bounds.
//
// PaintSearch marks the four-connected region. It fills whole runs of a row at
// a time and keeps only the runs still to be examined (a front that moves
// through the region), so its memory beyond the map grows with the region's
// outline, not with its area; every pixel is tested a small constant number
// of times. The first run found in the next row is examined at once, so that
// a walk follows a passage with its rows still in the cache; while few runs
// wait, the newest is examined next, nearest the work just done.
// PenPaintSearchHorizontal / PenPaintSearchVertical mark the seed's run in its
// row / column only, with a stack of width × 2 / height × 2 records of 5 bytes
// from the allocation routine.
#include "kelo/editing/canvas/CanvasRect.h"

#include <cstddef>
#include <cstdint>

namespace kelo {

struct SearchPlanes {
    const std::uint8_t* layer = nullptr;   // edit layer, width × height
    const std::uint8_t* enable = nullptr;  // draw-enable mask, non-zero = writable; null = all writable
    std::uint8_t* map = nullptr;           // region map, zero-filled; marked cells become 1
    int width = 0;
    int height = 0;
    // The place named when memory for the pending runs cannot be had (null:
    // the paint tool's own).
    const char* label = nullptr;
};

struct SearchStats {
    std::size_t peakStackRecords = 0;  // high-water mark of pending runs (8 bytes each)
    std::size_t peakStackBytes = 0;    // most memory held for them at once (both blocks while growing)
};

// PaintSearch returns false, after the out-of-memory message, when memory for
// its pending runs cannot be had (at the start or when they outgrow it); the
// map is then left with no marks and `rect` is the seed pixel. The row and
// column searches fail the same way when their stack cannot be had. The seed
// must lie inside the image. `rect` is set to the seed pixel first.
bool PaintSearch(const SearchPlanes& planes, int x, int y, CanvasRect& rect, SearchStats* stats = nullptr);
bool PenPaintSearchHorizontal(const SearchPlanes& planes, int x, int y, CanvasRect& rect);
bool PenPaintSearchVertical(const SearchPlanes& planes, int x, int y, CanvasRect& rect);

} // namespace kelo
