// Choosing the settings store and moving the settings between the profile
// file and the per-user store.
#include "kelo/shell/Application.h"
#include "kelo/base/IniStore.h"
#include "kelo/base/ProfileFile.h"
#include "kelo/base/Reporter.h"
#include "kelo/shell/SettingsLocation.h"
#include "kelo/shell/StoreCopy.h"
#include "kelo/base/UserStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using namespace kelo;
using Type = StoredValue::Type;

TEST(StoreCopy, ProfileTextBecomesIntegersAndStrings) {
    std::string longValue(1200, 'v');
    std::string text =
        "[Option]\n"
        "pen_width=007\n"
        "neg=-5\n"
        "empty=\n"
        "frac=1.5\n"
        "spaced= 5\n"
        "huge=99999999999\n"
        "eq=a=b\n"
        "no equals sign\n"
        "\n"
        "[Dialog\\NewFile]\r\n"
        "v_width=320\r\n"
        "long=" + longValue + "\n"
        "after=1\n";
    MemoryUserStore store;
    copyProfileTextToUserStore(text, store);
    struct Case {
        const char* section;
        const char* key;
        StoredValue expected;
    };
    const Case cases[] = {
        {"Option", "pen_width", StoredValue::ofInt(7)},
        {"Option", "neg", StoredValue::ofString("-5")},
        {"Option", "empty", StoredValue::ofString("")},
        {"Option", "frac", StoredValue::ofString("1.5")},
        {"Option", "spaced", StoredValue::ofString(" 5")},
        {"Option", "huge", StoredValue::ofInt(std::int32_t(99999999999LL & 0xFFFFFFFF))},  // wraps like the reader
        {"Option", "eq", StoredValue::ofString("a=b")},
        {"Dialog\\NewFile", "v_width", StoredValue::ofInt(320)},  // CRLF file
        // A line longer than the 1000-byte buffer: 999 bytes, then the rest as a line of its own.
        {"Dialog\\NewFile", "long", StoredValue::ofString(longValue.substr(0, 999 - 5))},
        {"Dialog\\NewFile", "after", StoredValue::ofInt(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.value(c.section, c.key), c.expected);
    }
    EXPECT_EQ(store.valueNames("Option").size(), 7u);  // "no equals sign" skipped
    EXPECT_EQ(store.valueNames("Dialog\\NewFile").size(), 3u);  // the tail of the long line has no "="
    EXPECT_EQ(store.subkeys(""), (std::vector<std::string>{"Dialog", "Option"}));
    // "-5" is text in the store but still reads as a number.
    EXPECT_EQ(store.readInt("Option", "neg", 0), -5);
}

TEST(StoreCopy, TailOfALongLineWithAnEqualsSignIsAnEntryOfItsOwn) {
    std::string line = "a=" + std::string(997, 'x') + "b=12\n";
    MemoryUserStore store;
    copyProfileTextToUserStore("[S]\n" + line, store);
    EXPECT_EQ(store.readString("S", "a", "").size(), 997u);
    EXPECT_EQ(store.value("S", "b"), StoredValue::ofInt(12));
}

TEST(StoreCopy, FileIsReadAsTextLikeOnWindows) {
    // CR LF counts as one line feed, so a line of 998 bytes plus CR LF is still one read.
    std::string value(998 - 2, '7');
    MemoryUserStore store;
    copyProfileTextToUserStore("\xEF\xBB\xBF[S]\r\nk=" + value + "\r\nlast=5\r", store);
    EXPECT_EQ(store.subkeys(""), (std::vector<std::string>{"S"}));  // the byte-order mark is no part of "[S]"
    ASSERT_TRUE(store.value("S", "k").has_value());
    EXPECT_EQ(store.value("S", "k")->type, Type::Integer);
    // A lone carriage return at the very end is not a line end.
    EXPECT_EQ(store.value("S", "last"), StoredValue::ofString("5\r"));
    EXPECT_EQ(store.valueNames("S").size(), 2u);
}

TEST(StoreCopy, StoreWalksDepthFirstSubkeysBeforeValues) {
    MemoryUserStore store;
    store.writeInt("Option", "pen_width", 3);
    store.writeString("Option", "BackupDir", "/b");
    store.writeInt("Dialog", "top", 1);
    store.writeInt("Dialog\\Palette", "rgb_show_hex", 1);
    store.writeInt("Dialog\\Layer", "view_width", -20);
    store.writeOther("Dialog\\CustomFilter", "data000");
    store.writeInt("Dialog\\CustomFilter", "m_filter_count", 1);
    store.writeInt("Dialog\\CustomFilter\\Deep", "x", 2);
    ProfileFile file;
    copyUserStoreToProfile(store, file);
    EXPECT_EQ(file.text(),
              "[Dialog\\CustomFilter\\Deep]\r\nx=2\r\n"
              "[Dialog\\CustomFilter]\r\nm_filter_count=1\r\n"
              "[Dialog\\Layer]\r\nview_width=-20\r\n"
              "[Dialog\\Palette]\r\nrgb_show_hex=1\r\n"
              "[Dialog]\r\ntop=1\r\n"
              "[Option]\r\npen_width=3\r\nBackupDir=/b\r\n");
}

class SwitchFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("kelo_switch_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        iniPath = SettingsLocation::iniPathBeside((dir / "kelo").string());
        auto store = std::make_unique<MemoryUserStore>();
        user = store.get();
        location = std::make_unique<SettingsLocation>(iniPath, std::move(store));
    }
    void TearDown() override {
        location.reset();
        std::filesystem::remove_all(dir);
    }
    void writeIni(const std::string& text) { std::ofstream(iniPath, std::ios::binary) << text; }
    bool iniExists() const { return std::filesystem::exists(iniPath); }

    std::filesystem::path dir;
    std::string iniPath;
    MemoryUserStore* user = nullptr;
    std::unique_ptr<SettingsLocation> location;
    RecordingReporter reporter;
};

TEST_F(SwitchFixture, ChoiceFollowsTheFileBesideTheProgram) {
    EXPECT_EQ(iniPath, (dir / "kelo.ini").string());
    EXPECT_EQ(location->choose(), StoreKind::UserStore);
    EXPECT_EQ(settings(), user);
    EXPECT_TRUE(location->exitWithDeletionEnabled());
    writeIni("");
    EXPECT_EQ(location->choose(), StoreKind::IniFile);
    EXPECT_EQ(settings(), &location->store());
    EXPECT_NE(settings(), user);
    EXPECT_FALSE(location->exitWithDeletionEnabled());
    EXPECT_EQ(settings()->readInt("Option", "show_lastfile", 10), 10);
}

TEST_F(SwitchFixture, FileToUserStoreCopiesAndDeletesTheFile) {
    writeIni("[Option]\npen_width=007\nBackupDir=/bk\n[Dialog\\NewFile]\nv_width=64\n");
    location->choose();
    bool busy = false, wasBusy = false;
    auto hook = [&](bool b) { busy = b; wasBusy = wasBusy || b; };
    EXPECT_TRUE(location->switchTo(StoreKind::UserStore, reporter, hook));
    EXPECT_EQ(reporter.questions, (std::vector<std::string>{storetext::kAskFileToUser}));
    EXPECT_TRUE(wasBusy);
    EXPECT_FALSE(busy);
    EXPECT_EQ(location->kind(), StoreKind::UserStore);
    EXPECT_EQ(settings(), user);
    EXPECT_FALSE(iniExists());
    EXPECT_EQ(user->value("Option", "pen_width"), StoredValue::ofInt(7));
    EXPECT_EQ(user->readString("Option", "BackupDir", ""), "/bk");
    EXPECT_EQ(user->readInt("Dialog\\NewFile", "v_width", 0), 64);
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_FALSE(location->switchTo(StoreKind::UserStore, reporter));  // already there: nothing asked
    EXPECT_EQ(reporter.questions.size(), 1u);
}

TEST_F(SwitchFixture, AnsweringNoChangesNothing) {
    writeIni("[Option]\npen_width=3\n");
    location->choose();
    reporter.answer = Answer::No;
    EXPECT_FALSE(location->switchToUserStore(reporter));
    EXPECT_EQ(location->kind(), StoreKind::IniFile);
    EXPECT_TRUE(iniExists());
    EXPECT_TRUE(user->isEmpty());

    std::filesystem::remove(iniPath);
    location->choose();
    user->writeInt("Option", "pen_width", 5);
    EXPECT_FALSE(location->switchToIniFile(reporter));
    EXPECT_FALSE(iniExists());
    EXPECT_EQ(user->readInt("Option", "pen_width", 0), 5);
}

TEST_F(SwitchFixture, MissingFileLeavesTheUserStoreInUse) {
    writeIni("[Option]\n");
    location->choose();
    std::filesystem::remove(iniPath);  // gone while running
    EXPECT_TRUE(location->switchToUserStore(reporter));
    EXPECT_EQ(reporter.lastMessage(), storetext::kIniNotFound);
    EXPECT_EQ(location->kind(), StoreKind::UserStore);
    EXPECT_EQ(settings(), user);
}

TEST_F(SwitchFixture, UserStoreToFileCopiesMakesTheFileTheStoreAndDeletes) {
    location->choose();
    user->writeInt("Option", "pen_width", 12);
    user->writeString("Option", "neg", "-5");
    user->writeInt("Dialog\\Position", "enable_rect", 1);
    EXPECT_TRUE(location->switchTo(StoreKind::IniFile, reporter));
    EXPECT_EQ(reporter.questions, (std::vector<std::string>{storetext::kAskUserToFile}));
    EXPECT_EQ(location->kind(), StoreKind::IniFile);
    EXPECT_TRUE(user->isEmpty());
    ProfileFile file;
    ASSERT_TRUE(file.load(iniPath));
    EXPECT_EQ(file.readInt("Option", "pen_width", 0), 12);
    EXPECT_EQ(file.readInt("Option", "neg", 0), -5);
    EXPECT_EQ(file.readInt("Dialog\\Position", "enable_rect", 0), 1);
    // Later writes go to the file.
    settings()->writeInt("Option", "pen_width", 13);
    ASSERT_TRUE(file.load(iniPath));
    EXPECT_EQ(file.readInt("Option", "pen_width", 0), 13);
    EXPECT_TRUE(user->isEmpty());
}

TEST_F(SwitchFixture, UnwritableFileKeepsTheUserStoreAndItsData) {
    auto blocked = std::make_unique<MemoryUserStore>();
    MemoryUserStore* data = blocked.get();
    SettingsLocation nowhere((dir / "no" / "such" / "kelo.ini").string(), std::move(blocked));
    nowhere.choose();
    data->writeInt("Option", "pen_width", 2);
    EXPECT_FALSE(nowhere.switchToIniFile(reporter));
    EXPECT_EQ(reporter.lastMessage(), storetext::kIniNotWritten);
    EXPECT_EQ(nowhere.kind(), StoreKind::UserStore);
    EXPECT_EQ(data->readInt("Option", "pen_width", 0), 2);
}

TEST_F(SwitchFixture, ExitWithDeletionAsksAndDeletesOnYes) {
    location->choose();
    user->writeInt("Option", "pen_width", 1);
    EXPECT_FALSE(location->finishExit(reporter));  // not requested: nothing asked
    EXPECT_TRUE(reporter.questions.empty());

    location->requestDeletionAtExit();
    reporter.answer = Answer::No;
    EXPECT_FALSE(location->finishExit(reporter));
    EXPECT_FALSE(user->isEmpty());
    reporter.answer = Answer::Yes;
    EXPECT_TRUE(location->finishExit(reporter));
    EXPECT_TRUE(user->isEmpty());
    EXPECT_EQ(reporter.questions.back(), storetext::kAskDeleteAll);
}

} // namespace

namespace {

// Binary values (the custom filters): every byte value survives the profile
// file's text form and both directions of the store switch.
TEST(StoreCopy, BinaryValuesRoundTripThroughTheFileAndTheUserStore) {
    std::string bytes;
    for (int i = 0; i < 332; ++i) bytes += char((i * 37 + 5) & 0xFF);
    bytes[3] = '\0';
    bytes[4] = '\n';
    bytes[5] = '=';
    const std::string text = binaryToText(bytes);
    EXPECT_EQ(text.substr(0, 12), "hex:052A4F00");  // bytes 5, 42, 79, 0
    EXPECT_EQ(binaryFromText(text), bytes);
    EXPECT_EQ(binaryFromText("hex:0"), std::nullopt);
    EXPECT_EQ(binaryFromText("hex:0G"), std::nullopt);
    EXPECT_EQ(binaryFromText("0A0B"), std::nullopt);
    EXPECT_EQ(binaryFromText("hex:"), std::string());

    MemoryUserStore user;
    user.writeBinary("Dialog\\CustomFilter", "data000", bytes);
    user.writeInt("Dialog\\CustomFilter", "m_filter_count", 1);
    EXPECT_EQ(user.value("Dialog\\CustomFilter", "data000")->type, Type::Binary);
    EXPECT_EQ(user.readBinary("Dialog\\CustomFilter", "data000"), bytes);
    EXPECT_EQ(user.readString("Dialog\\CustomFilter", "data000", "none"), "none");

    ProfileFile file;
    copyUserStoreToProfile(user, file);
    EXPECT_EQ(file.readString("Dialog\\CustomFilter", "data000", ""), text);
    EXPECT_EQ(file.readInt("Dialog\\CustomFilter", "m_filter_count", 0), 1);

    MemoryUserStore back;
    copyProfileTextToUserStore("[Dialog\\CustomFilter]\r\ndata000=" + text + "\r\nname=hex:zz\r\n", back);
    ASSERT_TRUE(back.value("Dialog\\CustomFilter", "data000"));
    EXPECT_EQ(back.value("Dialog\\CustomFilter", "data000")->type, Type::Binary);
    EXPECT_EQ(back.readBinary("Dialog\\CustomFilter", "data000"), bytes);
    // Text that only looks like the form stays text.
    EXPECT_EQ(back.value("Dialog\\CustomFilter", "name")->type, Type::String);
}

TEST(StoreCopy, ProfileFileStoreKeepsBinaryValuesExactly) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("kelo-binary-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "kelo.ini").string();
    std::string bytes(332, '\0');
    for (int i = 0; i < 332; ++i) bytes[std::size_t(i)] = char(255 - i % 256);
    {
        IniStore store(path);
        store.writeBinary("Dialog\\CustomFilter", "data007", bytes);
    }
    IniStore again(path);
    EXPECT_EQ(again.readBinary("Dialog\\CustomFilter", "data007"), bytes);
    EXPECT_EQ(again.readBinary("Dialog\\CustomFilter", "missing"), std::nullopt);
    std::filesystem::remove_all(dir);
}

} // namespace
