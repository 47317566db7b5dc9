// The loupe's record in "Vistrel.ini": reading (defaults, hexadecimal,
// out-of-bounds values), the bounds of every field, and the save rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "kelo/base/ProfileFile.h"
#include "vistrel/Lupe.h"
#include "vistrel/LupeSettings.h"
#include "FakeScreen.h"

namespace vistrel {
namespace {

const MonitorLayout kOneMonitor{{Rect{0, 0, 1024, 768}}, Rect{0, 0, 1024, 740}};
// A primary monitor and a taller one to its left, higher up.
const MonitorLayout kTwoMonitors{{Rect{0, 0, 1920, 1080}, Rect{-1280, -200, 0, 1224}}, Rect{0, 0, 1920, 1040}};

kelo::ProfileFile ini(std::string_view text) { return kelo::ProfileFile::parse(text); }

TEST(LupeSettingsRead, MissingKeysGiveTheDefaultsAndACentredLoupe) {
    const LupeSettings s = readLupeSettings(ini(""), kOneMonitor);
    EXPECT_EQ(s.width, 200);
    EXPECT_EQ(s.height, 200);
    EXPECT_EQ(s.left, (1024 - 200) / 2);
    EXPECT_EQ(s.top, (740 - 200) / 2);
    EXPECT_EQ(s.zoomX, 200);
    EXPECT_EQ(s.zoomY, 200);
    EXPECT_EQ(s.flags, 5u);
    EXPECT_EQ(s.shape, 0);
    EXPECT_EQ(s.lineWidth, 1);
    EXPECT_EQ(s.lineColor, 0u);
    EXPECT_EQ(s.transparency, 0);
    EXPECT_EQ(s.redrawTime, 50);
    EXPECT_EQ(s.autoHideTime, 3000);
}

TEST(LupeSettingsRead, TheDefaultPositionCentresTheLoupeAtTheSizeRead) {
    const LupeSettings s = readLupeSettings(ini("[Lupe]\nWidth=400\nHeight=100\n"), kOneMonitor);
    EXPECT_EQ(s.left, (1024 - 400) / 2);
    EXPECT_EQ(s.top, (740 - 100) / 2);
}

TEST(LupeSettingsRead, ValuesMayBeHexadecimal) {
    const LupeSettings s =
        readLupeSettings(ini("[Lupe]\nFlag=0x0A05\nLineColor=0xFFFFFFFF\nWidth=0x12C\nZoom-X=0X190\n"), kOneMonitor);
    EXPECT_EQ(s.flags, 0x0A05u);
    EXPECT_EQ(s.lineColor, kInvertLineColor);
    EXPECT_EQ(s.width, 300);
    EXPECT_EQ(s.zoomX, 400);
}

TEST(LupeSettingsRead, AWidthOf30IsRaisedTo50AndMarkedForSaving) {
    std::uint32_t changed = 0;
    const LupeSettings s = readLupeSettings(ini("[Lupe]\nWidth=30\nHeight=60\n"), kOneMonitor, &changed);
    EXPECT_EQ(s.width, 50);
    EXPECT_EQ(s.height, 60);
    EXPECT_EQ(changed, std::uint32_t(kDirtyWidth));
}

TEST(LupeSettingsRead, ValuesThatWouldBreakTheRepaintAreClamped) {
    // A zoom of 0 would divide by zero, a negative size has no picture.
    std::uint32_t changed = 0;
    const LupeSettings s = readLupeSettings(
        ini("[Lupe]\nZoom-X=0\nZoom-Y=-7\nWidth=-5\nRedrawTime=0\nLineWidth=99\nShapeType=7\nTransparency=255\n"),
        kOneMonitor, &changed);
    EXPECT_EQ(s.zoomX, 50);
    EXPECT_EQ(s.zoomY, 50);
    EXPECT_EQ(s.width, 50);
    EXPECT_EQ(s.redrawTime, 10);
    EXPECT_EQ(s.lineWidth, 10);
    EXPECT_EQ(s.shape, 1);
    EXPECT_EQ(s.transparency, 254);
    EXPECT_EQ(changed, std::uint32_t(kDirtyZoomX | kDirtyZoomY | kDirtyWidth | kDirtyRedrawTime | kDirtyLineWidth |
                                     kDirtyShape | kDirtyTransparency));
}

TEST(LupeSettingsRead, AnEmptyValueKeepsTheDefaultAndGarbageReadsAsZero) {
    const LupeSettings s = readLupeSettings(ini("[Lupe]\nZoom-X=\nOffset-X=abc\nOffset-Y=12px\n"), kOneMonitor);
    EXPECT_EQ(s.zoomX, 200);
    EXPECT_EQ(s.offsetX, 0);
    EXPECT_EQ(s.offsetY, 12);
}

struct NumberCase {
    const char* text;
    std::optional<std::int32_t> value;
};

TEST(LupeSettingsRead, StoredNumbers) {
    const NumberCase cases[] = {
        {"42", 42},         {"  -17", -17},       {"+8", 8},       {"0x1F", 31},     {"0XfF", 255},
        {"-0x10", -16},     {"0x", 0},            {"0xg", 0},      {"010", 10},      {"12abc", 12},
        {"", std::nullopt}, {"x1", std::nullopt}, {"4294967295", -1}, {"0xFFFFFFFF", -1},
    };
    for (const NumberCase& c : cases) EXPECT_EQ(parseStoredNumber(c.text), c.value) << c.text;
}

struct BoundCase {
    const char* what;
    std::uint32_t mask;
    LupeSettings in;
    LupeSettings out;
};

LupeSettings with(void (*f)(LupeSettings&)) {
    LupeSettings s;
    s.left = 100;
    s.top = 100;
    f(s);
    return s;
}

TEST(LupeSettingsBounds, EveryFieldStopsAtItsBounds) {
    const BoundCase cases[] = {
        {"width below", kDirtyWidth, with([](LupeSettings& s) { s.width = 49; }),
         with([](LupeSettings& s) { s.width = 50; })},
        {"width above the monitor", kDirtyWidth, with([](LupeSettings& s) { s.width = 3000; }),
         with([](LupeSettings& s) { s.width = 1920; })},
        {"height above the monitor", kDirtyHeight, with([](LupeSettings& s) { s.height = 3000; }),
         with([](LupeSettings& s) { s.height = 1080; })},
        {"offsets by the size", kDirtyOffset, with([](LupeSettings& s) { s.offsetX = 500, s.offsetY = -500; }),
         with([](LupeSettings& s) { s.offsetX = 200, s.offsetY = -200; })},
        {"zoom", kDirtyZoomX | kDirtyZoomY, with([](LupeSettings& s) { s.zoomX = 49, s.zoomY = 501; }),
         with([](LupeSettings& s) { s.zoomX = 50, s.zoomY = 500; })},
        {"line width", kDirtyLineWidth, with([](LupeSettings& s) { s.lineWidth = 0; }),
         with([](LupeSettings& s) { s.lineWidth = 1; })},
        {"transparency", kDirtyTransparency, with([](LupeSettings& s) { s.transparency = -1; }),
         with([](LupeSettings& s) { s.transparency = 0; })},
        {"repaint interval", kDirtyRedrawTime, with([](LupeSettings& s) { s.redrawTime = 1001; }),
         with([](LupeSettings& s) { s.redrawTime = 1000; })},
        {"auto-hide time", kDirtyAutoHideTime, with([](LupeSettings& s) { s.autoHideTime = 499; }),
         with([](LupeSettings& s) { s.autoHideTime = 500; })},
        {"auto-hide time above", kDirtyAutoHideTime, with([](LupeSettings& s) { s.autoHideTime = 20000; }),
         with([](LupeSettings& s) { s.autoHideTime = 10000; })},
        {"a field outside the mask stays", kDirtyZoomX, with([](LupeSettings& s) { s.width = 10; }),
         with([](LupeSettings& s) { s.width = 10; })},
        // Union of the monitors and the origin: (-1280, -200) … (1920, 1224);
        // far off to the left or up, the left monitor (1280 × 1424) is the nearest.
        {"left far left", kDirtyLeft, with([](LupeSettings& s) { s.left = -5000; }),
         with([](LupeSettings& s) { s.left = -1280 - 1280; })},
        {"left far right", kDirtyLeft, with([](LupeSettings& s) { s.left = 5000; }),
         with([](LupeSettings& s) { s.left = 1920; })},
        {"top far up", kDirtyTop, with([](LupeSettings& s) { s.top = -5000; }),
         with([](LupeSettings& s) { s.top = -200 - 1424; })},
        {"top far up on the primary", kDirtyTop, with([](LupeSettings& s) { s.left = 1500, s.top = -5000; }),
         with([](LupeSettings& s) { s.left = 1500, s.top = -200 - 1080; })},
        {"top far down", kDirtyTop, with([](LupeSettings& s) { s.top = 5000; }),
         with([](LupeSettings& s) { s.top = 1224; })},
    };
    for (const BoundCase& c : cases) {
        LupeSettings s = c.in;
        clampLupeSettings(s, c.mask, kTwoMonitors);
        EXPECT_EQ(s, c.out) << c.what;
    }
}

TEST(LupeSettingsBounds, TheSizeBoundIsTheMonitorNearestTheLoupe) {
    LupeSettings s;
    s.left = -1000;  // on the left monitor, 1280 × 1424
    s.top = 0;
    s.width = 1500;
    s.height = 1500;
    clampLupeSettings(s, kDirtyWidth | kDirtyHeight, kTwoMonitors);
    EXPECT_EQ(s.width, 1280);
    EXPECT_EQ(s.height, 1424);
}

// The saved file, key by key, from a fixture that may or may not exist yet.
class LupeSettingsSave : public ::testing::Test {
protected:
    kelo::ProfileFile file = ini("[Lupe]\r\nWidth=300\r\nZoom-X=150\r\n[Menu]\r\nSystem=Mine.mnu\r\n");
    LupeSettings s = [] {
        LupeSettings t;
        t.left = -20;
        t.top = 30;
        t.width = 300;
        t.zoomX = 150;
        t.flags = 0x0A05;
        t.lineColor = 0x00FF8000;
        return t;
    }();
};

TEST_F(LupeSettingsSave, AMissingFileGetsEveryKey) {
    kelo::ProfileFile empty;
    writeLupeSettings(empty, s, 0, false);
    EXPECT_EQ(empty.text(),
              "[Lupe]\r\nLeft=-20\r\nTop=30\r\nWidth=300\r\nHeight=200\r\nOffset-X=0\r\nOffset-Y=0\r\n"
              "Zoom-X=150\r\nZoom-Y=200\r\nFlag=0xA05\r\nShapeType=0\r\nLineWidth=1\r\nLineColor=0xFF8000\r\n"
              "Transparency=0\r\nRedrawTime=50\r\nAutoHideTime=3000\r\n");
}

TEST_F(LupeSettingsSave, AnExistingFileGetsTheDirtyKeysAndThePosition) {
    s.zoomY = 250;
    writeLupeSettings(file, s, kDirtyZoomY | kDirtyFlag, true);
    EXPECT_EQ(file.text(),
              "[Lupe]\r\nWidth=300\r\nZoom-X=150\r\nLeft=-20\r\nTop=30\r\nZoom-Y=250\r\nFlag=0xA05\r\n"
              "[Menu]\r\nSystem=Mine.mnu\r\n");
}

TEST_F(LupeSettingsSave, AFollowingLoupeWritesItsPositionOnlyWhenDirty) {
    s.flags |= kFlagAutoMove;
    writeLupeSettings(file, s, kDirtyLineColor, true);
    EXPECT_FALSE(file.rawValue("Lupe", "Left"));
    EXPECT_FALSE(file.rawValue("Lupe", "Top"));
    EXPECT_EQ(file.rawValue("Lupe", "LineColor"), "0xFF8000");
    writeLupeSettings(file, s, kDirtyLeft, true);
    EXPECT_EQ(file.rawValue("Lupe", "Left"), "-20");
    EXPECT_FALSE(file.rawValue("Lupe", "Top"));
}

TEST_F(LupeSettingsSave, TheInvertingColourAndTheFlagsRoundTrip) {
    s.lineColor = kInvertLineColor;
    s.flags = 0xFFF;
    kelo::ProfileFile out;
    writeLupeSettings(out, s, 0, false);
    EXPECT_EQ(out.rawValue("Lupe", "LineColor"), "0xFFFFFFFF");
    EXPECT_EQ(readLupeSettings(out, kOneMonitor), [&] {
        LupeSettings t = s;
        clampLupeSettings(t, kDirtyAll, kOneMonitor);
        return t;
    }());
}

// The record as the program keeps it: loading, changing, saving to disk.
TEST(LupeSettingsFile, SaveWritesTheDirtyKeysAndClearsTheMask) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("vistrel_save_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "Vistrel.ini").string();
    {
        std::ofstream(path) << "[Lupe]\r\nZoom-X=300\r\nFlag=0x5\r\n";
    }
    test::RecordingHost host;
    Lupe lupe(host);
    kelo::ProfileFile in;
    ASSERT_TRUE(in.load(path));
    lupe.load(in);
    EXPECT_EQ(lupe.dirty(), 0u);
    lupe.execute(kOpZoomYSet, 120);
    lupe.execute(kOpRevX, kSwitchOn);
    EXPECT_EQ(lupe.dirty(), std::uint32_t(kDirtyZoomY | kDirtyFlag));
    lupe.save(in, true);
    EXPECT_EQ(lupe.dirty(), 0u);
    ASSERT_TRUE(in.save(path));
    kelo::ProfileFile back;
    ASSERT_TRUE(back.load(path));
    EXPECT_EQ(back.rawValue("Lupe", "Zoom-X"), "300");
    EXPECT_EQ(back.rawValue("Lupe", "Zoom-Y"), "120");
    EXPECT_EQ(back.rawValue("Lupe", "Flag"), "0x105");
    EXPECT_TRUE(back.rawValue("Lupe", "Left"));
    EXPECT_FALSE(back.rawValue("Lupe", "Width"));
    fs::remove_all(dir);
}

} // namespace
} // namespace vistrel
