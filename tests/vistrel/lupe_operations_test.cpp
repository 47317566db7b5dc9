// The numbered operations on the loupe's record: switches, set and adjust
// pairs, named positions, Apply and the dirty mask, and the closing rule.
#include <gtest/gtest.h>

#include "kelo/base/ProfileFile.h"
#include "vistrel/Lupe.h"
#include "vistrel/NamedPositions.h"
#include "vistrel/ReferenceWindow.h"
#include "FakeScreen.h"

namespace vistrel {
namespace {

class LupeOperations : public ::testing::Test {
protected:
    test::RecordingHost host;
    Lupe lupe{host};
    void SetUp() override {
        LupeSettings s;
        s.left = 400;
        s.top = 300;
        lupe.setSettings(s);
    }
    const LupeSettings& s() const { return lupe.settings(); }
    void clearDirty() {
        kelo::ProfileFile scratch;
        lupe.save(scratch, true);
    }
};

struct SwitchCase {
    int code;
    std::uint32_t flag;
    bool applies;
};

TEST_F(LupeOperations, SwitchesSetClearAndToggleTheirFlag) {
    const SwitchCase cases[] = {
        {kOpTopmost, kFlagTopmost, true},         {kOpAutoMove, kFlagAutoMove, true},
        {kOpMousePursuit, kFlagMousePursuit, false}, {kOpShowCursor, kFlagShowCursor, false},
        {kOpMouseTrans, kFlagMouseTrans, true},   {kOpTransDraw, kFlagTransDraw, false},
        {kOpLupeLine, kFlagLine, true},           {kOpRevX, kFlagRevX, false},
        {kOpRevY, kFlagRevY, false},              {kOpRevColor, kFlagRevColor, false},
        {kOpAutoHide, kFlagAutoHide, true},
    };
    for (const SwitchCase& c : cases) {
        for (const auto& [value, before, after] : {std::tuple{kSwitchOn, false, true}, std::tuple{kSwitchOn, true, true},
                                                   std::tuple{kSwitchOff, true, false}, std::tuple{kSwitchOff, false, false},
                                                   std::tuple{kSwitchToggle, false, true}, std::tuple{kSwitchToggle, true, false}}) {
            LupeSettings t = s();
            t.flags = before ? (t.flags | c.flag) : (t.flags & ~c.flag);
            lupe.setSettings(t);
            clearDirty();
            const int applies = host.applies;
            EXPECT_TRUE(lupe.execute(c.code, value));
            EXPECT_EQ(s().has(c.flag), after) << c.code << " value " << value;
            EXPECT_EQ(lupe.dirty() & kDirtyFlag, std::uint32_t(kDirtyFlag)) << c.code;
            EXPECT_EQ(host.applies - applies, c.applies ? 1 : 0) << c.code;
        }
    }
}

TEST_F(LupeOperations, ZoomXSetChangesOnlyZoomXAndZoomYAdjustOnlyZoomY) {
    lupe.execute(kOpZoomXSet, 300);
    EXPECT_EQ(s().zoomX, 300);
    EXPECT_EQ(s().zoomY, 200);
    lupe.execute(kOpZoomYAdjust, 25);
    EXPECT_EQ(s().zoomX, 300);
    EXPECT_EQ(s().zoomY, 225);
    EXPECT_EQ(lupe.dirty(), std::uint32_t(kDirtyZoomX | kDirtyZoomY));
    // The codes of ZOOMX run the other way round: 33 adjusts, 34 sets.
    lupe.execute(33, -100);
    EXPECT_EQ(s().zoomX, 200);
    lupe.execute(34, 120);
    EXPECT_EQ(s().zoomX, 120);
}

struct NumberCase {
    const char* what;
    int code;
    std::int32_t value;
    std::int32_t LupeSettings::*field;
    std::int32_t expected;
    std::uint32_t dirty;
    bool applies;
};

TEST_F(LupeOperations, SetAndAdjustPairsStopAtTheBounds) {
    const NumberCase cases[] = {
        {"left set", kOpLupeLeftSet, 10, &LupeSettings::left, 10, kDirtyLeft, true},
        {"left adjust", kOpLupeLeftAdjust, -30, &LupeSettings::left, 370, kDirtyLeft, true},
        {"top adjust", kOpLupeTopAdjust, 5, &LupeSettings::top, 305, kDirtyTop, true},
        {"width set low", kOpLupeWidthSet, 30, &LupeSettings::width, 50, kDirtyWidth, true},
        {"width adjust below zero stops at 50", kOpLupeWidthAdjust, -1000, &LupeSettings::width, 50, kDirtyWidth, true},
        {"height adjust above the monitor", kOpLupeHeightAdjust, 5000, &LupeSettings::height, 768, kDirtyHeight, true},
        {"line width", kOpLineWidthAdjust, 4, &LupeSettings::lineWidth, 5, kDirtyLineWidth, true},
        {"zoom adjust far down", kOpZoomAdjust, -1000, &LupeSettings::zoomY, 50, kDirtyZoomX | kDirtyZoomY, true},
        {"offset x set", kOpOffsetXSet, 150, &LupeSettings::offsetX, 150, kDirtyOffset, false},
        {"offset y adjust past the height", kOpOffsetYAdjust, -900, &LupeSettings::offsetY, -200, kDirtyOffset, false},
        {"transparency", kOpTransparencyAdjust, 300, &LupeSettings::transparency, 254, kDirtyTransparency, true},
        {"timer", kOpTimerSet, 5, &LupeSettings::redrawTime, 10, kDirtyRedrawTime, true},
        {"timer adjust", kOpTimerAdjust, 25, &LupeSettings::redrawTime, 75, kDirtyRedrawTime, true},
        {"auto-hide time", kOpAutoHideTimeAdjust, -2000, &LupeSettings::autoHideTime, 1000, kDirtyAutoHideTime, false},
        {"shape", kOpShape, 1, &LupeSettings::shape, 1, kDirtyShape, true},
        {"extreme values saturate", kOpLupeLeftAdjust, 2147483647, &LupeSettings::left, 1024, kDirtyLeft, true},
    };
    for (const NumberCase& c : cases) {
        SetUp();
        clearDirty();
        const int applies = host.applies;
        EXPECT_TRUE(lupe.execute(c.code, c.value)) << c.what;
        EXPECT_EQ(s().*c.field, c.expected) << c.what;
        EXPECT_EQ(lupe.dirty(), c.dirty) << c.what;
        EXPECT_EQ(host.applies - applies, c.applies ? 1 : 0) << c.what;
    }
}

TEST_F(LupeOperations, SizeAndZoomChangeBothAxes) {
    lupe.execute(kOpLupeSizeSet, 320);
    EXPECT_EQ(s().width, 320);
    EXPECT_EQ(s().height, 320);
    lupe.execute(kOpLupeSizeAdjust, -20);
    EXPECT_EQ(s().width, 300);
    EXPECT_EQ(s().height, 300);
    lupe.execute(kOpZoomSet, 300);
    EXPECT_EQ(s().zoomX, 300);
    EXPECT_EQ(s().zoomY, 300);
    lupe.execute(kOpOffsetXSet, 40);
    lupe.execute(kOpOffsetYSet, -40);
    lupe.execute(kOpOffsetReset, 0);
    EXPECT_EQ(s().offsetX, 0);
    EXPECT_EQ(s().offsetY, 0);
    lupe.execute(kOpLineColorSet, std::int32_t(0xFFFFFFFF));
    EXPECT_EQ(s().lineColor, kInvertLineColor);
}

TEST_F(LupeOperations, VisibleToggleShowsAnAutoHiddenLoupe) {
    lupe.execute(kOpAutoHide, kSwitchOn);
    lupe.shared().hidden.store(true);  // the repaint thread hid it
    lupe.execute(kOpVisible, kSwitchToggle);
    EXPECT_TRUE(s().has(kFlagVisible));
    EXPECT_FALSE(lupe.hidden());
    EXPECT_TRUE(host.lastShown);
    lupe.execute(kOpVisible, kSwitchToggle);
    EXPECT_FALSE(s().has(kFlagVisible));
    EXPECT_FALSE(host.lastShown);
    lupe.execute(kOpVisible, kSwitchToggle);
    EXPECT_TRUE(host.lastShown);
}

TEST_F(LupeOperations, AutoHideSwitchesShowTheLoupeAgain) {
    lupe.shared().hidden.store(true);
    lupe.execute(kOpAutoHide, kSwitchOff);
    EXPECT_FALSE(lupe.hidden());
    EXPECT_TRUE(host.lastShown);
    EXPECT_FALSE(s().has(kFlagAutoHide));
}

TEST_F(LupeOperations, OperationsWithoutValuesReachTheHost) {
    lupe.execute(kOpTop, 0);
    EXPECT_EQ(host.raises, 1);
    for (int code = kOpShowSetting; code <= kOpShowInfo; ++code) lupe.execute(code, 0);
    EXPECT_EQ(host.dialogs, (std::vector<LupeDialog>{LupeDialog::Settings, LupeDialog::PositionSize, LupeDialog::Keys,
                                                     LupeDialog::Shortcut, LupeDialog::Information}));
    lupe.execute(kOpQuit, 0);
    EXPECT_EQ(host.closes, 1);
}

TEST_F(LupeOperations, WhileClosingOnlyQuitRuns) {
    lupe.beginClosing();
    const LupeSettings before = s();
    for (int code = 2; code <= kOpLast; ++code) EXPECT_FALSE(lupe.execute(code, 300)) << code;
    EXPECT_EQ(s(), before);
    EXPECT_TRUE(host.dialogs.empty());
    EXPECT_TRUE(lupe.execute(kOpQuit, 0));
    EXPECT_EQ(host.closes, 1);
}

TEST_F(LupeOperations, UnknownCodesDoNothing) {
    const LupeSettings before = s();
    for (int code : {0, 52, 99, -1, 0x0101}) EXPECT_FALSE(lupe.execute(code, 5)) << code;
    EXPECT_EQ(s(), before);
    EXPECT_EQ(host.applies, 0);
    EXPECT_EQ(lupe.dirty(), 0u);
}

TEST_F(LupeOperations, EveryChangeIsPublishedToTheRepaintThread) {
    lupe.execute(kOpRevColor, kSwitchOn);
    lupe.execute(kOpOffsetXAdjust, 7);
    EXPECT_EQ(lupe.shared().settings(), s());
}

struct PositionCase {
    const char* name;
    Point expected;
};

TEST_F(LupeOperations, NamedPositionsPlaceTheLoupe) {
    // A 200 × 200 loupe at (400, 300); the reference window (100, 50) … (500, 350);
    // the monitor (0, 0) … (1024, 768).
    host.reference = Rect{100, 50, 500, 350};
    const PositionCase cases[] = {
        {"W_LO", {-100, 300}}, {"W_LI", {100, 300}},   {"W_CT", {200, 300}},      {"W_RI", {300, 300}},
        {"W_RO", {500, 300}},  {"W_TO", {400, -150}},  {"W_TI", {400, 50}},       {"W_MD", {400, 100}},
        {"W_BI", {400, 150}},  {"W_BO", {400, 350}},   {"M_LI", {0, 300}},        {"M_CT", {412, 300}},
        {"M_RI", {824, 300}},  {"M_TI", {400, 0}},     {"M_MD", {400, 284}},      {"M_BI", {400, 568}},
        {"W_LO-W_TO", {-100, -150}}, {"W_RO-W_BO", {500, 350}}, {"W_CT-W_MD", {200, 100}},
        {"M_LI-M_TI", {0, 0}}, {"M_RI-M_BI", {824, 568}}, {"m_ct-m_md", {412, 284}},
    };
    for (const PositionCase& c : cases) {
        SetUp();
        const auto value = positionValue(c.name);
        ASSERT_TRUE(value) << c.name;
        lupe.execute(kOpLupePos, *value);
        EXPECT_EQ((Point{s().left, s().top}), c.expected) << c.name;
        EXPECT_EQ(host.lastApplied.left, c.expected.x) << c.name;
    }
    EXPECT_EQ(lupe.dirty() & (kDirtyLeft | kDirtyTop), std::uint32_t(kDirtyLeft | kDirtyTop));
}

TEST_F(LupeOperations, WindowPositionsWithoutAReferenceWindowUseTheMonitor) {
    host.reference.reset();
    lupe.execute(kOpLupePos, *positionValue("W_RI-W_BI"));
    EXPECT_EQ((Point{s().left, s().top}), (Point{824, 568}));
}

TEST_F(LupeOperations, PositionsOffTheDesktopAreHeldWithinTheBounds) {
    host.reference = Rect{-900, -900, -800, -800};
    lupe.execute(kOpLupePos, *positionValue("W_LO-W_TO"));
    EXPECT_EQ((Point{s().left, s().top}), (Point{-1024, -768}));
}

TEST(NamedPositions, TheTableHoldsEveryName) {
    const auto& table = namedPositions();
    EXPECT_EQ(table.size(), 16u + 25u + 9u);
    EXPECT_EQ(*positionValue("W_LO"), std::int32_t(0x0009FFFF));
    EXPECT_EQ(*positionValue("W_TO"), std::int32_t(0xFFFF0009));
    EXPECT_EQ(*positionValue("M_LI"), std::int32_t(0x0000FFFF));
    EXPECT_EQ(*positionValue("W_RO-W_BO"), std::int32_t(0x000B000B));
    EXPECT_EQ(*positionValue("M_CT-M_BI"), std::int32_t(0x00040002));
    EXPECT_FALSE(positionValue("W_LO-M_TI"));
    EXPECT_FALSE(positionValue("nowhere"));
    EXPECT_EQ(positionByValue(0x0009FFFF)->caption, "ｳｲﾝﾄﾞｳの左外");
    EXPECT_EQ(positionByValue(0x0000FFFF)->caption, "モニターの左");
    for (const NamedPosition& p : table) EXPECT_EQ(positionByValue(p.value), &p) << p.name;
}

TEST(ReferenceWindow, TheLoupeInvisibleWindowsAndDocksArePassedOver) {
    WindowStack stack;
    const Rect panel{0, 0, 1024, 30}, editor{10, 40, 600, 500}, hidden{50, 50, 300, 300}, back{0, 0, 800, 600};
    stack.topFirst = {{7, {400, 300, 600, 500}, true, false},  // the loupe
                      {8, panel, true, true},
                      {9, hidden, false, false},
                      {10, editor, true, false},
                      {11, back, true, false}};
    stack.active = 7;
    EXPECT_EQ(referenceWindowRect(stack, 7), editor);
    stack.active = 11;
    EXPECT_EQ(referenceWindowRect(stack, 7), back);
    stack.active.reset();  // no window manager: from the top
    EXPECT_EQ(referenceWindowRect(stack, 7), editor);
    stack.active = 8;  // a panel is active: the window below it
    EXPECT_EQ(referenceWindowRect(stack, 7), editor);
    stack.topFirst.resize(3);
    stack.active = 7;
    EXPECT_FALSE(referenceWindowRect(stack, 7));
}

} // namespace
} // namespace vistrel
