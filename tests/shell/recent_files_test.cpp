#include "kelo/shell/RecentFiles.h"

#include "kelo/base/SettingsStore.h"

#include <gtest/gtest.h>

#include <map>

using namespace kelo;

namespace {

struct MapStore : SettingsStore {
    std::map<std::string, std::string> strings;
    std::int32_t readInt(std::string_view, std::string_view, std::int32_t d) override { return d; }
    void writeInt(std::string_view, std::string_view, std::int32_t) override {}
    std::string readString(std::string_view s, std::string_view k, std::string_view d) override {
        auto it = strings.find(std::string(s) + "/" + std::string(k));
        return it == strings.end() ? std::string(d) : it->second;
    }
    void writeString(std::string_view s, std::string_view k, std::string_view v) override {
        strings[std::string(s) + "/" + std::string(k)] = std::string(v);
    }
};

TEST(RecentFiles, NewestFirstWithoutRepeatsAndBoundedByTheOption) {
    RecentFiles list(3);
    for (const char* p : {"/a.kel", "/b.kel", "/a.kel", "/c.kel", "/d.kel"}) list.add(p);
    EXPECT_EQ(list.entries(), (std::vector<std::string>{"/d.kel", "/c.kel", "/a.kel"}));
    EXPECT_EQ(list.menuText(0), "&1 /d.kel");
    list.setCapacity(2);
    EXPECT_EQ(list.entries().size(), 2u);
    RecentFiles none(0);
    none.add("/x.kel");
    EXPECT_TRUE(none.entries().empty());
}

TEST(RecentFiles, SurvivesTheSettingsStore) {
    MapStore store;
    RecentFiles list(10);
    list.add("/b.kel");
    list.add("/a.kel");
    list.save(store);
    EXPECT_EQ(store.strings["Recent File List/File1"], "/a.kel");
    EXPECT_EQ(store.strings["Recent File List/File2"], "/b.kel");
    EXPECT_EQ(store.strings["Recent File List/File3"], "");
    RecentFiles again(10);
    again.load(store);
    EXPECT_EQ(again.entries(), list.entries());
}

} // namespace
