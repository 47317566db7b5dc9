// The effect and transform dialogs' values in the settings store: defaults
// of a fresh store, ranges on reading, floats kept exactly by their bit
// pattern, the rotation angle and the continuous rotation's dependent value.
#include "kelo/base/UserStore.h"
#include "kelo/editing/effects/EffectSettings.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kelo;

TEST(EffectSettings, DefaultsOfAFreshStore) {
    MemoryUserStore s;
    EXPECT_EQ(loadMosaic(s).width, 2);
    EXPECT_TRUE(loadMosaic(s).same);
    EXPECT_EQ(loadSlide(s).slide, 1);
    EXPECT_TRUE(loadSlide(s).loop);
    EXPECT_EQ(loadShadow(s).s.alpha, 100);
    EXPECT_EQ(loadShadow(s).s.sx, 2);
    EXPECT_EQ(loadOutline(s).s.width, 1);
    const ButtonSettings b = loadButton(s).s;
    EXPECT_EQ((std::array<int, 5>{b.width, b.up, b.down, b.left, b.right}), (std::array<int, 5>{4, 60, -60, 40, -40}));
    EXPECT_EQ(loadRotateCont(s).type, 3);
    EXPECT_EQ(loadChannels(s).ops[1].operand, 0.0f);
}

TEST(EffectSettings, ValuesAreHeldToTheirRangesAndFloatsComeBackExactly) {
    MemoryUserStore s;
    s.writeInt("Dialog\\Bright", "v_bright", 250);
    s.writeInt("Dialog\\Outline", "v_alpha", 0);
    s.writeInt("Dialog\\Rotate", "m_angle", 9);
    s.writeInt("Dialog\\Rotate", "v_value", floatBits(std::nanf("")));
    EXPECT_EQ(loadBright(s).percent, 100);
    EXPECT_EQ(loadOutline(s).s.alpha, 1);
    EXPECT_EQ(loadRotate(s).choice, 7);
    EXPECT_EQ(loadRotate(s).custom, 0.0f);  // not a number: the default

    ChannelDialogSettings c;
    c.ops[0] = {ChannelOperator::Divide, 0.1f};
    c.ops[2] = {ChannelOperator::Multiply, -254.99f};
    saveChannels(s, c);
    const ChannelDialogSettings back = loadChannels(s);
    EXPECT_EQ(back.ops[0].operand, 0.1f);
    EXPECT_EQ(back.ops[0].op, ChannelOperator::Divide);
    EXPECT_EQ(back.ops[2].operand, -254.99f);
    EXPECT_EQ(s.readInt("Dialog\\RGBCalc", "v_edit_r", 0), floatBits(0.1f));

    RotateDialogSettings r{7, 33.3f, 1};
    saveRotate(s, r);
    EXPECT_EQ(loadRotate(s).angle(), -33.3f);
    EXPECT_EQ((RotateDialogSettings{4, 0.0f, 0}).angle(), 90.0f);
    EXPECT_EQ((RotateDialogSettings{3, 0.0f, 1}).angle(), -315.0f);
}

TEST(EffectSettings, ContinuousRotationKeepsItsDependentValue) {
    struct Case {
        int type, count;
        float start, step, end;
        float wantStep, wantEnd;
    };
    const Case cases[] = {
        {0, 4, 0, 0, 0, 90, 270},       // one turn to the left
        {1, 4, 0, 0, 0, -90, -270},     // one turn to the right
        {2, 4, 10, 90, 0, 90, 280},     // start + step × 3
        {3, 5, 0, 0, 100, 25, 100},     // (end − start) / (count − 1)
        {3, 1, 20, 7, 100, 0, 100},     // one picture: no step
        {0, 3, 30, 0, 0, 130, 290},
    };
    for (const Case& c : cases) {
        RotateContDialogSettings v{c.start, c.step, c.end, c.count, c.type};
        v.update();
        EXPECT_FLOAT_EQ(v.step, c.wantStep) << c.type << " " << c.count;
        EXPECT_FLOAT_EQ(v.end, c.wantEnd) << c.type << " " << c.count;
    }
    EXPECT_EQ(maxRotateCount(1000, 30), 4);
    EXPECT_EQ(maxRotateCount(4000, 4000), 1);
}
