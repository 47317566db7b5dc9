// The function table, option texts in both directions and command lines.
#include <gtest/gtest.h>

#include <set>

#include "FakeScreen.h"
#include "vistrel/FunctionTable.h"
#include "vistrel/Lupe.h"
#include "vistrel/NamedPositions.h"

namespace vistrel {
namespace {

TEST(FunctionTable, RowsAreInOperationOrderAndEndWithNoFunction) {
    const auto& table = functionTable();
    ASSERT_EQ(table.size(), 52u);
    std::set<int> operations;
    for (std::size_t i = 0; i + 1 < table.size(); ++i) {
        const FunctionInfo& f = table[i];
        EXPECT_NE(*f.keyword, '\0');
        EXPECT_TRUE(operations.insert(f.operation()).second) << f.keyword;
        EXPECT_GE(f.operation(), 1);
        EXPECT_LE(f.operation(), kOpLast);
        EXPECT_NE(*f.caption, '\0') << f.keyword;
        EXPECT_NE(*f.description, '\0') << f.keyword;
        if (f.kind() == kOptionAdjust) {
            // An adjust row follows its set row and repeats its keyword.
            ASSERT_GT(i, 0u);
            EXPECT_STREQ(table[i - 1].keyword, f.keyword);
            EXPECT_EQ(table[i - 1].kind(), kOptionSet);
        }
    }
    EXPECT_EQ(operations.size(), 51u);
    const FunctionInfo& last = table.back();
    EXPECT_STREQ(last.keyword, "");
    EXPECT_EQ(last.code, 0);
    EXPECT_STREQ(last.caption, "機能無し");
    EXPECT_STREQ(last.description, "何もしません。");
}

TEST(FunctionTable, CodesHoldTheKindAndTheOperation) {
    struct Case {
        const char* keyword;
        const char* option;
        int code;
    } cases[] = {
        {"QUIT", "", 0x001},      {"VISIBLE", "ON", 0x107},     {"TOP", "", 0x009},
        {"SHAPE", "RECT", 0x20F}, {"LUPEPOS", "W_LO", 0x511},   {"LUPELEFT", "=1", 0x312},
        {"LUPELEFT", "+1", 0x413}, {"ZOOM", "=200", 0x31F},     {"ZOOM", "-10", 0x420},
        {"ZOOMX", "=300", 0x322}, {"ZOOMX", "+25", 0x421},      {"ZOOMY", "=300", 0x323},
        {"ZOOMY", "+25", 0x424},  {"OFFSET_RESET", "", 0x02C},  {"AUTOHIDE", "TOGGLE", 0x131},
        {"AUTOHIDETIME", "+1", 0x433}, {"LUPELINECOLOR", "=0", 0x31E},
    };
    for (const Case& c : cases) EXPECT_EQ(parseFunction(c.keyword, c.option).code, c.code) << c.keyword << c.option;
    EXPECT_STREQ(functionByCode(0x001).caption, "終了");
    EXPECT_STREQ(functionByCode(0x31F).caption, "表示倍率設定");
    EXPECT_STREQ(functionByCode(0x420).caption, "表示倍率調整");
    EXPECT_STREQ(functionByOperation(kOpZoomXAdjust).keyword, "ZOOMX");
    EXPECT_EQ(functionByCode(0x999).code, 0);
}

struct ParseCase {
    const char* keyword;
    const char* option;
    FunctionCall expected;
};

TEST(FunctionTable, OptionTextsAreParsed) {
    const ParseCase cases[] = {
        {"visible", "on", {0x107, kSwitchOn}},
        {"VISIBLE", "True", {0x107, kSwitchOn}},
        {"VISIBLE", "OFF", {0x107, kSwitchOff}},
        {"VISIBLE", "false", {0x107, kSwitchOff}},
        {"VISIBLE", "TOGGLE", {0x107, kSwitchToggle}},
        {"VISIBLE", "maybe", {0x107, kSwitchToggle}},
        {"VISIBLE", "", {0x107, kSwitchToggle}},
        {"SHAPE", "circle", {0x20F, 1}},
        {"SHAPE", "Elliptic", {0x20F, 1}},
        {"SHAPE", "box", {0x20F, 0}},
        {"SHAPE", "triangle", {0x20F, 0}},
        {"ZOOM", "=300", {0x31F, 300}},
        {"ZOOM", "300", {0x31F, 300}},
        {"ZOOM", "=-5", {0x31F, -5}},
        {"ZOOM", "-5", {0x420, -5}},
        {"ZOOM", "+25", {0x420, 25}},
        {"ZOOM", "=0x1F", {0x31F, 31}},
        {"ZOOM", "010", {0x31F, 8}},
        {"ZOOM", "=08", {0x31F, 0}},
        {"ZOOM", "+0x10", {0x420, 16}},
        {"ZOOM", "abc", {0x31F, 0}},
        {"LUPELINECOLOR", "=0xFFFFFFFF", {0x31E, -1}},
        {"LUPELINECOLOR", "+5", {0x31E, 5}},  // no adjust row: the set row
        {"LUPEPOS", "w_ro-w_bo", {0x511, 0x000B000B}},
        {"LUPEPOS", "nowhere", {0x511, 0}},
        {"OFFSET_RESET", "anything", {0x02C, 0}},
        {"NOSUCH", "=1", {0, 0}},
        {"", "", {0, 0}},
    };
    for (const ParseCase& c : cases)
        EXPECT_EQ(parseFunction(c.keyword, c.option), c.expected) << c.keyword << " " << c.option;
}

TEST(FunctionTable, OptionTextsAreWritten) {
    struct Case {
        FunctionCall call;
        const char* text;
        const char* caption;
    } cases[] = {
        {{0x107, kSwitchOn}, "ON", "有効"},
        {{0x107, kSwitchOff}, "OFF", "無効"},
        {{0x107, kSwitchToggle}, "TOGGLE", "反転"},
        {{0x20F, 0}, "RECT", "四角形"},
        {{0x20F, 1}, "ELLIPTIC", "円形"},
        {{0x31F, 300}, "=300", "=300"},
        {{0x31F, -5}, "=-5", "=-5"},
        {{0x31E, 0x00FF8000}, "=0x00FF8000", "=0x00FF8000"},
        {{0x420, 25}, "+25", "+25"},
        {{0x420, -25}, "-25", "-25"},
        {{0x420, 0}, "+0", "+0"},
        {{0x511, 0x0009FFFF}, "W_LO", "ｳｲﾝﾄﾞｳの左外"},
        {{0x001, 0}, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(optionText(c.call), c.text) << c.call.code;
        EXPECT_EQ(optionCaption(c.call), c.caption) << c.call.code;
    }
}

TEST(FunctionTable, EveryRowRoundTripsThroughItsText) {
    for (const FunctionInfo& f : functionTable()) {
        for (std::int32_t value : {0, 1, 2, 25, -25, 300}) {
            FunctionCall call{f.code, value};
            if (f.kind() == kOptionNone) call.value = 0;
            if (f.kind() == kOptionSwitch) call.value = value & 1 ? kSwitchOff : (value == 2 ? kSwitchToggle : kSwitchOn);
            if (f.kind() == kOptionShape) call.value = value & 1;
            if (f.kind() == kOptionPosition) call.value = namedPositions()[std::size_t(value & 15)].value;
            EXPECT_EQ(parseFunction(f.keyword, optionText(call)), call) << f.keyword << " " << value;
        }
    }
}

TEST(CommandLine, TokensRunInOrder) {
    const auto calls = parseCommandLine({"/ZOOM:=300", "/AUTOHIDE:OFF"});
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (FunctionCall{0x31F, 300}));
    EXPECT_EQ(calls[1], (FunctionCall{0x131, kSwitchOff}));
    EXPECT_EQ(parseCommandLine({"/QUIT"}), (std::vector<FunctionCall>{{0x001, 0}}));
    EXPECT_EQ(parseCommandLine({"/LUPEPOS:M_CT-M_MD", "stray", "/TOP"}).size(), 2u);
    EXPECT_TRUE(parseCommandLine({"file.txt", "/QUIT"}).empty());
    EXPECT_TRUE(parseCommandLine({}).empty());
    EXPECT_EQ(commandToken({0x31F, 300}), "/ZOOM:=300");
    EXPECT_EQ(commandToken({0x009, 0}), "/TOP");
    EXPECT_EQ(commandToken({0x421, 25}), "/ZOOMX:+25");
}

// What the running loupe makes of the calls of a command line.
TEST(CommandLine, CallsChangeTheLoupe) {
    test::RecordingHost host;
    Lupe lupe(host);
    auto run = [&](std::vector<std::string> args) {
        for (const FunctionCall& c : parseCommandLine(args)) lupe.execute(c.code & 0xFF, c.value);
    };
    run({"/AUTOHIDE:ON"});
    run({"/ZOOM:=300", "/AUTOHIDE:OFF"});
    EXPECT_EQ(lupe.settings().zoomX, 300);
    EXPECT_EQ(lupe.settings().zoomY, 300);
    EXPECT_FALSE(lupe.settings().has(kFlagAutoHide));
    run({"/ZOOMX:+25"});
    EXPECT_EQ(lupe.settings().zoomX, 325);
    run({"/ZOOMX:25"});
    EXPECT_EQ(lupe.settings().zoomX, 50);
    EXPECT_EQ(lupe.settings().zoomY, 300);
    run({"/SHAPE:circle"});
    EXPECT_EQ(lupe.settings().shape, 1);
    run({"/SHAPE:triangle"});
    EXPECT_EQ(lupe.settings().shape, 0);
}

} // namespace
} // namespace vistrel
