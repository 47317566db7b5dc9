// Shortcut launchers, the version check and the tray icon's clicks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "vistrel/DesktopShortcut.h"
#include "vistrel/TrayClicks.h"
#include "vistrel/VersionCheck.h"

namespace vistrel {
namespace {

namespace fs = std::filesystem;

TEST(DesktopShortcut, ExecArgumentsAreQuotedAsLaunchersReadThem) {
    EXPECT_EQ(execArgument("/usr/bin/vistrel"), "/usr/bin/vistrel");
    EXPECT_EQ(execArgument("/ZOOM:=300"), "/ZOOM:=300");
    EXPECT_EQ(execArgument("/home/me/My Tools/vistrel"), "\"/home/me/My Tools/vistrel\"");
    EXPECT_EQ(execArgument("100%"), "100%%");
    EXPECT_EQ(execArgument("a\"b"), "\"a\\\\\"b\"");
    EXPECT_EQ(execArgument("a\\b"), "\"a\\\\\\\\b\"");
    EXPECT_EQ(execArgument("$HOME"), "\"\\\\$HOME\"");
    EXPECT_EQ(execArgument(""), "\"\"");
}

TEST(DesktopShortcut, TheLauncherRunsTheProgramWithTheFunction) {
    const std::string text = desktopEntryText("/opt/pixel tools/vistrel", {0x31F, 300});
    EXPECT_NE(text.find("[Desktop Entry]\n"), std::string::npos);
    EXPECT_NE(text.find("Type=Application\n"), std::string::npos);
    EXPECT_NE(text.find("Exec=\"/opt/pixel tools/vistrel\" /ZOOM:=300\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Name=Vistrel - 表示倍率設定 =300\n"), std::string::npos) << text;
    const std::string plain = desktopEntryText("/usr/bin/vistrel", {0x009, 0});
    EXPECT_NE(plain.find("Exec=/usr/bin/vistrel /TOP\n"), std::string::npos) << plain;
}

TEST(DesktopShortcut, TheFileIsWrittenExecutable) {
    const fs::path dir = fs::temp_directory_path() / ("vistrel_shortcut_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "zoom.desktop";
    ASSERT_TRUE(writeDesktopShortcut(file.string(), "/usr/bin/vistrel", {0x107, 2}));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IXUSR);
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("Exec=/usr/bin/vistrel /VISIBLE:TOGGLE\n"), std::string::npos);
    EXPECT_FALSE(writeDesktopShortcut((dir / "missing" / "x.desktop").string(), "/usr/bin/vistrel", {0x009, 0}));
    fs::remove_all(dir);
}

TEST(VersionCheck, TheLocalLibraryHasNoInformation) {
    EXPECT_EQ(buildNumber("1.0.0.1"), 1);
    EXPECT_EQ(buildNumber("2.13.478"), 478);
    EXPECT_EQ(buildNumber("7"), 0);
    EXPECT_EQ(checkForNewVersion(), kVersionNoInformation);
    EXPECT_TRUE(versionAllowsStart(0));
    EXPECT_TRUE(versionAllowsStart(1));
    EXPECT_EQ(versionCheckMessage(kVersionNoInformation),
              "情報が取得できませんでした。\r\nインターネットに接続されていないか、許可がありません。");
    EXPECT_EQ(versionCheckMessage(kVersionCurrent), "最新のバージョンです。");
    EXPECT_EQ(versionCheckMessage(2), "");
}

TEST(TrayClicks, AMenuWaitsForADoubleClick) {
    using A = TrayClicks::Action;
    TrayClicks clicks;
    // One click: the wait, then the menu.
    clicks.pressed();
    EXPECT_EQ(clicks.released(true), A::Wait);
    EXPECT_EQ(clicks.waitEnded(), A::Show);
    // A double click: the default item at once, no menu after the wait.
    clicks.pressed();
    EXPECT_EQ(clicks.released(true), A::Wait);
    clicks.pressed();
    EXPECT_EQ(clicks.doubleClicked(), A::RunDefault);
    EXPECT_EQ(clicks.waitEnded(), A::None);
    // The next press clears the mark.
    clicks.pressed();
    EXPECT_EQ(clicks.waitEnded(), A::Show);
    // A file that binds a function runs it on release.
    EXPECT_EQ(clicks.released(false), A::Show);
}

} // namespace
} // namespace vistrel
