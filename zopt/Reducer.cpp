#include "zopt/Reducer.h"

#include <algorithm>
#include <array>
#include <vector>

namespace zopt {

namespace {

// Everything one output pixel needs; decide() turns the gathered sums into a colour.
template <class Sum>
struct PixelContext;

// Integer sums: the coverage is totalled per colour and the group sums follow
// from those totals.
template <>
struct PixelContext<long long> {
    const Image& input;
    const ColourRules& rules;
    const Palette& palette;
    const SquareTable& sq;
    std::array<long long, 16> coverage{};

    void reset() { coverage.fill(0); }
    void add(int x, int y, long long c) { coverage[input.at(x, y)] += c; }
    int decide() const { return decideColour(rules, palette, sq, sumsFromCoverage(rules, palette, coverage)); }
};

// Double sums are added piece by piece in walking order, rows outer, columns inner.
template <>
struct PixelContext<double> {
    const Image& input;
    const ColourRules& rules;
    const Palette& palette;
    const SquareTable& sq;
    GroupSums<double> sums{};

    void reset() { sums = GroupSums<double>{}; }
    void add(int x, int y, double c) { sums.add(rules, palette, input.at(x, y), c); }
    int decide() const { return decideColour(rules, palette, sq, sums); }
};

void put(Image& output, int x, int y, int colour)
{
    if (x < output.width && y < output.height)
        output.pixels[y * output.stride + x] = static_cast<std::uint8_t>(colour);
}

// Pieces of 1/256 input pixel between precomputed boundaries.
void reduceBoundaries(const ReductionParams& p, Size size, PixelContext<long long>& ctx, Image& output)
{
    std::vector<int> xs(static_cast<std::size_t>(size.width) + 1);
    std::vector<int> ys(static_cast<std::size_t>(size.height) + 1);
    for (int i = 0; i <= size.width; ++i)
        xs[i] = roundHalfUp(i * 256 / p.sx);
    for (int j = 0; j <= size.height; ++j)
        ys[j] = roundHalfUp(j * 256 / p.sy);

    for (int j = 0; j < size.height; ++j) {
        for (int i = 0; i < size.width; ++i) {
            ctx.reset();
            for (int y = ys[j]; y < ys[j + 1];) {
                const int yEnd = std::min((y / 256 + 1) * 256, ys[j + 1]);
                for (int x = xs[i]; x < xs[i + 1];) {
                    const int xEnd = std::min((x / 256 + 1) * 256, xs[i + 1]);
                    ctx.add(x / 256, y / 256, ((xEnd - x) * (yEnd - y)) >> 4);
                    x = xEnd;
                }
                y = yEnd;
            }
            put(output, i, j, ctx.decide());
        }
    }
}

// The output pixel is 256 units; an input pixel spans round(factor * 256) units.
void reduceFixedPoint(const ReductionParams& p, Size size, PixelContext<long long>& ctx, Image& output)
{
    const int columnSpan = roundHalfUp(p.sx * 256);
    const int rowSpan = roundHalfUp(p.sy * 256);
    for (int j = 0; j < size.height; ++j) {
        for (int i = 0; i < size.width; ++i) {
            ctx.reset();
            for (int v = j * 256; v < (j + 1) * 256;) {
                const int row = v / rowSpan;
                const int vEnd = std::min((row + 1) * rowSpan, (j + 1) * 256);
                for (int u = i * 256; u < (i + 1) * 256;) {
                    const int column = u / columnSpan;
                    const int uEnd = std::min((column + 1) * columnSpan, (i + 1) * 256);
                    ctx.add(column, row, ((uEnd - u) * (vEnd - v)) >> 4);
                    u = uEnd;
                }
                v = vEnd;
            }
            put(output, i, j, ctx.decide());
        }
    }
}

// Coordinates in input pixels as doubles; a coordinate's integer part is taken
// after adding 5e-15 so that a boundary a rounding step below a whole pixel
// starts in that pixel.
void reduceDouble(const ReductionParams& p, Size size, PixelContext<double>& ctx, Image& output)
{
    constexpr double kNudge = 5e-15;
    for (int j = 0; j < size.height; ++j) {
        const double top = j / p.sy;
        const double bottom = (j + 1) / p.sy;
        for (int i = 0; i < size.width; ++i) {
            const double left = i / p.sx;
            const double right = (i + 1) / p.sx;
            ctx.reset();
            for (double y = top; y < bottom;) {
                const int row = static_cast<int>(y + kNudge);
                double yEnd = row + 1;
                if (yEnd > bottom)
                    yEnd = bottom;
                for (double x = left; x < right;) {
                    const int column = static_cast<int>(x + kNudge);
                    double xEnd = column + 1;
                    if (xEnd > right)
                        xEnd = right;
                    ctx.add(column, row, (xEnd - x) * (yEnd - y));
                    x = xEnd;
                }
                y = yEnd;
            }
            put(output, i, j, ctx.decide());
        }
    }
}

}  // namespace

Size reducedSize(const ReductionParams& params, int width, int height)
{
    if (params.arithmetic == kFixedPoint)
        return {roundHalfUp(256 * params.sx), roundHalfUp(256 * params.sy)};
    return {roundHalfUp(width * params.sx), roundHalfUp(height * params.sy)};
}

void reduce(const ReductionParams& params, const Image& input, Image& output, const ColourRules& rules,
            const Palette& palette, const SquareTable& sq)
{
    const Size size = reducedSize(params, input.width, input.height);
    if (size.width <= 0 || size.height <= 0)
        return;
    switch (params.arithmetic) {
    case kFixedPoint: {
        PixelContext<long long> ctx{input, rules, palette, sq};
        reduceFixedPoint(params, size, ctx, output);
        break;
    }
    case kBoundaries: {
        PixelContext<long long> ctx{input, rules, palette, sq};
        reduceBoundaries(params, size, ctx, output);
        break;
    }
    case kDouble: {
        PixelContext<double> ctx{input, rules, palette, sq};
        reduceDouble(params, size, ctx, output);
        break;
    }
    default:
        break;
    }
}

}  // namespace zopt
