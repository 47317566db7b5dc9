// Integers with sign and base prefixes, scale factors, weights and candidates.
#include <gtest/gtest.h>

#include <vector>

#include "zopt/ValueReaders.h"

using namespace zopt;

namespace {

TEST(ValueReaders, Integers)
{
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"12", 12},     {"  -7", -7},   {"0x1F", 31},  {"0XfF", 255}, {"0b101", 5}, {"0B11", 3},
        {"017", 15},    {"08", 0},      {"0", 0},      {"-0x10", -16}, {"12abc", 12}, {"0x", 0},
        {"+5", 0},      {"", 0},        {"\t3 4", 3},  {"0b2", 0},    {"19", 19},    {"-", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readInteger(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(readInteger(nullptr), 0);
}

TEST(ValueReaders, ScaleFactors)
{
    EXPECT_EQ(readScale("0.75"), 75 / 100.0);
    EXPECT_EQ(readScale("0.5"), 0.5);
    EXPECT_EQ(readScale("1"), 1.0);
    EXPECT_EQ(readScale(".25"), 0.25);
    EXPECT_EQ(readScale("0.3"), 3 / 10.0);
    EXPECT_EQ(readScale("0.55"), 55 / 100.0);
    EXPECT_EQ(readScale("0.125x"), 0.125);
    EXPECT_EQ(readScale("1.5"), 1.5);
    EXPECT_EQ(readScale("abc"), 0.0);
    EXPECT_EQ(readScale(" 0.5"), 0.0);  // no blanks are skipped
    EXPECT_EQ(readScale(nullptr), 1.0);
    // Digits beyond what 64 bits hold do not wrap around.
    EXPECT_EQ(readScale("0.18446744073709551615"), 18446744073709551615.0 / 1e20);
    EXPECT_DOUBLE_EQ(readScale("0.333333333333333333333333333333"), 1.0 / 3);
    EXPECT_DOUBLE_EQ(readScale("1.00000000000000000000000000000000000000"), 1.0);
}

TEST(ValueReaders, Weights)
{
    using V = std::vector<int>;
    EXPECT_EQ(readWeights("1,2,3"), (V{1, 2, 3}));
    EXPECT_EQ(readWeights("  4 5\t6"), (V{4, 5, 6}));
    EXPECT_EQ(readWeights("7 , 8 ,9"), (V{7, 8, 9}));
    EXPECT_EQ(readWeights("1,,2"), (V{1}));  // only one comma is skipped
    EXPECT_EQ(readWeights("3 x 4"), (V{3}));
    EXPECT_EQ(readWeights("-1"), V{});
    EXPECT_EQ(readWeights("99999999999, 2"), (V{2147483647, 2}));
    EXPECT_EQ(readWeights(""), V{});
    EXPECT_EQ(readWeights(nullptr), V{});
}

TEST(ValueReaders, Candidates)
{
    using V = std::vector<int>;
    EXPECT_EQ(readCandidates("0123"), (V{0, 1, 2, 3}));
    EXPECT_EQ(readCandidates("f, A-b z9"), (V{15, 10, 11, 9}));
    EXPECT_EQ(readCandidates("0123456789abcdef01"), (V{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(readCandidates("xyz"), V{});
}

}  // namespace
