// CP932 <-> UTF-8 for the names stored in the editor's files.
#include "kelo/document/KelodrawDoc.h"
#include "kelo/base/TextCodec.h"

#include <gtest/gtest.h>

namespace kelo {
namespace {

std::string hex(std::string_view s) {
    static const char* d = "0123456789abcdef";
    std::string out;
    for (unsigned char c : s) {
        out += d[c >> 4];
        out += d[c & 15];
    }
    return out;
}

TEST(TextCodec, ConvertsBothWaysWithTheWindowsMapping) {
    struct Case {
        const char* utf8;
        const char* cp932hex;
    };
    const Case cases[] = {
        {"背景", "94778c69"},
        {"ﾚｲﾔ1", "dab2d431"},          // half-width katakana are single bytes
        {"～", "8160"},                 // fullwidth tilde, as Windows has it
        {"①髙", "8740fbfc"},            // NEC and IBM extensions
        {"ソ表", "835c955c"},            // second byte 0x5C
        {"abc", "616263"},
    };
    for (const auto& c : cases) {
        const std::string bytes = utf8ToCp932(c.utf8);
        EXPECT_EQ(hex(bytes), c.cp932hex) << c.utf8;
        EXPECT_EQ(cp932ToUtf8(bytes), c.utf8) << c.cp932hex;
    }
}

TEST(TextCodec, CharactersWithoutACp932FormComeAsCloseAsPossible) {
    EXPECT_EQ(hex(utf8ToCp932("〜")), "8160");  // wave dash, the JIS look-alike
    EXPECT_EQ(utf8ToCp932("café"), "cafe");
    EXPECT_EQ(utf8ToCp932("a😀b"), "a?b");
    EXPECT_EQ(utf8ToCp932("a\xFF\xE3\x81" "b"), "a???b");  // not UTF-8: one "?" per byte, "b" kept
}

TEST(TextCodec, BytesThatDoNotDecodeBecomeReplacementCharacters) {
    EXPECT_EQ(cp932ToUtf8("a\x85\x40" "b"), "a\xEF\xBF\xBD" "b");     // unassigned pair
    EXPECT_EQ(cp932ToUtf8(std::string("\x82", 1)), "\xEF\xBF\xBD");  // lead byte at the end
    EXPECT_EQ(cp932ToUtf8("\x82 a"), "\xEF\xBF\xBD a");              // lead byte before a space
}

TEST(TextCodec, CuttingNeverSplitsADoubleByteCharacter) {
    EXPECT_EQ(hex(utf8ToCp932("あいう", 5)), "82a082a2");
    EXPECT_EQ(hex(cutCp932("\x82\xa0\x82\xa2\x82\xa4", 5)), "82a082a2");
    EXPECT_EQ(cutCp932(std::string("ab\0cd", 5), 79), "ab");

    LayerRecord layer;
    std::string longName;
    for (int i = 0; i < 50; ++i) longName += "字";
    layer.setNameText("x" + longName);  // 1 + 100 bytes
    EXPECT_EQ(layer.nameBytes().size(), 79u);
    EXPECT_EQ(layer.name[79], '\0');
    EXPECT_EQ(layer.nameText(), "x" + longName.substr(0, 39 * 3));
}

} // namespace
} // namespace kelo
