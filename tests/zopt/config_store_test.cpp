// The configuration syntax: comments, sections, key = value forms, duplicates,
// failures, and the arena the store lives in.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>

#include "zopt/Arena.h"
#include "zopt/ConfigStore.h"

using zopt::Arena;
using zopt::ConfigStore;
using Result = ConfigStore::LoadResult;

namespace {

struct SyntaxCase {
    const char* what;
    std::string text;
    Result result;
    const char* section;
    const char* key;
    std::optional<std::string> value;  // nullopt: key absent
};

class ConfigSyntax : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(ConfigSyntax, LoadsAndLooksUp)
{
    const SyntaxCase& c = GetParam();
    Arena arena;
    ConfigStore store(arena);
    ASSERT_EQ(store.loadText(c.text), c.result) << c.what;
    if (c.result != Result::Loaded)
        return;
    const char* found = store.find(c.section, c.key);
    if (!c.value) {
        EXPECT_EQ(found, nullptr) << c.what;
        return;
    }
    ASSERT_NE(found, nullptr) << c.what;
    EXPECT_EQ(std::string(found), *c.value) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ConfigSyntax,
    ::testing::Values(
        SyntaxCase{"plain pair", "[mode]\ninput=2\n", Result::Loaded, "mode", "input", "2"},
        SyntaxCase{"blanks around =", "[mode]\n  input \t =   3  \n", Result::Loaded, "mode", "input", "3"},
        SyntaxCase{"names ignore case", "[MoDe]\nINPUT=1\n", Result::Loaded, "mode", "input", "1"},
        SyntaxCase{"comment after value, trailing blanks cut", "[a]\nk = one two  # note\n", Result::Loaded, "a",
                   "k", "one two"},
        SyntaxCase{"# right after = gives empty", "[a]\nk = #x\n", Result::Loaded, "a", "k", ""},
        SyntaxCase{"nothing after = gives empty", "[a]\nk =   \n", Result::Loaded, "a", "k", ""},
        SyntaxCase{"quoted value keeps blanks and #", "[a]\nk = \" x # y \" tail\n", Result::Loaded, "a", "k",
                   " x # y "},
        SyntaxCase{"quote without end runs to line end", "[a]\nk=\"abc \n", Result::Loaded, "a", "k", "abc "},
        SyntaxCase{"key ends at first blank", "[a]\nk x = 1\n", Result::Loaded, "a", "k", std::nullopt},
        SyntaxCase{"line without = is ignored", "[a]\nk 1\nk=2\n", Result::Loaded, "a", "k", "2"},
        SyntaxCase{"first value of a duplicate counts", "[a]\nk=1\nK=2\n", Result::Loaded, "a", "k", "1"},
        SyntaxCase{"section named again continues", "[a]\nk=1\n[b]\nk=5\n[A]\nk=2\nm=3\n", Result::Loaded, "a",
                   "m", "3"},
        SyntaxCase{"comment and empty lines", "# top\n\n   # indented\n[a]\n\t\nk=1\n", Result::Loaded, "a", "k",
                   "1"},
        SyntaxCase{"text after ] ignored", "[a] tail\nk=1\n", Result::Loaded, "a", "k", "1"},
        SyntaxCase{"CRLF line ends", "[a]\r\nk = v\r\n", Result::Loaded, "a", "k", "v"},
        SyntaxCase{"last line without newline", "[a]\nk=7", Result::Loaded, "a", "k", "7"},
        SyntaxCase{"key in another section not found", "[a]\nk=1\n[b]\n", Result::Loaded, "b", "k", std::nullopt},
        SyntaxCase{"[ without ] fails", "[a]\nk=1\n[broken\n", Result::Malformed, "", "", std::nullopt},
        SyntaxCase{"key before any section fails", "k=1\n[a]\n", Result::Malformed, "", "", std::nullopt},
        SyntaxCase{"ignored line before any section is fine", "junk\n[a]\nk=1\n", Result::Loaded, "a", "k", "1"},
        SyntaxCase{"byte order mark skipped", "\xEF\xBB\xBF[a]\nk=1\n", Result::Loaded, "a", "k", "1"},
        // A line is read in pieces of 255 characters: the rest is a line of its own.
        SyntaxCase{"long line continues as a new line", "[a]\nk=" + std::string(253, 'v') + "q=9\n",
                   Result::Loaded, "a", "q", "9"}));

TEST(ConfigStore, PairsKeepOrderOfFirstMeeting)
{
    Arena arena;
    ConfigStore store(arena);
    ASSERT_EQ(store.loadText("[priority]\nline=1\nbody=23\n[x]\n[PRIORITY]\nLINE=4\nedge=5\n"), Result::Loaded);
    const auto pairs = store.pairs("priority");
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_STREQ(pairs[0].first, "line");
    EXPECT_STREQ(pairs[0].second, "1");
    EXPECT_STREQ(pairs[1].first, "body");
    EXPECT_STREQ(pairs[2].first, "edge");
}

TEST(ConfigStore, FileLoadAndMissingFile)
{
    const auto path = std::filesystem::temp_directory_path() / "zopt_config_store_test.cnf";
    {
        std::ofstream(path) << "[file]\ninput = sheets/a.sp\n";
    }
    Arena arena;
    ConfigStore store(arena);
    ASSERT_EQ(store.loadFile(path.string()), Result::Loaded);
    EXPECT_STREQ(store.find("file", "input"), "sheets/a.sp");
    EXPECT_EQ(store.loadFile((path.string() + ".none")), Result::CantOpen);
    std::filesystem::remove(path);
    // Only a regular file holds a configuration: from /dev/zero lines would
    // never end, a pipe would wait for a writer.
    EXPECT_EQ(store.loadFile("/dev/zero"), Result::CantOpen);
    const std::string pipe = path.string() + ".pipe";
    std::filesystem::remove(pipe);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(store.loadFile(pipe), Result::CantOpen);
    std::filesystem::remove(pipe);
}

// Tens of thousands of keys and sections, each key also repeated in another
// case and each section opened again: the rules hold at any size (the time a
// line takes does not grow with the lines before it; see zopt_config_bench).
TEST(ConfigStore, ManyKeysAndSectionsKeepTheirRules)
{
    std::string text = "[big]\n";
    for (int i = 0; i < 40000; ++i)
        text += "k" + std::to_string(i) + " = first" + std::to_string(i) + "\n";
    for (int i = 0; i < 40000; ++i)
        text += "K" + std::to_string(i) + " = second\n";
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 10000; ++i)
            text += (round ? "[S" : "[s") + std::to_string(i) + "]\nkey" + std::to_string(round) + " = r" +
                    std::to_string(round) + "\n";
    Arena arena(std::size_t(16) << 20);
    ConfigStore store(arena);
    ASSERT_EQ(store.loadText(text), Result::Loaded);
    EXPECT_STREQ(store.find("BIG", "k39999"), "first39999");
    EXPECT_STREQ(store.find("big", "K0"), "first0");
    EXPECT_EQ(store.pairs("big").size(), 40000u);
    const auto section = store.pairs("s9999");
    ASSERT_EQ(section.size(), 2u);
    EXPECT_STREQ(section[0].first, "key0");
    EXPECT_STREQ(section[1].second, "r1");
}

TEST(Arena, RoundsToFourAndRefusesWhatDoesNotFit)
{
    Arena arena(64);
    auto* a = static_cast<unsigned char*>(arena.allocate(5));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(arena.used(), 8u);
    EXPECT_EQ(a[0] | a[7], 0);  // zero-filled
    EXPECT_NE(arena.allocate(56), nullptr);
    EXPECT_EQ(arena.allocate(1), nullptr);
    EXPECT_EQ(arena.failedRequest(), 1u);
    EXPECT_EQ(arena.used(), 64u);
}

TEST(Arena, StoreRunningOutOfArenaReportsIt)
{
    Arena arena(256);
    ConfigStore store(arena);
    std::string text = "[a]\n";
    for (int i = 0; i < 40; ++i)
        text += "key" + std::to_string(i) + " = value\n";
    EXPECT_EQ(store.loadText(text), Result::OutOfMemory);
    EXPECT_EQ(store.find("a", "key0"), nullptr);  // a file that failed is not part of the store
}

}  // namespace
