// Files opened for reading: regular files only, never a wait or an endless read.
#include "kelo/base/InputFile.h"

#include "document/FileTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace kelo::testing;

TEST(InputFile, OnlyRegularFilesOpen) {
    TempDir dir;
    writeFile(dir.file("a.gif"), Bytes(1234, 7));
    kelo::InputFile file(dir.file("a.gif"));
    ASSERT_TRUE(file.isOpen());
    EXPECT_FALSE(file.notRegular());
    EXPECT_EQ(file.size(), 1234u);
    std::uint8_t first = 0;
    EXPECT_EQ(std::fread(&first, 1, 1, file.stream()), 1u);
    EXPECT_EQ(first, 7);

    // A pipe without a writer would make a plain open wait for ever.
    ASSERT_EQ(::mkfifo(dir.file("pipe.kel").c_str(), 0600), 0);
    for (const std::string path : {dir.path(), std::string("/dev/zero"), std::string("/dev/null"), dir.file("pipe.kel")}) {
        kelo::InputFile other(path);
        EXPECT_FALSE(other.isOpen()) << path;
        EXPECT_TRUE(other.notRegular()) << path;
        EXPECT_EQ(other.stream(), nullptr) << path;
    }
    kelo::InputFile missing(dir.file("none.kel"));
    EXPECT_FALSE(missing.isOpen());
    EXPECT_FALSE(missing.notRegular());
}

} // namespace
