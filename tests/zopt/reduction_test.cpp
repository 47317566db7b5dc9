// The reduction: hand-computed results for each arithmetic, the colour decision
// rules, and the behaviour at the picture's edges.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "zopt/Arena.h"
#include "zopt/ColourRules.h"
#include "zopt/ConfigStore.h"
#include "zopt/Reducer.h"

using namespace zopt;

namespace {

// Colour c is the grey 16 * c.
Palette greys()
{
    Palette p;
    for (int c = 0; c < 16; ++c)
        p.red[c] = p.green[c] = p.blue[c] = 16 * c;
    return p;
}

ColourRules rulesFrom(const std::string& text)
{
    Arena arena;
    ConfigStore store(arena);
    EXPECT_EQ(store.loadText(text), ConfigStore::LoadResult::Loaded);
    return readColourRules(store);
}

struct Reduction {
    std::vector<int> squares = std::vector<int>(SquareTable::kEntries);
    SquareTable sq{squares.data()};

    // Reduces a width x height picture (given row by row) and returns the output
    // picture of the same size; the output starts as colour 0.
    std::vector<int> run(int arithmetic, double sx, double sy, int width, int height, const std::vector<int>& pixels,
                         const ColourRules& rules, const Palette& palette = greys())
    {
        const int stride = width + 2;
        std::vector<std::uint8_t> in(static_cast<std::size_t>(stride * height), 0);
        std::vector<std::uint8_t> out(in.size(), 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                in[y * stride + x] = static_cast<std::uint8_t>(pixels[y * width + x]);
        const Image input{in.data(), width, height, stride};
        Image output{out.data(), width, height, stride};
        reduce({arithmetic, sx, sy}, input, output, rules, palette, sq);
        std::vector<int> result;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                result.push_back(out[y * stride + x]);
        return result;
    }
};

struct HandCase {
    const char* what;
    int arithmetic;
    double sx, sy;
    int width, height;
    std::vector<int> pixels;
    std::string rules;
    std::vector<int> expected;
};

class HandComputed : public ::testing::TestWithParam<HandCase> {};

TEST_P(HandComputed, MatchesWorkedResult)
{
    const HandCase& c = GetParam();
    Reduction r;
    EXPECT_EQ(r.run(c.arithmetic, c.sx, c.sy, c.width, c.height, c.pixels, rulesFrom(c.rules)), c.expected);
}

// [1 2 3 4] by 0.75: output pixel 1 covers a third of input pixel 1 and 2 each.
// With integer boundaries (341, 683) and fixed point (128 + 128 units) the two
// pieces tie and group "three", listed first, wins; in double precision input
// pixel 1 gets 0.6666666666666667 and pixel 2 0.6666666666666665, so "two" wins.
// Fixed point makes round(256 * 0.75) columns: its pixel 3 covers only the area
// beyond the picture (colour 0, in no group), so the first group gives its colour.
const std::string kTieRules = "[priority]\none=1\nthree=3\ntwo=2\nfour=4\n";
// 2 x 2 [1 2 / 2 2] halved: the average grey is (16 + 3 * 32) / 4 = 28; colour 1
// rates 3 * 12 * 12 = 432, colour 2 rates 3 * 4 * 4 = 48; weight2 10 makes 1 rate 43.
const std::string kAverage = "[priority]\nc=12\n";
const std::string kAverageWeighted = kAverage + "[weight2]\nc=10,1\n";
// [5 5 5] halved: output pixel 1 covers input pixel 2 and the column beyond the
// picture, which reads as colour 0: average 40, both candidates rate 4800, weight2
// 2 halves colour 0's rating.
const std::string kBeyond = "[priority]\nx=50\n[weight2]\nx=1,2\n";
// One line pixel among three background pixels: scores 4w against 3.
const std::string kLine4 = "[priority]\nline=1\nbg=0\n[weight1]\nline=4\n";
const std::string kLine2 = "[priority]\nline=1\nbg=0\n[weight1]\nline=2\n";
const std::string kLine3 = "[priority]\nline=1\nbg=0\n[weight1]\nline=3\n";
const std::string kLine3BgFirst = "[priority]\nbg=0\nline=1\n[weight1]\nline=3\n";
const std::string kNoCoverage = "[priority]\nx=12\n";
const std::string kZeroWeight2 = "[priority]\nx=12\n[weight2]\nx=0,1\n";

INSTANTIATE_TEST_SUITE_P(
    Arithmetics, HandComputed,
    ::testing::Values(
        HandCase{"tie, integer", kBoundaries, 0.75, 1.0, 4, 1, {1, 2, 3, 4}, kTieRules, {1, 3, 4, 0}},
        HandCase{"tie, double", kDouble, 0.75, 1.0, 4, 1, {1, 2, 3, 4}, kTieRules, {1, 2, 4, 0}},
        HandCase{"tie, fixed point", kFixedPoint, 0.75, 1.0, 4, 1, {1, 2, 3, 4}, kTieRules, {1, 3, 4, 1}},

        HandCase{"average, integer", kBoundaries, 0.5, 0.5, 2, 2, {1, 2, 2, 2}, kAverage, {2, 0, 0, 0}},
        HandCase{"weight2, integer", kBoundaries, 0.5, 0.5, 2, 2, {1, 2, 2, 2}, kAverageWeighted, {1, 0, 0, 0}},
        HandCase{"weight2, double", kDouble, 0.5, 0.5, 2, 2, {1, 2, 2, 2}, kAverageWeighted, {1, 0, 0, 0}},
        HandCase{"average, double", kDouble, 0.5, 0.5, 2, 2, {1, 2, 2, 2}, kAverage, {2, 0, 0, 0}},
        // fixed point: pixels right of and below (0,0) cover only the area beyond
        // the picture; group c gathers nothing there and gives its first candidate.
        HandCase{"weight2, fixed point", kFixedPoint, 0.5, 0.5, 2, 2, {1, 2, 2, 2}, kAverageWeighted, {1, 1, 1, 1}},
        HandCase{"average, fixed point", kFixedPoint, 0.5, 0.5, 2, 2, {1, 2, 2, 2}, kAverage, {2, 1, 1, 1}},

        HandCase{"beyond picture, integer", kBoundaries, 0.5, 1.0, 3, 1, {5, 5, 5}, kBeyond, {5, 0, 0}},
        HandCase{"beyond picture, double", kDouble, 0.5, 1.0, 3, 1, {5, 5, 5}, kBeyond, {5, 0, 0}},
        HandCase{"beyond picture, fixed point", kFixedPoint, 0.5, 1.0, 3, 1, {5, 5, 5}, kBeyond, {5, 0, 0}},

        HandCase{"weight1 4 keeps the line", kBoundaries, 0.5, 0.5, 2, 2, {1, 0, 0, 0}, kLine4, {1, 0, 0, 0}},
        HandCase{"weight1 2 loses it", kBoundaries, 0.5, 0.5, 2, 2, {0, 1, 0, 0}, kLine2, {0, 0, 0, 0}},
        HandCase{"equal scores: first group", kDouble, 0.5, 0.5, 2, 2, {0, 0, 1, 0}, kLine3, {1, 0, 0, 0}},
        HandCase{"equal scores: first group (bg)", kDouble, 0.5, 0.5, 2, 2, {0, 0, 0, 1}, kLine3BgFirst,
                 {0, 0, 0, 0}},
        HandCase{"equal scores, fixed point", kFixedPoint, 0.5, 0.5, 2, 2, {0, 0, 1, 0}, kLine3, {1, 0, 0, 0}},

        HandCase{"no coverage: first candidate", kBoundaries, 0.5, 0.5, 2, 2, {0, 0, 0, 0}, kNoCoverage,
                 {1, 0, 0, 0}},
        HandCase{"no coverage, double", kDouble, 0.5, 0.5, 2, 2, {3, 3, 3, 3}, kNoCoverage, {1, 0, 0, 0}},
        HandCase{"weight2 of 0: first candidate", kBoundaries, 0.5, 0.5, 2, 2, {2, 2, 2, 2}, kZeroWeight2,
                 {1, 0, 0, 0}},
        HandCase{"weight2 of 0, double", kDouble, 0.5, 0.5, 2, 2, {2, 2, 2, 2}, kZeroWeight2, {1, 0, 0, 0}},
        HandCase{"no groups at all: colour 0", kBoundaries, 1.0, 1.0, 2, 1, {4, 5}, "[priority]\n", {0, 0}},
        HandCase{"other float values do nothing", 3, 0.5, 0.5, 2, 2, {1, 1, 1, 1}, kLine4, {0, 0, 0, 0}}));

TEST(ColourRules, WeightsFillLikeTheConfigurationSays)
{
    const ColourRules rules = rulesFrom(
        "[priority]\nA=123\nb=45\nc=6789\n"
        "[weight1]\na=3\nc=2,5\n"
        "[weight2]\nA=7 8\nb=9,9,9\n");
    ASSERT_EQ(rules.groupCount, 3);
    EXPECT_EQ(rules.groups[0].count, 3);
    // group a: weight1 3 for all (the last one read), weight2 7, 8, 8
    EXPECT_EQ(rules.weight1[1][0], 3);
    EXPECT_EQ(rules.weight1[3][0], 3);
    EXPECT_EQ(rules.weight2[1][0], 7);
    EXPECT_EQ(rules.weight2[3][0], 8);
    // group b: no weight1 key gives 1; extra weight2 values are ignored
    EXPECT_EQ(rules.weight1[4][1], 1);
    EXPECT_EQ(rules.weight1[5][1], 1);
    EXPECT_EQ(rules.weight2[5][1], 9);
    // group c: 2, 5, 5, 5
    EXPECT_EQ(rules.weight1[6][2], 2);
    EXPECT_EQ(rules.weight1[9][2], 5);
    // 0 where a colour is not a candidate
    EXPECT_EQ(rules.weight1[0][0], 0);
    EXPECT_EQ(rules.weight1[6][0], 0);
}

TEST(ColourRules, AtMostSixteenGroupsOfSixteenCandidates)
{
    std::string text = "[priority]\n";
    for (int g = 0; g < 18; ++g)
        text.append("g").append(std::to_string(g)).append("=0123456789abcdef0\n");
    const ColourRules rules = rulesFrom(text);
    EXPECT_EQ(rules.groupCount, 16);
    EXPECT_EQ(rules.groups[15].name, "g15");
    EXPECT_EQ(rules.groups[0].count, 16);
}

// A boundary that lands a rounding step below a whole pixel (33 / 0.55 is
// 59.99999999999999) starts in that pixel: output pixel 33 covers input pixels
// 60 and 61 only, and the colour-1 pixel at 59 belongs to output pixel 32.
TEST(Reduction, DoubleBoundaryJustBelowAWholePixel)
{
    std::vector<int> row(64, 0);
    row[59] = 1;
    const ColourRules rules = rulesFrom("[priority]\nnone=2\nline=1\n");
    Reduction r;
    for (int arithmetic : {kDouble, kBoundaries}) {
        const std::vector<int> out = r.run(arithmetic, 0.55, 1.0, 64, 1, row, rules);
        EXPECT_EQ(out[31], 2) << arithmetic;
        EXPECT_EQ(out[32], 1) << arithmetic;
        EXPECT_EQ(out[33], 2) << arithmetic;
        EXPECT_EQ(out[34], 2) << arithmetic;
        EXPECT_EQ(out[35], 0) << arithmetic;  // round(64 * 0.55) = 35 columns
    }
}

std::vector<int> randomSheet(unsigned seed)
{
    std::mt19937 gen(seed);
    std::vector<int> pixels(256 * 256);
    for (int& p : pixels)
        p = static_cast<int>(gen() % 16);
    return pixels;
}

TEST(Reduction, ScaleOneKeepsEveryPixelInEachArithmetic)
{
    const std::vector<int> sheet = randomSheet(7);
    const ColourRules rules = rulesFrom("[priority]\nall=0123456789abcdef\n");
    Reduction r;
    for (int arithmetic : {kFixedPoint, kBoundaries, kDouble})
        EXPECT_EQ(r.run(arithmetic, 1.0, 1.0, 256, 256, sheet, rules), sheet) << arithmetic;
}

// Halving only horizontally gives a 128 x 256 picture in the left half; the three
// arithmetics weigh every input pixel alike there and decide identically.
TEST(Reduction, HalfWidthSheetIsTheSameInEachArithmetic)
{
    const std::vector<int> sheet = randomSheet(11);
    const ColourRules rules =
        rulesFrom("[priority]\nlines=1f\ndark=023\nlight=456789\nrest=abcde\n[weight1]\nlines=3\n"
                  "[weight2]\nlight=1,2,3\n");
    Reduction r;
    const std::vector<int> fixed = r.run(kFixedPoint, 0.5, 1.0, 256, 256, sheet, rules);
    EXPECT_EQ(r.run(kBoundaries, 0.5, 1.0, 256, 256, sheet, rules), fixed);
    EXPECT_EQ(r.run(kDouble, 0.5, 1.0, 256, 256, sheet, rules), fixed);
    for (int y = 0; y < 256; ++y)
        for (int x = 128; x < 256; ++x)
            ASSERT_EQ(fixed[y * 256 + x], 0) << x << ',' << y;
}

TEST(Reduction, ReducedSize)
{
    EXPECT_EQ(reducedSize({kFixedPoint, 0.5, 1.0}, 100, 40).width, 128);  // always from 256
    EXPECT_EQ(reducedSize({kFixedPoint, 0.5, 1.0}, 100, 40).height, 256);
    EXPECT_EQ(reducedSize({kBoundaries, 0.5, 0.5}, 9, 3).width, 5);  // 4.5 rounds up
    EXPECT_EQ(reducedSize({kBoundaries, 0.5, 0.5}, 9, 3).height, 2);
}

}  // namespace
