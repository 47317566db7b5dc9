// The text dialog's keys: line breaks stored as "___LINE_END___", values read
// back, and out-of-range values held to what the tool can draw.
#include "kelo/editing/selection/TextSettings.h"
#include "kelo/base/SettingsStore.h"

#include <gtest/gtest.h>

#include <map>

namespace kelo {
namespace {

struct MemoryStore : SettingsStore {
    std::map<std::string, std::string> text;
    std::map<std::string, std::int32_t> ints;
    static std::string key(std::string_view s, std::string_view k) { return std::string(s) + "|" + std::string(k); }
    std::int32_t readInt(std::string_view s, std::string_view k, std::int32_t f) override {
        auto it = ints.find(key(s, k));
        return it == ints.end() ? f : it->second;
    }
    void writeInt(std::string_view s, std::string_view k, std::int32_t v) override { ints[key(s, k)] = v; }
    std::string readString(std::string_view s, std::string_view k, std::string_view f) override {
        auto it = text.find(key(s, k));
        return it == text.end() ? std::string(f) : it->second;
    }
    void writeString(std::string_view s, std::string_view k, std::string_view v) override {
        text[key(s, k)] = std::string(v);
    }
};

TEST(TextSettings, LinesAreStoredWithTheLineEndMarkerAndReadBack) {
    MemoryStore store;
    TextStyle style;
    style.lines = {"ドット絵", "", "abc"};
    style.face = "Noto Sans CJK JP";
    style.height = 24;
    style.width = 10;
    style.bold = style.strikeOut = true;
    style.interval = 3;
    style.align = 2;
    style.fill = 1;
    saveTextSpec(store, style);
    EXPECT_EQ(store.text["Dialog\\String|m_edit_string_str"], "ドット絵___LINE_END______LINE_END___abc");
    const TextStyle back = loadTextSpec(store);
    EXPECT_EQ(back.lines, style.lines);
    EXPECT_EQ(back.face, style.face);
    EXPECT_EQ(back.height, 24);
    EXPECT_EQ(back.width, 10);
    EXPECT_TRUE(back.bold);
    EXPECT_FALSE(back.italic);
    EXPECT_TRUE(back.strikeOut);
    EXPECT_EQ(back.interval, 3);
    EXPECT_EQ(back.align, 2);
    EXPECT_EQ(back.fill, 1);
}

TEST(TextSettings, StoredCarriageReturnsAndBadValuesAreMended) {
    MemoryStore store;
    store.text["Dialog\\String|m_edit_string_str"] = "a\r___LINE_END___b";
    store.ints["Dialog\\String|m_pos"] = 7;
    store.ints["Dialog\\String|m_color"] = -2;
    store.ints["Dialog\\String|v_size"] = 0;
    const TextStyle t = loadTextSpec(store);
    EXPECT_EQ(t.lines, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(t.align, 2);
    EXPECT_EQ(t.fill, 0);
    EXPECT_EQ(t.height, 1);
    MemoryStore empty;
    EXPECT_EQ(loadTextSpec(empty).fill, 4);  // no fill colour unless chosen
}

} // namespace
} // namespace kelo
