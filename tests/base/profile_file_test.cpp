// The profile (ini) file reader and writer and the store kept in one.
#include "kelo/base/IniStore.h"
#include "kelo/base/ProfileFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace kelo;

const char* kSample =
    "; comment before any section\r\n"
    "[Option]\r\n"
    "pen_width=5\r\n"
    "  Spaced Key  =  padded value  \r\n"
    "quoted=\"C:\\My Dir\"\r\n"
    "single='x'\r\n"
    "lonequote=\"abc\r\n"
    "neg=-12\r\n"
    "plus=+7\r\n"
    "lead=42px\r\n"
    "garbage=abc\r\n"
    "empty=\r\n"
    "big=4294967295\r\n"
    "eq=a=b\r\n"
    "noequals\r\n"
    "pen_width=99\r\n"
    "\r\n"
    "[Dialog\\NewFile]\r\n"
    "v_width=320\r\n"
    "\r\n"
    "[ option ]\r\n"
    "later=1\r\n";

TEST(ProfileFile, ReadsLikeThePlatformProfileFunctions) {
    ProfileFile f = ProfileFile::parse(kSample);
    struct Case {
        const char* section;
        const char* key;
        const char* text;     // readString with fallback "?"
        std::int32_t number;  // readInt with fallback -99
    };
    const Case cases[] = {
        {"Option", "pen_width", "5", 5},            // first occurrence wins
        {"OPTION", "PEN_WIDTH", "5", 5},            // names match without case
        {"Option", "Spaced Key", "padded value", 0},
        {"Option", "quoted", "C:\\My Dir", 0},    // enclosing quotes dropped
        {"Option", "single", "x", 0},
        {"Option", "lonequote", "\"abc", 0},      // unmatched quote kept
        {"Option", "neg", "-12", -12},
        {"Option", "plus", "+7", 7},
        {"Option", "lead", "42px", 42},             // leading number
        {"Option", "garbage", "abc", 0},            // no number: 0, not the default
        {"Option", "empty", "", -99},
        {"Option", "big", "4294967295", -1},        // wraps like the platform
        {"Option", "eq", "a=b", 0},               // split at the first "="
        {"Option", "noequals", "?", -99},           // not an entry
        {"Option", "later", "?", -99},              // a second "[ option ]" is never looked at
        {"Dialog\\NewFile", "v_width", "320", 320},
        {"Dialog\\NewFile", "pen_width", "?", -99},
        {"Missing", "x", "?", -99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(f.readString(c.section, c.key, "?"), c.text);
        EXPECT_EQ(f.readInt(c.section, c.key, -99), c.number);
    }
    EXPECT_EQ(f.sections(), (std::vector<std::string>{"Option", "Dialog\\NewFile"}));
    EXPECT_EQ(f.text(), kSample);  // unchanged text comes back byte for byte
}

TEST(ProfileFile, WritingKeepsEverythingElseInPlace) {
    ProfileFile f = ProfileFile::parse(kSample);
    f.writeInt("option", "PEN_WIDTH", -3);         // replaced in place, spelling kept
    f.writeString("Dialog\\NewFile", "v_height", "240");  // appended after the last entry
    f.writeString("Dialog\\New", "k", "line1\nline2");    // new section at the end, value cut at the break
    EXPECT_EQ(f.readInt("Option", "pen_width", 0), -3);
    std::string expected = kSample;
    expected.replace(expected.find("pen_width=5"), 11, "pen_width=-3");
    expected.replace(expected.find("v_width=320\r\n") + 13, 0, "v_height=240\r\n");
    expected += "[Dialog\\New]\r\nk=line1\r\n";
    EXPECT_EQ(f.text(), expected);

    EXPECT_TRUE(f.removeKey("Option", "pen_width"));  // both occurrences
    EXPECT_EQ(f.readInt("Option", "pen_width", 0), 0);
    EXPECT_TRUE(f.removeSection("dialog\\new"));
    EXPECT_EQ(f.readString("Dialog\\New", "k", "gone"), "gone");
}

TEST(ProfileFile, FilesMadeOnWindowsReadAsThere) {
    struct Case {
        const char* what;
        std::string text;
        const char* section;
        const char* key;
        const char* expected;  // readString with fallback "?"
    };
    const Case cases[] = {
        {"no line end after the last line", "[Option]\r\npen_width=3", "Option", "pen_width", "3"},
        {"byte-order mark before the first section", "\xEF\xBB\xBF[Option]\r\npen_width=3\r\n", "Option",
         "pen_width", "3"},
        {"tabs and blanks around names and value", "[\tOption ]\r\n\t pen_width \t=\t 3 \t\r\n", "Option",
         "pen_width", "3"},
        {"blanks inside a value stay", "[Option]\r\nBackupDir = C:\\My  Backups \r\n", "Option", "BackupDir",
         "C:\\My  Backups"},
        {"a comment is no entry", "[Option]\r\n;pen_width=9\r\n", "Option", "pen_width", "?"},
        {"a comment after a value belongs to it", "[Option]\r\npen_width=3 ; three\r\n", "Option", "pen_width",
         "3 ; three"},
        {"first duplicate key wins", "[Option]\npen_width=3\npen_width=4\n", "Option", "pen_width", "3"},
        {"only the first section of a name counts", "[Option]\na=1\n[Other]\n[OPTION]\nb=2\n", "option", "b",
         "?"},
        {"lines before any section are no entries", "pen_width=3\r\n[Option]\r\n", "Option", "pen_width", "?"},
        {"an unclosed header is no section", "[Option\r\nx=1\r\n", "Option", "x", "?"},
        {"lookup names are trimmed too", "[Option]\r\nx=1\r\n", " Option ", " x ", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileFile f = ProfileFile::parse(c.text);
        EXPECT_EQ(f.readString(c.section, c.key, "?"), c.expected);
        EXPECT_EQ(f.text().substr(0, 3) == "\xEF\xBB\xBF", c.text.substr(0, 3) == "\xEF\xBB\xBF");
    }
}

TEST(ProfileFile, WritesGoToTheFirstSectionOfTheName) {
    ProfileFile f = ProfileFile::parse("[A]\nx=1\n[B]\n[a]\ny=2\n");
    f.writeInt("a", "y", 3);  // not in the first [A]: appended there, the later one untouched
    f.writeInt(" A ", "x", 4);
    EXPECT_EQ(f.text(), "[A]\nx=4\ny=3\n[B]\n[a]\ny=2\n");
    EXPECT_EQ(f.readInt("A", "y", 0), 3);
}

TEST(ProfileFile, NewFilesUseWindowsLineEndsAndUnixFilesKeepTheirs) {
    ProfileFile fresh;
    fresh.writeInt("A", "x", 1);
    fresh.writeInt("A", "y", 2);
    EXPECT_EQ(fresh.text(), "[A]\r\nx=1\r\ny=2\r\n");
    ProfileFile unix = ProfileFile::parse("[A]\nx=1\n\n[B]\nz=3\n");
    unix.writeInt("A", "y", 2);
    EXPECT_EQ(unix.text(), "[A]\nx=1\ny=2\n\n[B]\nz=3\n");
}

class ProfileDir : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("kelo_profile_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string slurp(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::filesystem::path dir;
};

TEST_F(ProfileDir, SaveReplacesTheFileWholeAndKeepsItsMode) {
    auto path = dir / "kelo.ini";
    { std::ofstream(path) << "[Old]\nx=1\n"; }
    ::chmod(path.c_str(), 0640);
    ProfileFile f;
    ASSERT_TRUE(f.load(path.string()));
    f.writeInt("Old", "y", 2);
    ASSERT_TRUE(f.save(path.string()));
    EXPECT_EQ(slurp(path), "[Old]\nx=1\ny=2\n");
    struct stat st {};
    ::stat(path.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
    // A folder that cannot be written: the save fails and the old file stays.
    EXPECT_FALSE(f.save((dir / "missing" / "kelo.ini").string()));
    EXPECT_FALSE(f.load((dir / "nothing.ini").string()));
    EXPECT_TRUE(f.empty());
}

TEST_F(ProfileDir, StoreWritesThroughAndSeesOtherWriters) {
    auto path = (dir / "kelo.ini").string();
    IniStore a(path), b(path);
    a.writeInt("Option", "pen_width", 4);
    EXPECT_EQ(b.readInt("Option", "pen_width", 0), 4);
    b.writeString("Option", "BackupDir", "/tmp/b");
    a.writeInt("Option", "eux", 8);  // a reads b's change before writing
    IniStore c(path);
    EXPECT_EQ(c.readString("Option", "BackupDir", ""), "/tmp/b");
    EXPECT_EQ(c.readInt("Option", "eux", 0), 8);
    {
        IniStore::WriteBatch batch(&a);
        a.writeInt("Option", "euy", 9);
        EXPECT_EQ(IniStore(path).readInt("Option", "euy", 0), 0);  // not on disk yet
    }
    EXPECT_EQ(IniStore(path).readInt("Option", "euy", 0), 9);
}

} // namespace
