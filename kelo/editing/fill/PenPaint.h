#pragma once
// The paint tool's press action (tool 12): marks the region around the
// pointer's pixel, optionally reduces it to its inner or outer outline, and
// paints the marked pixels with the drawing colour, a tiled texture or a
// gradient. Everything it reads is passed in, so it runs without a view; the
// canvas passes its planes and tables. The fill is one stroke: it sets the
// change rectangle to the marked area, which the stroke's end records
// (history kind 25) and commits.
#include "kelo/document/KelodrawDoc.h"
#include "kelo/editing/DrawingState.h"
#include "kelo/editing/canvas/CanvasRect.h"
#include "kelo/document/palette/NearestColour.h"

#include <cstdint>
#include <optional>
#include <span>

namespace kelo {

class Reporter;

// pen_paint_type
enum PaintRegionType : int {
    kPaintRegion = 0,        // the four-connected region of the seed colour
    kPaintInnerOutline = 1,  // region pixels on the image border or next to a pixel outside the region
    kPaintOuterOutline = 2,  // writable pixels outside the region next to it
    kPaintRow = 3,           // the seed colour's run in the seed's row
    kPaintColumn = 4,        // the seed colour's run in the seed's column
};

struct PenPaintInput {
    CKelodrawDoc* doc = nullptr;           // edit layer (written) and image size
    const Plane* base = nullptr;           // stroke base copy (read)
    const Plane* enable = nullptr;         // draw-enable mask; null or empty = whole image writable
    const std::uint8_t* opacity = nullptr; // 256 × 256: row c, column s
    const std::uint8_t* drawTable = nullptr;  // the plain fill's table: pen-effect table or opacity row col1
    NearestColour* nearest = nullptr;      // lookup for the document's palette; null = made for this fill
    PatternCells patternPass{};            // pen pattern test: non-zero at (y & 3) * 4 + (x & 3) = drawn
    const std::array<PatternCells, kPatternCount>* patterns = nullptr;  // tone patterns (gradient)
    bool patternInvert = false;
    std::uint8_t col1 = 0, col2 = 0;
    int paintType = kPaintRegion;  // pen_paint_type 0–4
    int paintGrad = 0;             // pen_paint_grad 0–4
    bool tone = false;             // "トーン使用"
    bool relativeGradient = false; // "相対グラデーション"
    std::optional<CanvasRect> selectionBounds;  // when a selection exists
    // The texture chosen in the option bar, used only while it is one of the
    // open images (a closed image's choice counts as none).
    const CKelodrawDoc* texture = nullptr;
    std::span<const CKelodrawDoc* const> openImages;
    Reporter* reporter = nullptr;  // where allocation failures go; null = the application's
};

enum class PenPaintResult {
    Outside,  // the pixel is outside the image: nothing happened, the rectangle is untouched
    Painted,  // the fill ran (it may have found nothing writable); the rectangle is the marked area
    Failed,   // memory ran out (the message was shown): nothing was painted
};

// `changeRect` is set to the pixel first, then to the marked area (for the outer
// outline grown by one pixel on each side, within the image).
PenPaintResult PenPaint(const PenPaintInput& in, int x, int y, CanvasRect& changeRect);

// The input for a press with the drawing state's settings; the caller adds the
// planes, tables, selection and open images.
PenPaintInput penPaintSettings(const DrawingState& state);

} // namespace kelo
