#pragma once

#include "zopt/ColourRules.h"
#include "zopt/Image.h"
#include "zopt/Palette.h"

namespace zopt {

// The arithmetics of the reduction (key "float" of section "mode").
enum Arithmetic : int {
    kFixedPoint = 0,  // output pixel as 256 units, always round(256 * factor) pixels (for sheets)
    kBoundaries = 1,  // integer, boundaries in 1/256 input pixel computed once
    kDouble = 2,      // double precision coordinates and sums
};

struct ReductionParams {
    int arithmetic = kFixedPoint;
    double sx = 1.0;  // horizontal factor
    double sy = 1.0;  // vertical factor
};

struct Size {
    int width = 0;
    int height = 0;
};

// round(x) is x + 0.5 truncated.
inline int roundHalfUp(double x) { return static_cast<int>(x + 0.5); }

// The size of the reduced picture: round(width * sx) x round(height * sy), or
// round(256 * sx) x round(256 * sy) in fixed point.
Size reducedSize(const ReductionParams& params, int width, int height);

// Writes the reduced picture into the top-left of output (which has the input's
// size and stride); pixels of it that fall outside output are dropped. Other
// arithmetic values leave output untouched.
void reduce(const ReductionParams& params, const Image& input, Image& output, const ColourRules& rules,
            const Palette& palette, const SquareTable& sq);

}  // namespace zopt
