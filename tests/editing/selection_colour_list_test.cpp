// The colour-list file: its bytes, a round trip, files of another kind and
// missing or unwritable files.
#include "kelo/editing/selection/ColourListFile.h"
#include "kelo/base/Reporter.h"
#include "tests/document/FileTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace kelo {
namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ColourListFile, StoresTheMagicAndTheMarksAndReadsThemBack) {
    const std::string dir = kelo::testing::processTempDir() + "scm" + std::to_string(__LINE__);
    std::filesystem::create_directories(dir);
    ColourMarks marks{};
    marks[0] = marks[17] = marks[255] = 1;
    RecordingReporter rep;
    ASSERT_TRUE(saveColourList(dir + "/a.scm", marks, rep));
    const std::string bytes = readAll(dir + "/a.scm");
    ASSERT_EQ(bytes.size(), 266u);
    EXPECT_EQ(bytes.substr(0, 10), std::string("KELO SCM\0\0", 10));
    EXPECT_EQ(bytes[10 + 17], 1);
    ColourMarks back{};
    ASSERT_TRUE(loadColourList(dir + "/a.scm", back, rep));
    EXPECT_EQ(back, marks);
    EXPECT_TRUE(rep.messages.empty());
}

TEST(ColourListFile, AnotherKindOfFileChangesNothingAndErrorsAreReported) {
    const std::string dir = kelo::testing::processTempDir() + "scm" + std::to_string(__LINE__);
    std::filesystem::create_directories(dir);
    { std::ofstream(dir + "/other.scm", std::ios::binary) << std::string(300, 'x'); }
    { std::ofstream(dir + "/short.scm", std::ios::binary) << std::string("KELO SCM\0\0\1\1", 12); }
    ColourMarks marks{};
    marks[3] = 1;
    RecordingReporter rep;
    EXPECT_TRUE(loadColourList(dir + "/other.scm", marks, rep));
    EXPECT_TRUE(loadColourList(dir + "/short.scm", marks, rep));
    EXPECT_EQ(marks[3], 1);
    EXPECT_EQ(marks[0], 0);
    EXPECT_FALSE(loadColourList(dir + "/missing.scm", marks, rep));
    EXPECT_EQ(rep.lastMessage(), "ファイルを開けませんでした。");
    ASSERT_EQ(::mkfifo((dir + "/pipe.scm").c_str(), 0600), 0);  // would wait for a writer
    EXPECT_FALSE(loadColourList(dir + "/pipe.scm", marks, rep));
    EXPECT_EQ(rep.lastMessage(), "ファイルを開けませんでした。");
    EXPECT_FALSE(saveColourList(dir + "/no/such/folder/a.scm", marks, rep));
    EXPECT_EQ(rep.lastMessage(), "ファイルを作成出来ませんでした。");
}

} // namespace
} // namespace kelo
