#pragma once
// Gradient colours of the paint tool: the colour list between the drawing
// colour and the background colour, the tone table that dithers each step
// toward the next colour, and the position rules of the four gradient kinds.
#include "kelo/editing/canvas/CanvasRect.h"
#include "kelo/document/palette/NearestColour.h"
#include "kelo/base/Allocation.h"

#include <cstdint>

namespace kelo {

// pen_paint_grad
enum GradientKind : int {
    kGradientNone = 0,
    kGradientVertical = 1,     // col1 at the top
    kGradientHorizontal = 2,   // col1 at the left
    kGradientCircular = 3,     // col1 at the centre
    kGradientRectangular = 4,  // col1 in the middle, col2 at the border
};

// The gradient colour list for positions first … last (n = last − first + 1
// bytes): entry i is the palette index nearest to trunc(B·t + A·(1 − t)) per
// channel, A = palette[col1], B = palette[col2], t = i / (last − first) (0 when
// first = last). The blend is evaluated exactly, so equal colours stay equal.
// Memory from the allocation routine ("CKelodrawView::GetGradCol"); false after
// the message. The palette is the lookup's palette.
bool GetGradCol(int first, int last, std::uint8_t col1, std::uint8_t col2, NearestColour& nearest, Plane& out);

// One tone table entry: the colour, the colour that follows it, and the tone
// level 0–15 (15 = pure colour).
struct ToneEntry {
    std::uint8_t colour;
    std::uint8_t next;
    std::uint8_t level;
};

// The tone table for the same positions: n entries of 3 bytes (colour, next,
// level). Each run of equal colours of length L starts at level 15 and falls as
// 15 − trunc(j × (15 / L)) (single precision) toward the next colour (the last
// colour for the final run). Memory from the allocation routine
// ("CKelodrawView::GetGradTornTable", and GetGradCol's); false after the message.
bool GetGradTornTable(int first, int last, std::uint8_t col1, std::uint8_t col2, NearestColour& nearest,
                      Plane& out);

inline ToneEntry toneEntry(const Plane& table, int k) {
    const std::uint8_t* e = table.data() + std::size_t(k) * 3;
    return {e[0], e[1], e[2]};
}

// Where a gradient kind's table runs and which entry a pixel takes, for the
// extent L, T, R, B.
class GradientPositions {
public:
    GradientPositions(int kind, const CanvasRect& extent);
    // The table runs over first() … last().
    int first() const { return first_; }
    int last() const { return last_; }
    // The table position of pixel (x, y), within 0 … last() − first().
    int position(int x, int y) const;

private:
    int kind_;
    CanvasRect e_;
    int first_ = 0, last_ = 0;
    int cx_ = 0, cy_ = 0;  // circular: centre
};

} // namespace kelo
