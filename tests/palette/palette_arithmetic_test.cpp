// The colour arithmetic, index maps and texts of the palette commands.
#include "kelo/document/palette/BuiltinPalettes.h"
#include "kelo/document/palette/CPaletteSelected.h"
#include "kelo/palette/PaletteArithmetic.h"
#include "kelo/palette/PaletteRemap.h"

#include <gtest/gtest.h>

using namespace kelo;

namespace {

PaletteWalk one(int index) { return PaletteWalk{static_cast<std::uint8_t>(index), 0, 1}; }

Palette withEntry(int index, PaletteEntry e) {
    Palette p{};
    p[index] = e;
    return p;
}

} // namespace

TEST(PaletteArithmetic, FiguresOfTheSingleEntryCommands) {
    struct Case {
        const char* name;
        void (*apply)(Palette&, const PaletteWalk&);
        PaletteEntry in, out;
    };
    const Case cases[] = {
        {"grayscale of red is trunc(76.5)", [](Palette& p, const PaletteWalk& w) { grayscale(p, w); },
         rgb(255, 0, 0), rgb(76, 76, 76)},
        {"grayscale weights G .59 R .3 B .11", [](Palette& p, const PaletteWalk& w) { grayscale(p, w); },
         rgb(10, 200, 30), rgb(124, 124, 124)},  // 118 + 3 + 3.3
        {"lighten of red", [](Palette& p, const PaletteWalk& w) { lighten(p, w); }, rgb(255, 0, 0),
         rgb(203, 76, 76)},
        {"lighten stops at 255", [](Palette& p, const PaletteWalk& w) { lighten(p, w); }, rgb(255, 255, 255),
         rgb(255, 255, 255)},
        {"invert", [](Palette& p, const PaletteWalk& w) { invertColours(p, w); }, rgb(0, 100, 255),
         rgb(255, 155, 0)},
        {"brightness 100 adds 254", [](Palette& p, const PaletteWalk& w) { brightness(p, w, 100); },
         rgb(0, 1, 2), rgb(254, 255, 255)},
        {"brightness -1 adds -2", [](Palette& p, const PaletteWalk& w) { brightness(p, w, -1); },
         rgb(0, 1, 2), rgb(0, 0, 0)},
        {"brightness -100 subtracts 254", [](Palette& p, const PaletteWalk& w) { brightness(p, w, -100); },
         rgb(255, 254, 100), rgb(1, 0, 0)},
        {"15-bit keeps the top five bits", [](Palette& p, const PaletteWalk& w) { fifteenBit(p, w); },
         rgb(255, 7, 200), rgb(248, 0, 200)},
        {"swap red-green", [](Palette& p, const PaletteWalk& w) { channelSwap(p, w, 0); }, rgb(1, 2, 3),
         rgb(2, 1, 3)},
        {"swap blue-red", [](Palette& p, const PaletteWalk& w) { channelSwap(p, w, 1); }, rgb(1, 2, 3),
         rgb(3, 2, 1)},
        {"swap green-blue", [](Palette& p, const PaletteWalk& w) { channelSwap(p, w, 2); }, rgb(1, 2, 3),
         rgb(1, 3, 2)},
    };
    for (const Case& c : cases) {
        Palette p = withEntry(40, c.in);
        p[41] = rgb(9, 9, 9);
        c.apply(p, one(40));
        EXPECT_EQ(p[40], c.out) << c.name;
        EXPECT_EQ(p[41], rgb(9, 9, 9)) << c.name << ": an entry outside the walk changed";
    }
    EXPECT_EQ(brightnessDelta(100), 254);
    EXPECT_EQ(brightnessDelta(-1), -2);
    EXPECT_EQ(brightnessDelta(50), 127);
}

TEST(PaletteArithmetic, PerChannelOperationsChangeEachEntryOfTheWalk) {
    using Op = ChannelOperator;
    Palette p = withEntry(3, rgb(10, 20, 30));
    p[4] = rgb(100, 100, 100);
    p[5] = rgb(1, 2, 3);
    channelArithmetic(p, PaletteWalk{4, 1, -1}, {{{Op::Add, 5.0f}, {Op::Multiply, 2.55f}, {Op::Divide, 0.0f}}});
    EXPECT_EQ(p[3], rgb(15, 51, 30));
    EXPECT_EQ(p[4], rgb(105, 255, 100));
    EXPECT_EQ(p[5], rgb(1, 2, 3)) << "outside the walk";
}

TEST(PaletteArithmetic, LinearGradientOverWalks) {
    Palette p{};
    p[255] = rgb(255, 255, 255);
    ASSERT_TRUE(linearGradient(p, PaletteWalk{0, 255, 1}));
    for (int i = 0; i < 256; ++i) ASSERT_EQ(p[i], rgb(i, i, i)) << i;

    // The end entries keep their colours even where (Z − A) / n · n falls just
    // short of Z − A: from 1 to 4 over 47 steps the formula would end on 3.
    Palette e{};
    e[10] = rgb(1, 0, 0);
    e[57] = rgb(4, 1, 0);
    ASSERT_TRUE(linearGradient(e, PaletteWalk{10, 47, 1}));
    EXPECT_EQ(e[10], rgb(1, 0, 0));
    EXPECT_EQ(e[57], rgb(4, 1, 0));
    for (int i = 1; i < 47; ++i) {
        ASSERT_EQ(e[10 + i].red, static_cast<int>((4.0 - 1.0) / 47 * i + 1.0)) << i;
        ASSERT_EQ(e[10 + i].green, static_cast<int>(1.0 / 47 * i)) << i;
    }

    // A walk of one entry changes nothing.
    Palette q{};
    q[7] = rgb(1, 2, 3);
    EXPECT_FALSE(linearGradient(q, one(7)));
    EXPECT_EQ(q[7], rgb(1, 2, 3));

    // Wrapping walk 250 … 255, 0 … 4 from (0,0,0) to (100,50,10); a falling channel truncates toward zero.
    Palette w{};
    w.fill(rgb(77, 77, 77));
    w[250] = rgb(0, 200, 10);
    w[4] = rgb(100, 50, 0);
    ASSERT_TRUE(linearGradient(w, PaletteWalk{250, 10, 1}));
    EXPECT_EQ(w[249], rgb(77, 77, 77));
    EXPECT_EQ(w[5], rgb(77, 77, 77));
    EXPECT_EQ(w[250], rgb(0, 200, 10));
    EXPECT_EQ(w[251], rgb(10, 185, 9));
    EXPECT_EQ(w[255], rgb(50, 125, 5));
    EXPECT_EQ(w[0], rgb(60, 110, 4));
    EXPECT_EQ(w[3], rgb(90, 65, 1));  // 10 - 9 = 1.0000000000000009 → 1; 200 - 135 = 65
    EXPECT_EQ(w[4], rgb(100, 50, 0));

    // A walk downwards: start 2, extent -4 visits 2, 1, 0, 255, 254.
    Palette d{};
    d[2] = rgb(0, 0, 0);
    d[254] = rgb(40, 0, 0);
    ASSERT_TRUE(linearGradient(d, PaletteWalk{2, 4, -1}));
    EXPECT_EQ(d[1].red, 10);
    EXPECT_EQ(d[0].red, 20);
    EXPECT_EQ(d[255].red, 30);
}

TEST(PaletteArithmetic, StepGradientClampsAndTruncates) {
    Palette p{};
    stepGradient(p, PaletteWalk{10, 3, 1}, {250.0f, 0.5f, 10.0f}, {3.0f, 0.3f, -4.6f});
    EXPECT_EQ(p[10], rgb(250, 0, 10));
    EXPECT_EQ(p[11], rgb(253, 0, 5));   // 10 - 4.6 = 5.4
    EXPECT_EQ(p[12], rgb(255, 1, 0));   // 0.5 + 0.6 = 1.1; 10 - 9.2 = 0.8
    EXPECT_EQ(p[13], rgb(255, 1, 0));   // 1.4; 10 - 13.8 → clamp 0
    EXPECT_EQ(p[14], rgb(0, 0, 0));
}

TEST(PaletteArithmetic, FifteenBitScrollSteps) {
    // A colour that is not yet 15-bit is first converted.
    EXPECT_EQ(stepChannel15(rgb(13, 0, 0), 0, +1), rgb(8, 0, 0));
    EXPECT_EQ(stepChannel15(rgb(13, 0, 0), 0, -10), rgb(8, 0, 0));
    // A 15-bit colour moves one level in the step's direction.
    EXPECT_EQ(stepChannel15(rgb(8, 16, 0), 1, +1), rgb(8, 24, 0));
    EXPECT_EQ(stepChannel15(rgb(8, 16, 0), 1, -10), rgb(8, 8, 0));
    // Nothing past the ends.
    EXPECT_EQ(stepChannel15(rgb(0, 0, 248), 2, +1), rgb(0, 0, 248));
    EXPECT_EQ(stepChannel15(rgb(0, 0, 0), 2, -1), rgb(0, 0, 0));
    // Ordinary steps stop at 0 and 255.
    EXPECT_EQ(stepChannel(rgb(250, 0, 0), 0, +10), rgb(255, 0, 0));
    EXPECT_EQ(stepChannel(rgb(5, 0, 0), 0, -10), rgb(0, 0, 0));
}

TEST(PaletteRemap, BlockMoveFillsVacatedSlotsInAscendingOrder) {
    // Block 10, 11, 12 moved to 12: 12 → 14, displaced 13, 14 fill 10, 11.
    const IndexMap m = blockMoveMap(PaletteWalk{10, 2, 1}, 12);
    EXPECT_EQ(m[10], 12);
    EXPECT_EQ(m[11], 13);
    EXPECT_EQ(m[12], 14);
    EXPECT_EQ(m[13], 10);
    EXPECT_EQ(m[14], 11);
    EXPECT_EQ(m[9], 9);
    EXPECT_EQ(m[15], 15);
    // Moving back is the inverse.
    EXPECT_EQ(blockMoveMap(PaletteWalk{12, 2, 1}, 10), inverseMap(m));

    // Across the end of the palette: 254, 255 moved by 3 to 1, 2.
    const IndexMap w = blockMoveMap(PaletteWalk{254, 1, 1}, 1);
    EXPECT_EQ(w[254], 1);
    EXPECT_EQ(w[255], 2);
    EXPECT_EQ(w[1], 254);
    EXPECT_EQ(w[2], 255);
    EXPECT_EQ(w[0], 0);
}

TEST(PaletteRemap, CompactionOfAnImageUsing0_5_9) {
    std::array<std::uint8_t, 256> used{};
    used[0] = used[5] = used[9] = 1;
    int u = 0;
    const IndexMap m = compactionMap(used, u);
    EXPECT_EQ(u, 3);
    EXPECT_EQ(m[0], 0);
    EXPECT_EQ(m[5], 1);
    EXPECT_EQ(m[9], 2);
    EXPECT_EQ(m[1], 3);
    EXPECT_EQ(m[4], 6);
    EXPECT_EQ(m[6], 7);
    EXPECT_EQ(m[10], 10);
    EXPECT_EQ(m[255], 255);
}

TEST(PaletteRemap, DuplicateMarks) {
    Palette p{};
    for (int i = 0; i < 256; ++i) p[i] = rgb(i, 1, 2);
    p[200] = p[3];
    p[17].reserved = 9;  // only red, green and blue count
    const auto marks = duplicateMarks(p);
    int marked = 0;
    for (auto m : marks) marked += m;
    EXPECT_EQ(marked, 2);
    EXPECT_EQ(marks[3], 1);
    EXPECT_EQ(marks[200], 1);
}

TEST(PaletteRemap, RangeStatusTexts) {
    EXPECT_EQ(rangeSelectionStatus(250, 10), "ｶﾗｰﾊﾟﾚｯﾄ番号 (250)～(4)  (11)個");
    EXPECT_EQ(rangeSelectionStatus(5, -5), "ｶﾗｰﾊﾟﾚｯﾄ番号 (5)～(0)  (6)個");
    EXPECT_EQ(rangeMoveStatus(10, 20, 3), "ｶﾗｰﾊﾟﾚｯﾄ番号 (10)～(13) → (20)～(23) (4)個 ");
    EXPECT_EQ(rangeMoveStatus(250, 254, 3), "ｶﾗｰﾊﾟﾚｯﾄ番号 (250)～(253) → (254)～(255),(0)～(1) (4)個 ");
    EXPECT_EQ(rangeText(1, -3), "(254)～(255),(0)～(1)");
    // A block dragged past either end of the grid: the start is taken modulo 256.
    EXPECT_EQ(rangeMoveStatus(250, 501, 10), "ｶﾗｰﾊﾟﾚｯﾄ番号 (250)～(255),(0)～(4) → (245)～(255) (11)個 ");
    EXPECT_EQ(rangeMoveStatus(5, -250, 3), "ｶﾗｰﾊﾟﾚｯﾄ番号 (5)～(8) → (6)～(9) (4)個 ");
    EXPECT_EQ(rangeText(-3, 5), "(253)～(255),(0)～(2)");
}

TEST(PaletteSelection, MaskAndBorderFollowTheWalk) {
    CPaletteSelected s;
    s.set(14, 3);  // 14, 15 on row 0; 16, 17 on row 1
    for (int i : {14, 15, 16, 17}) EXPECT_TRUE(s.contains(i)) << i;
    EXPECT_FALSE(s.contains(13));
    EXPECT_FALSE(s.contains(18));
    // Four cells, none adjacent vertically: each has top and bottom; the pairs share one side.
    EXPECT_EQ(s.border.size(), 12u);
    EXPECT_EQ(s.walk().at(3), 17);

    s.set(1, -3);
    EXPECT_TRUE(s.contains(254));
    EXPECT_TRUE(s.contains(0));
    EXPECT_EQ(s.normalisedWalk().start, 254);
    EXPECT_EQ(s.normalisedWalk().n, 3);

    s.set(0, 255);
    EXPECT_EQ(s.border.size(), 64u);  // the outline of the full grid
    s.clear();
    EXPECT_EQ(s.walk().n, 255);
    EXPECT_EQ(s.walk().start, 0);
}

TEST(BuiltinPalettes, GeneratedTables) {
    Palette p;
    ASSERT_TRUE(builtinPalette(kPaletteRgb332, p));
    EXPECT_EQ(p[255], rgb(255, 255, 255));
    EXPECT_EQ(p[31], rgb(0, 255, 255));
    EXPECT_EQ(p[32 + 4 + 1], rgb(36, 36, 85));
    ASSERT_TRUE(builtinPalette(kPaletteKelo256, p));
    EXPECT_EQ(p[9], rgb(166, 202, 240));
    EXPECT_EQ(p[247], rgb(160, 160, 164));
    ASSERT_TRUE(builtinPalette(kPalette16Colour, p));
    EXPECT_EQ(p[7], rgb(192, 192, 192));
    EXPECT_EQ(p[16], rgb(0, 0, 0));
    ASSERT_TRUE(builtinPalette(kPaletteGrayscale, p));
    EXPECT_EQ(p[77], rgb(77, 77, 77));
    EXPECT_FALSE(builtinPalette(7, p));
    EXPECT_EQ(builtinPaletteCaptions().size(), 7u);
}
