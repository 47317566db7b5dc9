#include "kelo/shell/AutoBackup.h"
#include "kelo/shell/BackgroundWork.h"

#include "kelo/base/Allocation.h"
#include "kelo/base/Options.h"
#include "kelo/base/Reporter.h"
#include "document/FileTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

using namespace kelo;

namespace {

std::tm at(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return t;
}

std::string readText(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(AutoBackup, FileNamesFromTheTitleTheFolderAndTheTime) {
    Options options;
    const std::tm t = at(2024, 3, 7, 9, 5);
    struct Case {
        const char* dir;
        bool unique;
        const char* title;
        bool untitled;
        const char* expected;
    };
    const Case cases[] = {
        {"", false, "a.b.kel", false, "/opt/kelo/a_bak.kel"},
        {"/backups", false, "sprite.kel", false, "/backups/sprite_bak.kel"},
        {"/backups/", false, "sprite.gif", false, "/backups/sprite_bak.kel"},
        {"/b", true, "a.b.kel", false, "/b/a_bak20240307_0905.kel"},
        {"/b", false, "無題2", true, "/b/無題2_bak.kel"},
        {"/b", false, "clip.1", true, "/b/clip.1_bak.kel"},  // an untitled image keeps its whole title
        {"/b", false, "noext", false, "/b/noext_bak.kel"},
    };
    for (const Case& c : cases) {
        options.BackupDir = c.dir;
        options.m_bBackupUniqueName = c.unique;
        EXPECT_EQ(backupFileName(options, "/opt/kelo", c.title, c.untitled, t), c.expected) << c.title;
    }
}

TEST(AutoBackup, TheIntervalIsAtLeastOneMinute) {
    Options options;
    EXPECT_EQ(backupInterval(options), std::chrono::minutes(10));
    options.backup_interval = 0;  // would back up without pause
    EXPECT_EQ(backupInterval(options), std::chrono::minutes(1));
    options.backup_interval = -3;
    EXPECT_EQ(backupInterval(options), std::chrono::minutes(1));
}

// The work sees the memory as it was when it started, whatever the program
// does meanwhile, and what it reports comes back in order.
TEST(BackgroundWork, RunsOnAFrozenCopyAndHandsBackWhatItReports) {
    const std::string path = kelo::testing::processTempDir() + "frozen.txt";
    std::string data = "before";
    BackgroundWork work;
    ASSERT_TRUE(work.start([&](Reporter& r) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ofstream(path) << data;
        r.status("自動バックアップ - " + path);
        r.message("note", "cap", MessageIcon::Warning);
        return true;
    }));
    EXPECT_TRUE(work.running());
    EXPECT_FALSE(work.start([](Reporter&) { return true; }));  // one at a time
    data = "after";
    RecordingReporter reporter;
    EXPECT_FALSE(work.finish(reporter, false).has_value());  // still running
    EXPECT_EQ(work.finish(reporter, true), std::optional<bool>(true));
    EXPECT_FALSE(work.running());
    EXPECT_EQ(readText(path), "before");
    ASSERT_EQ(reporter.statuses.size(), 1u);
    EXPECT_EQ(reporter.statuses[0], "自動バックアップ - " + path);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].caption, "cap");
    EXPECT_EQ(reporter.messages[0].icon, MessageIcon::Warning);
    EXPECT_FALSE(work.finish(reporter, true).has_value());  // nothing more to collect
}

TEST(BackgroundWork, FailuresComeBackAsFailures) {
    RecordingReporter reporter;
    BackgroundWork work;
    // A failed write reports its message and fails.
    ASSERT_TRUE(work.start([](Reporter& r) {
        r.message("ファイルを作成出来ませんでした。", "/x", MessageIcon::Error);
        return false;
    }));
    EXPECT_EQ(work.finish(reporter, true), std::optional<bool>(false));
    EXPECT_EQ(reporter.lastMessage(), "ファイルを作成出来ませんでした。");
    // Running out of memory in the work shows the allocation message.
    setAllocationLimit(1000);
    ASSERT_TRUE(work.start([](Reporter&) {
        Plane plane;
        return allocate(plane, 5000, "CKeloCompList::Comp");
    }));
    setAllocationLimit(0);
    EXPECT_EQ(work.finish(reporter, true), std::optional<bool>(false));
    EXPECT_NE(reporter.lastMessage().find("CKeloCompList::Comp"), std::string::npos);
    EXPECT_FALSE(outOfMemoryFlag());  // set in the child only
    // Work that ends the process before it is done is reported as cut short.
    ASSERT_TRUE(work.start([](Reporter&) -> bool { std::raise(SIGKILL); return true; }));
    EXPECT_EQ(work.finish(reporter, true), std::optional<bool>(false));
    EXPECT_EQ(reporter.lastMessage(), "バックアップの書き出しが途中で終わりました。");
    // An exception is a failure too.
    ASSERT_TRUE(work.start([](Reporter&) -> bool { throw std::runtime_error("x"); }));
    EXPECT_EQ(work.finish(reporter, true), std::optional<bool>(false));
}
