// The pages of the options dialog as data: every key of section "Option" is
// on one page or listed as off the pages, every control fits its field, and
// changes are held to their ranges, linked and written at once.
#include "kelo/base/OptionTable.h"
#include "kelo/base/UserStore.h"
#include "kelo/shell/OptionPages.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <type_traits>

using namespace kelo;

namespace {

// Counts writes per key, answering from memory.
struct CountingStore : MemoryUserStore {
    std::map<std::string, int> writes;
    void writeInt(std::string_view s, std::string_view k, std::int32_t v) override {
        ++writes[std::string(k)];
        MemoryUserStore::writeInt(s, k, v);
    }
    void writeString(std::string_view s, std::string_view k, std::string_view v) override {
        ++writes[std::string(k)];
        MemoryUserStore::writeString(s, k, v);
    }
};

// The largest value the field of a key holds, and whether it is a flag or a text.
struct FieldShape {
    bool flag = false, text = false;
    long long largest = 0;
};
FieldShape shape(std::string_view key) {
    const auto* field = findField(optionSection(), key);
    FieldShape s;
    std::visit(
        [&](auto member) {
            using T = std::remove_cvref_t<decltype(Options{}.*member)>;
            if constexpr (std::is_same_v<T, bool>)
                s.flag = true;
            else if constexpr (std::is_same_v<T, std::string>)
                s.text = true;
            else if constexpr (std::is_integral_v<T>)
                s.largest = std::numeric_limits<T>::max();
        },
        field->member);
    return s;
}

} // namespace

TEST(OptionPages, EveryKeyIsOnOnePageOrListedOffThePages) {
    std::map<std::string, int> seen;
    for (const OptionPage& page : optionPages())
        for (const OptionItem& item : page.items) ++seen[item.key];
    for (const OffPageOption& off : optionsOffPages()) {
        ++seen[off.key];
        EXPECT_NE(std::string(off.reason), "") << off.key;
    }
    std::set<std::string> table;
    for (const auto& field : optionSection().fields) {
        table.insert(field.key);
        EXPECT_EQ(seen[field.key], 1) << field.key;
    }
    for (const auto& [key, count] : seen) EXPECT_TRUE(table.count(key)) << key << " is no key of the option table";
    EXPECT_GE(optionPages().size(), 5u);
}

TEST(OptionPages, EveryControlFitsItsField) {
    std::set<std::string> nextStart;
    for (const OptionPage& page : optionPages()) {
        EXPECT_FALSE(page.items.empty()) << page.title;
        for (const OptionItem& item : page.items) {
            const FieldShape s = shape(item.key);
            switch (item.kind) {
            case OptionKind::Flag: EXPECT_TRUE(s.flag) << item.key; break;
            case OptionKind::Folder: EXPECT_TRUE(s.text) << item.key; break;
            case OptionKind::Choice:
                ASSERT_GE(item.choices.size(), 2u) << item.key;
                EXPECT_EQ(item.maximum, int(item.choices.size()) - 1) << item.key;
                [[fallthrough]];
            case OptionKind::Number:
            case OptionKind::Colour:
                EXPECT_FALSE(s.flag || s.text) << item.key;
                EXPECT_LE(item.minimum, item.maximum) << item.key;
                EXPECT_LE(item.maximum, s.largest) << item.key;
                // The default lies within the range.
                EXPECT_GE(optionValue(Options{}, item.key), item.minimum) << item.key;
                EXPECT_LE(optionValue(Options{}, item.key), item.maximum) << item.key;
                break;
            }
            if (item.nextStart) nextStart.insert(item.key);
        }
    }
    // Exactly the options copied at start-up are marked as applying at the next start.
    EXPECT_EQ(nextStart, (std::set<std::string>{"enable_fullcolor", "enable_optdlg_style", "enable_dlgbar_old"}));
}

TEST(OptionPages, ValuesAreHeldToTheirRangesAndWrittenAtOnce) {
    struct Case {
        const char* key;
        std::int32_t set, stored;
    };
    const Case cases[] = {
        {"backup_interval", 0, 1},      {"backup_interval", 5000, 1440}, {"backup_interval", 30, 30},
        {"m_btMarginType", 9, 4},       {"m_btMarginType", -1, 0},       {"show_lastfile", 300, 16},
        {"m_bKeloUniqueBoot", 7, 1},    {"grid_small_col_ref", 0x7F123456, 0x123456},
        {"grid_big", 0, 1},             {"grid_small", 70, 32},
    };
    for (const Case& c : cases) {
        Options options;
        CountingStore store;
        const auto changed = setOption(options, c.key, c.set, &store);
        EXPECT_EQ(optionValue(options, c.key), c.stored) << c.key << " " << c.set;
        EXPECT_EQ(store.readInt(kOptionSection, c.key, -99), c.stored) << c.key;
        EXPECT_EQ(changed, std::vector<std::string>{c.key}) << c.key;
        EXPECT_EQ(store.writes.size(), 1u) << c.key;
        // The same value again changes and writes nothing.
        EXPECT_TRUE(setOption(options, c.key, c.stored, &store).empty());
        EXPECT_EQ(store.writes[c.key], 1);
    }
    Options options;
    EXPECT_TRUE(setOption(options, "pen_width", 5, nullptr).empty());   // not on a page
    EXPECT_TRUE(setOption(options, "BackupDir", 5, nullptr).empty());   // a folder takes text
    EXPECT_EQ(options.pen_width, 1);
    CountingStore store;
    EXPECT_EQ(setOptionText(options, "BackupDir", "/srv/backup", &store), std::vector<std::string>{"BackupDir"});
    EXPECT_EQ(store.readString(kOptionSection, "BackupDir", ""), "/srv/backup");
    EXPECT_EQ(optionText(options, "BackupDir"), "/srv/backup");
}

TEST(OptionPages, EqualSidesKeepWidthAndHeightTogether) {
    Options options;
    CountingStore store;
    ASSERT_TRUE(options.enable_grid_vsame);
    EXPECT_EQ(setOption(options, "grid_big_x", 24, &store), (std::vector<std::string>{"grid_big_x", "grid_big_y"}));
    EXPECT_EQ(options.grid_big_y, 24);
    EXPECT_EQ(store.readInt(kOptionSection, "grid_big_y", 0), 24);
    EXPECT_EQ(setOption(options, "euy", 8, &store), (std::vector<std::string>{"euy", "eux"}));
    EXPECT_EQ(options.eux, 8);
    // Off: the sides are set one by one; on again: the height takes the width.
    setOption(options, "enable_grid_vsame", 0, &store);
    setOption(options, "grid_big_y", 10, &store);
    EXPECT_EQ(options.grid_big_x, 24);
    EXPECT_EQ(setOption(options, "enable_grid_vsame", 1, &store),
              (std::vector<std::string>{"enable_grid_vsame", "grid_big_y"}));
    EXPECT_EQ(options.grid_big_y, 24);
}

TEST(OptionPages, TheStartPageIsTheLastOneShown) {
    Options options;
    MemoryUserStore store;
    EXPECT_EQ(optionStartPage(options), 0);
    EXPECT_EQ(setOptionPage(options, 3, &store), std::vector<std::string>{"m_nOptionCurSel"});
    EXPECT_EQ(store.readInt(kOptionSection, "m_nOptionCurSel", 0), 3);
    EXPECT_EQ(optionStartPage(options), 3);
    options.m_nOptionCurSel = 99;  // a settings file from elsewhere
    EXPECT_EQ(optionStartPage(options), 0);
    options.m_nOptionCurSel = -1;
    EXPECT_EQ(optionStartPage(options), 0);
}
