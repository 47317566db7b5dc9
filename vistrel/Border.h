#pragma once
// The loupe's outline: the border line drawn into its picture and the
// ellipse its window is cut to.
//
// Lines are drawn inside their figure's bounding box (an "inside frame" pen):
// a rectangle border of width n covers the n outermost rows and columns of
// (0, 0, W, H); an ellipse border of width n covers the pixels inside the
// ellipse inscribed in its box that are not inside the ellipse inscribed in
// the box shrunk by n on every side. A pixel belongs to an ellipse when its
// centre lies inside it. The ellipse's box is (0, 0, W − d − 1, H − d − 1)
// with d = 1 for lines wider than 1 and 0 otherwise, so a wide line sits one
// pixel further in on the right and at the bottom. Every pixel is drawn once,
// so an inverting line inverts each pixel exactly once.
#include <cstdint>
#include <vector>

#include "vistrel/Geometry.h"
#include "vistrel/PixelImage.h"

namespace vistrel {

// One row's run of pixels [begin, end); empty when begin >= end.
struct Span {
    int begin = 0;
    int end = 0;
};

// The pixels of each row of `box` that lie inside its inscribed ellipse
// (one span a row, rows box.top … box.bottom − 1, columns in image coordinates).
std::vector<Span> ellipseSpans(const Rect& box);

// The window region of an elliptic loupe of width × height.
inline std::vector<Span> lupeEllipseRegion(int width, int height) {
    return ellipseSpans(Rect{0, 0, width, height});
}

// Draws the border into `image`: shape 0 a rectangle, 1 an ellipse; `color` is
// 0x00BBGGRR, or kInvertLineColor to invert the pixels under the line.
void drawLupeBorder(PixelImage& image, int shape, int lineWidth, std::uint32_t color);

} // namespace vistrel
