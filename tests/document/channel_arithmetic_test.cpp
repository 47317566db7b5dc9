// The per-channel arithmetic "RGB値毎に演算" of the palette window and of the
// image effect: results as worked out by hand from the typed operand.
#include "kelo/document/palette/ChannelArithmetic.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kelo;

TEST(ChannelArithmetic, ResultsAreTheDecimalOnesTruncatedAndClamped) {
    using Op = ChannelOperator;
    struct Case {
        std::uint8_t c;
        ChannelOperation op;
        std::uint8_t out;
        const char* why;
    };
    const Case cases[] = {
        // Binary arithmetic on the float operand lands one below in each of these.
        {100, {Op::Multiply, 2.55f}, 255, "100 × 2.55"},
        {100, {Op::Multiply, 0.29f}, 29, "100 × 0.29"},
        {15, {Op::Multiply, 4.2f}, 63, "15 × 4.2 (still 62 in single precision)"},
        {1, {Op::Divide, 0.05f}, 20, "1 ÷ 0.05"},
        {9, {Op::Divide, 0.09f}, 100, "9 ÷ 0.09 (99 in single precision)"},
        {100, {Op::Multiply, 1.0f}, 100, "identity"},
        {100, {Op::Divide, 3.0f}, 33, "33.33 truncated"},
        {255, {Op::Divide, 255.0f}, 1, "largest divisor"},
        {10, {Op::Add, 0.99f}, 10, "10.99 truncated"},
        {10, {Op::Add, -10.75f}, 0, "trunc(−0.75) is 0"},
        {200, {Op::Add, 100.5f}, 255, "above 255 clamped"},
        {100, {Op::Divide, -3.0f}, 0, "negative clamped"},
        {100, {Op::Multiply, -255.0f}, 0, "far below 0 clamped"},
        {255, {Op::Multiply, 255.0f}, 255, "far above 255 clamped"},
        {100, {Op::Divide, 0.0f}, 100, "division by 0 leaves the channel"},
        {100, {Op::Divide, -0.0f}, 100, "division by −0 leaves the channel"},
        {100, {Op::Divide, 0.001f}, 100, "an operand shown as 0.00 divides by 0"},
        {100, {static_cast<Op>(7), 2.0f}, 100, "an unknown operator leaves the channel"},
        {100, {Op::Add, std::numeric_limits<float>::quiet_NaN()}, 100, "not a number"},
        {100, {Op::Multiply, std::numeric_limits<float>::infinity()}, 255, "infinite product saturates"},
        {255, {Op::Divide, 1e30f}, 0, "huge divisor"},
    };
    for (const Case& c : cases) EXPECT_EQ(applyChannelOperation(c.c, c.op), c.out) << c.why;
}

TEST(ChannelArithmetic, EachChannelHasItsOwnOperationAndTheReservedByteStays) {
    const PaletteEntry in{30, 20, 10, 77};  // blue, green, red, reserved
    const PaletteEntry out = applyChannelOperations(
        in, {{{ChannelOperator::Add, 5.0f}, {ChannelOperator::Multiply, 2.0f}, {ChannelOperator::Divide, 2.0f}}});
    EXPECT_EQ(out.red, 15);
    EXPECT_EQ(out.green, 40);
    EXPECT_EQ(out.blue, 15);
    EXPECT_EQ(out.reserved, 77);
}
