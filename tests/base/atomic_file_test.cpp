#include "kelo/base/AtomicFile.h"

#include "document/FileTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(kelo::testing::processTempDir()) / "atomic_file_test";
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Every name in the folder: a failed write must leave no temporary file.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path dir;
};

TEST_F(AtomicFileTest, ReplacesTheTargetKeepingItsModeAndWritesThroughALink) {
    const fs::path target = dir / "a.kel";
    ASSERT_TRUE(kelo::writeFileAtomically(target, "first"));
    EXPECT_EQ(readAll(target), "first");
    ::chmod(target.c_str(), 0640);
    ASSERT_TRUE(kelo::writeFileAtomically(target, "second, longer"));
    EXPECT_EQ(readAll(target), "second, longer");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    fs::create_symlink("a.kel", dir / "link.kel");
    ASSERT_TRUE(kelo::writeFileAtomically(dir / "link.kel", "through"));
    EXPECT_TRUE(fs::is_symlink(dir / "link.kel"));
    EXPECT_EQ(readAll(target), "through");
    EXPECT_EQ(names(), (std::vector<std::string>{"a.kel", "link.kel"}));
}

TEST_F(AtomicFileTest, NothingCommittedLeavesTheOldFileAndNoTemporaryFile) {
    const fs::path target = dir / "b.gif";
    ASSERT_TRUE(kelo::writeFileAtomically(target, "old"));
    {
        kelo::AtomicFile file(target);
        ASSERT_TRUE(file.open());
        EXPECT_TRUE(file.write("new data"));
        EXPECT_TRUE(fs::exists(file.temporaryPath()));
    }  // destroyed without commit
    EXPECT_EQ(readAll(target), "old");
    EXPECT_EQ(names(), (std::vector<std::string>{"b.gif"}));

    kelo::AtomicFile missingFolder((dir / "no such folder" / "c.bmp").string());
    EXPECT_FALSE(missingFolder.open());
    EXPECT_FALSE(missingFolder.commit());
}

// A file-size limit makes the write fail halfway (SIGXFSZ ignored, as the
// programs do): the old file is untouched and nothing else is left.
TEST_F(AtomicFileTest, AWriteBeyondTheFileSizeLimitKeepsTheOldFile) {
    const fs::path target = dir / "c.kel";
    const std::string old(3000, 'o');
    ASSERT_TRUE(kelo::writeFileAtomically(target, old));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const bool ok = kelo::writeFileAtomically(target, std::string(100000, 'n'));
        ::_exit(ok ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write was reported as done";
    EXPECT_EQ(readAll(target), old);
    EXPECT_EQ(names(), (std::vector<std::string>{"c.kel"}));
}

} // namespace
