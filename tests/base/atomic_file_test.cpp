#include "kelo/base/AtomicFile.h"

#include "base/FileFaults.h"
#include "document/FileTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

using namespace kelo::testing;

std::string readAll(const std::string& p) {
    const Bytes b = readFile(p);
    return std::string(b.begin(), b.end());
}

class AtomicFileTest : public ::testing::Test {
protected:
    std::vector<std::string> names() const { return namesIn(dir.path()); }
    TempDir dir;
};

TEST_F(AtomicFileTest, ReplacesTheTargetKeepingItsModeAndWritesThroughALink) {
    const std::string target = dir.file("a.kel");
    ASSERT_TRUE(kelo::writeFileAtomically(target, "first"));
    EXPECT_EQ(readAll(target), "first");
    ::chmod(target.c_str(), 0640);
    ASSERT_TRUE(kelo::writeFileAtomically(target, "second, longer"));
    EXPECT_EQ(readAll(target), "second, longer");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    fs::create_symlink("a.kel", dir.file("link.kel"));
    ASSERT_TRUE(kelo::writeFileAtomically(dir.file("link.kel"), "through"));
    EXPECT_TRUE(fs::is_symlink(dir.file("link.kel")));
    EXPECT_EQ(readAll(target), "through");
    EXPECT_EQ(names(), (std::vector<std::string>{"a.kel", "link.kel"}));
}

TEST_F(AtomicFileTest, NothingCommittedLeavesTheOldFileAndNoTemporaryFile) {
    const std::string target = dir.file("b.gif");
    ASSERT_TRUE(kelo::writeFileAtomically(target, "old"));
    {
        kelo::AtomicFile file(target);
        ASSERT_TRUE(file.open());
        EXPECT_TRUE(file.write("new data"));
        EXPECT_TRUE(fs::exists(file.temporaryPath()));
    }  // destroyed without commit
    EXPECT_EQ(readAll(target), "old");
    EXPECT_EQ(names(), (std::vector<std::string>{"b.gif"}));
}

TEST_F(AtomicFileTest, WritingBackLongFilesBetweenPiecesChangesNeitherTheFileNorAnAbandonedSave) {
    // Pieces of 3 MB, written back to the disk every few megabytes on the way.
    std::string expected;
    for (int piece = 0; piece < 8; ++piece) expected += std::string(std::size_t(3) << 20, char('a' + piece));
    const std::string target = dir.file("long.kel");
    for (bool commit : {true, false}) {
        kelo::AtomicFile file(target);
        ASSERT_TRUE(file.open());
        for (int piece = 0; piece < 8; ++piece) {
            ASSERT_TRUE(file.write(expected.data() + (std::size_t(piece) * 3 << 20), std::size_t(3) << 20));
            file.startWriteback();
        }
        if (commit) {
            ASSERT_TRUE(file.commit());
        } else {
            file.discard();
        }
        EXPECT_EQ(readAll(target), expected);  // the abandoned second save left the first
        EXPECT_EQ(names(), (std::vector<std::string>{"long.kel"}));
    }
}

// Folders that cannot take the file (the tests run as root, so a folder
// without write permission would not stop them): a missing folder, a file in
// place of the folder, and a folder in place of the target.
TEST_F(AtomicFileTest, TargetsThatCannotBeWrittenAreRefusedBeforeWriting) {
    ASSERT_TRUE(kelo::writeFileAtomically(dir.file("plain"), "x"));
    fs::create_directory(dir.file("folder.kel"));
    for (const std::string& path : {dir.file("no such folder/c.bmp"), dir.file("plain/c.bmp"), dir.file("folder.kel")}) {
        kelo::AtomicFile file(path);
        EXPECT_FALSE(file.open()) << path;
        EXPECT_FALSE(file.write("x")) << path;
        EXPECT_FALSE(file.commit()) << path;
        EXPECT_FALSE(kelo::writeFileAtomically(path, "data")) << path;
    }
    EXPECT_TRUE(fs::is_directory(dir.file("folder.kel")));
    EXPECT_EQ(readAll(dir.file("plain")), "x");
    EXPECT_EQ(names(), (std::vector<std::string>{"folder.kel", "plain"}));
}

// A file-size limit makes the write fail halfway (SIGXFSZ ignored, as the
// programs do): the old file is untouched and nothing else is left, whether
// the limit falls in the stream's first buffer or beyond it, and whether the
// file comes at once or in small pieces through the stream (as the writers
// of formats send it).
TEST_F(AtomicFileTest, AWriteBeyondTheFileSizeLimitKeepsTheOldFile) {
    const std::string target = dir.file("c.kel");
    const std::string old(3000, 'o');
    ASSERT_TRUE(kelo::writeFileAtomically(target, old));
    const std::size_t buffer = kelo::AtomicFile::kBufferBytes;
    const std::size_t limits[] = {4096, buffer, buffer + 1, 2 * buffer + 100};
    for (const std::size_t limit : limits) {
        for (const bool pieces : {false, true}) {
            SCOPED_TRACE(std::to_string(limit) + (pieces ? " in pieces" : " at once"));
            const std::string data(3 * buffer, 'n');
            const auto written = withFileSizeLimit(limit, [&] {
                if (!pieces) return kelo::writeFileAtomically(target, data);
                kelo::AtomicFile file(target);
                if (!file.open()) return false;
                for (std::size_t at = 0; at < data.size(); at += 1000)
                    std::fwrite(data.data() + at, 1, std::min<std::size_t>(1000, data.size() - at), file.stream());
                return file.commit();
            });
            ASSERT_TRUE(written.has_value()) << "the child did not survive the limit";
            EXPECT_FALSE(*written) << "the write was reported as done";
            EXPECT_EQ(readAll(target), old);
            EXPECT_EQ(names(), (std::vector<std::string>{"c.kel"}));
        }
    }
}

// A group replaces its files only together: until its commit the targets are
// as they were, a group given up removes every temporary file.
TEST_F(AtomicFileTest, AGroupReplacesAllItsFilesOrNone) {
    const std::string a = dir.file("a.png"), b = dir.file("a_001.png");
    ASSERT_TRUE(kelo::writeFileAtomically(a, "old a"));
    {
        kelo::AtomicFileGroup group;
        EXPECT_EQ(kelo::AtomicFileGroup::current(), &group);
        ASSERT_TRUE(kelo::writeFileAtomically(a, "new a"));
        ASSERT_TRUE(kelo::writeFileAtomically(b, "new b"));
        EXPECT_EQ(readAll(a), "old a");
        EXPECT_FALSE(fs::exists(b));
        EXPECT_EQ(names().size(), 3u);  // a.png and two temporary files
    }
    EXPECT_EQ(kelo::AtomicFileGroup::current(), nullptr);
    EXPECT_EQ(readAll(a), "old a");
    EXPECT_EQ(names(), (std::vector<std::string>{"a.png"}));

    kelo::AtomicFileGroup group;
    ASSERT_TRUE(kelo::writeFileAtomically(a, "new a"));
    ASSERT_TRUE(kelo::writeFileAtomically(b, "new b"));
    ASSERT_TRUE(group.commit());
    EXPECT_EQ(readAll(a), "new a");
    EXPECT_EQ(readAll(b), "new b");
    EXPECT_EQ(names(), (std::vector<std::string>{"a.png", "a_001.png"}));
}

// The second file of a group fails under the size limit: neither target changes.
TEST_F(AtomicFileTest, AGroupWhoseSecondFileFailsChangesNothing) {
    const std::string a = dir.file("out.kel"), b = dir.file("out_001.kel");
    ASSERT_TRUE(kelo::writeFileAtomically(a, "old a"));
    ASSERT_TRUE(kelo::writeFileAtomically(b, "old b"));
    const auto done = withFileSizeLimit(4096, [&] {
        kelo::AtomicFileGroup group;
        return kelo::writeFileAtomically(a, "small") && kelo::writeFileAtomically(b, std::string(50000, 'b')) &&
               group.commit();
    });
    ASSERT_TRUE(done.has_value());
    EXPECT_FALSE(*done);
    EXPECT_EQ(readAll(a), "old a");
    EXPECT_EQ(readAll(b), "old b");
    EXPECT_EQ(names(), (std::vector<std::string>{"out.kel", "out_001.kel"}));
}

} // namespace
