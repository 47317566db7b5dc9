#include "kelo/base/FileText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace kelo;

namespace {

class FileTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("file_text_test_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(FileTextTest, ReadsEveryByteAfterWhatTheTextHeld) {
    // Longer than one read buffer, with NUL bytes and a CR LF pair.
    std::string bytes(20000, 'x');
    bytes[0] = '\0';
    bytes[8191] = '\r';
    bytes[8192] = '\n';
    bytes.back() = '\0';
    const std::string path = (dir / "a.ini").string();
    std::ofstream(path, std::ios::binary) << bytes;
    std::string text = "kept";
    ASSERT_EQ(readFileText(path, text), FileRead::Complete);
    EXPECT_EQ(text, "kept" + bytes);
}

TEST_F(FileTextTest, MissingFileAndDirectoryAreToldApart) {
    std::string text;
    EXPECT_EQ(readFileText((dir / "none.ini").string(), text), FileRead::NotOpened);
    EXPECT_TRUE(text.empty());
    // A directory or a device is there but holds no text: nothing is read
    // (from /dev/zero a read would never end).
    EXPECT_EQ(readFileText(dir.string(), text), FileRead::ReadError);
    EXPECT_EQ(readFileText("/dev/zero", text), FileRead::ReadError);
    EXPECT_TRUE(text.empty());
}

} // namespace
