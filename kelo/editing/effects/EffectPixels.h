#pragma once
// The pixels an image effect or a transform works on: the selection's
// rectangle of width × height cells, its enable plane (1 = the cell is
// selected) and its front plane of palette indices, row-major.
//
// ---------------------------------------------------------------------------
// How an effect is written
// ---------------------------------------------------------------------------
// An effect is a plain function over EffectPixels and the document palette.
// It follows one of two paths:
// - index table: a 256-entry table built from the palette once (ColourTables.h)
//   and applied to every enabled front cell with applyTable();
// - true-colour picture: a red, green, blue value per cell is computed
//   (Filters.h) and matchColours() turns every enabled cell's colour back into
//   the nearest palette index (the exact nearest-colour lookup with its cache).
// Only enabled cells are ever written. The command layer (EffectCommands.h)
// runs the function inside ViewSelection::transform(), which loads the front,
// records the undo kind and stamps the result into the edit layer.
// Long effects report each finished row through a RowProgress.
#include "kelo/document/palette/NearestColour.h"
#include "kelo/document/palette/Palette.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace kelo {

struct EffectPixels {
    int width = 0, height = 0;
    const std::uint8_t* enable = nullptr;
    std::uint8_t* front = nullptr;

    std::size_t cell(int x, int y) const { return std::size_t(y) * std::size_t(width) + std::size_t(x); }
    bool selected(int x, int y) const { return enable[cell(x, y)] != 0; }
    // Inside the rectangle and selected.
    bool usable(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && selected(x, y); }
};

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// One colour per cell of the rectangle (cells outside the selection black).
using TruePicture = std::vector<Rgb>;

using IndexTable = std::array<std::uint8_t, 256>;

// Called after each finished row with the row count done and the total; may be empty.
using RowProgress = std::function<void(int done, int total)>;

inline std::uint8_t clampChannel(long long v) { return std::uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); }

// front ← table[front] at every enabled cell.
void applyTable(EffectPixels& px, const IndexTable& table);

// front ← the index nearest to the picture's colour at every enabled cell.
void matchColours(const TruePicture& picture, EffectPixels& px, NearestColour& nearest);

// The same through any finder (the benchmarks pass the plain search).
template <class Find>
void matchColoursWith(const TruePicture& picture, EffectPixels& px, Find&& find) {
    const std::size_t n = std::size_t(px.width) * std::size_t(px.height);
    for (std::size_t i = 0; i < n; ++i)
        if (px.enable[i]) px.front[i] = find(picture[i].red, picture[i].green, picture[i].blue);
}

} // namespace kelo
