// The menu files and the hotkeys delivered with the magnifier.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "kelo/base/ProfileFile.h"
#include "vistrel/KeyData.h"
#include "vistrel/MenuFile.h"

namespace vistrel {
namespace {

const std::filesystem::path kData = std::filesystem::path(KELO_SOURCE_DIR) / "vistrel" / "data";

// Every function item names a function of the table ("None" only where meant).
int unknownFunctions(const std::vector<MenuItem>& items, int& functions) {
    int unknown = 0;
    for (const MenuItem& item : items) {
        if (item.type == MenuItem::Type::Submenu) unknown += unknownFunctions(item.children, functions);
        if (item.type != MenuItem::Type::Function) continue;
        ++functions;
        if (item.call.code == 0 && item.caption != "何もしない") ++unknown;
    }
    return unknown;
}

TEST(ShippedData, TheFourMenusAreMenusOfKnownFunctions) {
    for (const char* name : {"Default.mnu", "AllFunc.mnu", "TaskLeft.mnu", "System.mnu"}) {
        kelo::ProfileFile file;
        ASSERT_TRUE(file.load((kData / "MenuData" / name).string())) << name;
        const MenuFile menu = readMenuFile(file);
        EXPECT_FALSE(menu.direct) << name;
        int functions = 0;
        EXPECT_EQ(unknownFunctions(menu.root, functions), 0) << name;
        EXPECT_GT(functions, 3) << name;
        EXPECT_NE(defaultMenuItem(menu.root), nullptr) << name;
    }
}

TEST(ShippedData, AllFuncReachesEveryFunction) {
    kelo::ProfileFile file;
    ASSERT_TRUE(file.load((kData / "MenuData" / "AllFunc.mnu").string()));
    std::set<int> codes;
    std::function<void(const std::vector<MenuItem>&)> walk = [&](const std::vector<MenuItem>& items) {
        for (const MenuItem& item : items) {
            walk(item.children);
            if (item.type == MenuItem::Type::Function) codes.insert(item.call.code);
        }
    };
    walk(readMenuFile(file).root);
    for (const FunctionInfo& f : functionTable()) EXPECT_TRUE(codes.count(f.code)) << f.caption;
}

TEST(ShippedData, TheInitialHotkeys) {
    kelo::ProfileFile file;
    ASSERT_TRUE(file.load((kData / "KeyData.dat").string()));
    const auto entries = readKeyData(file);
    EXPECT_EQ(entries.size(), 8u);
    for (const HotkeyEntry& e : entries) {
        EXPECT_NE(e.call.code, 0);
        for (const HotkeyEntry& o : entries) EXPECT_TRUE(&e == &o || !e.sameKey(o));
    }
}

} // namespace
} // namespace vistrel
