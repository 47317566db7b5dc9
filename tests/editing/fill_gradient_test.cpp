// Gradient colour lists and tone tables against hand-computed tables.
#include "kelo/editing/fill/Gradient.h"
#include "kelo/base/Reporter.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelo {
namespace {

// Entry i is grey i, so the nearest index of a grey is its value.
Palette greyRamp() {
    Palette p;
    for (int i = 0; i < 256; ++i) p[i] = rgb(std::uint8_t(i), std::uint8_t(i), std::uint8_t(i));
    return p;
}

std::vector<int> list(const Plane& p) { return {p.begin(), p.end()}; }

std::vector<std::vector<int>> entries(const Plane& t) {
    std::vector<std::vector<int>> out;
    for (std::size_t k = 0; k * 3 < t.size(); ++k) {
        const ToneEntry e = toneEntry(t, int(k));
        out.push_back({e.colour, e.next, e.level});
    }
    return out;
}

TEST(GetGradCol, BlendsFromTheDrawingToTheBackgroundColour) {
    NearestColour grey(greyRamp());
    Plane out;
    // trunc(10 · i / 4) for i = 0 … 4.
    ASSERT_TRUE(GetGradCol(0, 4, 0, 10, grey, out));
    EXPECT_EQ(list(out), (std::vector<int>{0, 2, 5, 7, 10}));
    // Positions are relative: first = 7 … last = 11 gives the same list.
    ASSERT_TRUE(GetGradCol(7, 11, 0, 10, grey, out));
    EXPECT_EQ(list(out), (std::vector<int>{0, 2, 5, 7, 10}));
    // Backwards: trunc(200 + (100 − 200) · i / 3).
    ASSERT_TRUE(GetGradCol(0, 3, 200, 100, grey, out));
    EXPECT_EQ(list(out), (std::vector<int>{200, 166, 133, 100}));
    // One position: the drawing colour.
    ASSERT_TRUE(GetGradCol(5, 5, 40, 90, grey, out));
    EXPECT_EQ(list(out), (std::vector<int>{40}));
}

TEST(GetGradCol, BlendsEachChannelOnItsOwn) {
    Palette p;
    p.fill(rgb(255, 255, 255));
    p[1] = rgb(200, 10, 0);
    p[2] = rgb(0, 10, 200);
    p[4] = rgb(133, 10, 66);  // a third of the way
    p[5] = rgb(66, 10, 133);  // two thirds of the way
    NearestColour nearest(p);
    Plane out;
    ASSERT_TRUE(GetGradCol(0, 3, 1, 2, nearest, out));
    EXPECT_EQ(list(out), (std::vector<int>{1, 4, 5, 2}));
}

TEST(GetGradCol, EqualColoursGiveThatColourEverywhere) {
    // A blend of a colour with itself must not lose a step to rounding at any
    // position (3 · t + 3 · (1 − t) falls just below 3 in single precision).
    NearestColour grey(greyRamp());
    Plane out;
    for (int value : {3, 77, 255}) {
        ASSERT_TRUE(GetGradCol(0, 3999, std::uint8_t(value), std::uint8_t(value), grey, out));
        EXPECT_EQ(out, Plane(4000, std::uint8_t(value))) << value;
    }
}

TEST(GetGradCol, MatchesTheSinglePrecisionBlendExceptWhereItsResultIsAnExactInteger) {
    // trunc(B·t + A·(1 − t)) with t = i / d, each step rounded to single
    // precision, can fall one below an exact integer result (A = B, or A = 0,
    // B = 255, d = 255); the list keeps the exact value there and the single
    // precision result everywhere else.
    NearestColour grey(greyRamp());
    Plane out;
    const int spans[] = {1, 2, 3, 7, 10, 33, 64, 255, 256, 999, 2828, 3999};
    const int values[] = {0, 1, 3, 77, 128, 200, 254, 255};
    int exactIntegers = 0, floatBelow = 0;
    for (int d : spans)
        for (int a : values)
            for (int b : values) {
                ASSERT_TRUE(GetGradCol(5, 5 + d, std::uint8_t(a), std::uint8_t(b), grey, out));
                ASSERT_EQ(out.size(), std::size_t(d) + 1);
                for (int i = 0; i <= d; ++i) {
                    const float t = float(i) / float(d);
                    const float bt = float(b) * t;
                    const float rest = 1.0f - t;
                    const float at = float(a) * rest;
                    const float sum = bt + at;
                    int expected = int(sum);
                    const long numerator = long(b) * i + long(a) * (d - i);
                    if (numerator % d == 0) {
                        ++exactIntegers;
                        if (expected != numerator / d) ++floatBelow;
                        expected = int(numerator / d);
                    }
                    ASSERT_EQ(out[i], expected) << "A " << a << " B " << b << " i " << i << " / " << d;
                }
            }
    EXPECT_GT(exactIntegers, 0);
    EXPECT_GT(floatBelow, 0) << "the table must include blends that single precision rounds below";
}

TEST(GetGradTornTable, EachRunFallsFromLevel15TowardTheNextColour) {
    NearestColour grey(greyRamp());
    Plane t;
    // Colours trunc(2 · i / 5): 0 0 0 1 1 2. Runs of 3 (levels 15, 10, 5),
    // 2 (15, 15 − trunc(7.5) = 8) and 1 (15, next = the last colour).
    ASSERT_TRUE(GetGradTornTable(0, 5, 0, 2, grey, t));
    EXPECT_EQ(entries(t), (std::vector<std::vector<int>>{
                              {0, 1, 15}, {0, 1, 10}, {0, 1, 5}, {1, 2, 15}, {1, 2, 8}, {2, 2, 15}}));
    // A run of 7: levels 15 − trunc(j · 15/7) = 15 13 11 9 7 5 3.
    ASSERT_TRUE(GetGradTornTable(0, 7, 0, 1, grey, t));
    EXPECT_EQ(entries(t), (std::vector<std::vector<int>>{{0, 1, 15}, {0, 1, 13}, {0, 1, 11}, {0, 1, 9},
                                                         {0, 1, 7}, {0, 1, 5}, {0, 1, 3}, {1, 1, 15}}));
    // Every run of length 1: every position is pure (level 15).
    ASSERT_TRUE(GetGradTornTable(0, 3, 10, 13, grey, t));
    EXPECT_EQ(entries(t), (std::vector<std::vector<int>>{{10, 11, 15}, {11, 12, 15}, {12, 13, 15}, {13, 13, 15}}));
}

class GradientMemory : public ::testing::Test {
protected:
    void SetUp() override { setAllocationReporter(&reporter); }
    void TearDown() override {
        setAllocationLimit(0);
        setAllocationReporter(nullptr);
        clearOutOfMemoryFlag();
    }
    RecordingReporter reporter;
};

TEST_F(GradientMemory, FailuresNameTheirPlace) {
    NearestColour grey(greyRamp());
    Plane out;
    setAllocationLimit(9);
    EXPECT_FALSE(GetGradCol(0, 9, 0, 9, grey, out));
    // The colour list fits, the tone table (3 bytes an entry) does not.
    setAllocationLimit(10);
    EXPECT_FALSE(GetGradTornTable(0, 9, 0, 9, grey, out));
    ASSERT_EQ(reporter.messages.size(), 2u);
    EXPECT_EQ(reporter.messages[0].text, "メモリ不足です\n11byteの確保に失敗しました\nCKelodrawView::GetGradCol");
    EXPECT_EQ(reporter.messages[1].text, "メモリ不足です\n31byteの確保に失敗しました\nCKelodrawView::GetGradTornTable");
    EXPECT_EQ(reporter.messages[1].caption, "out of memory");
}

} // namespace
} // namespace kelo
