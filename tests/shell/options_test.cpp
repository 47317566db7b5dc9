// The option table and the other settings read at start-up and written at exit.
#include "kelo/shell/AppSettings.h"
#include "kelo/shell/IniStore.h"
#include "kelo/shell/OptionTable.h"
#include "kelo/shell/UserStore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace kelo;

// Records the order of reads and writes, answering from a memory store.
class TracingStore : public MemoryUserStore {
public:
    std::vector<std::string> reads, writes;
    std::int32_t readInt(std::string_view s, std::string_view k, std::int32_t d) override {
        reads.push_back(std::string(s) + "/" + std::string(k));
        return MemoryUserStore::readInt(s, k, d);
    }
    std::string readString(std::string_view s, std::string_view k, std::string_view d) override {
        reads.push_back(std::string(s) + "/" + std::string(k));
        return MemoryUserStore::readString(s, k, d);
    }
    void writeInt(std::string_view s, std::string_view k, std::int32_t v) override {
        writes.push_back(std::string(s) + "/" + std::string(k));
        MemoryUserStore::writeInt(s, k, v);
    }
    void writeString(std::string_view s, std::string_view k, std::string_view v) override {
        writes.push_back(std::string(s) + "/" + std::string(k));
        MemoryUserStore::writeString(s, k, v);
    }
};

std::filesystem::path tempFile(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("kelo_options_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir / name;
}

TEST(OptionTable, FreshStoresGiveTheTableDefaults) {
    MemoryUserStore user;
    auto iniPath = tempFile("empty.ini");
    { std::FILE* f = std::fopen(iniPath.c_str(), "w"); std::fclose(f); }
    IniStore ini(iniPath.string());
    for (SettingsStore* store : {static_cast<SettingsStore*>(&user), static_cast<SettingsStore*>(&ini)}) {
        AppSettings s;
        loadAppSettings(*store, s);
        EXPECT_EQ(s.options.show_lastfile, 10);
        EXPECT_EQ(s.options.pen_bezier_precision, 60);
        EXPECT_EQ(s.options.gird_big_col2_ref, 0xFFFFFF);
        EXPECT_EQ(s.options.backup_interval, 10);
        EXPECT_EQ(s.options.m_btMarginType, 1);
        EXPECT_EQ(s.options.pen_pattern, 15);
        EXPECT_EQ(s.options.grid_big_x, 16);
        EXPECT_TRUE(s.options.enable_fullcolor);
        EXPECT_FALSE(s.options.m_bKeloUniqueBoot);
        EXPECT_EQ(s.options.BackupDir, "");
        EXPECT_TRUE(s.inEffect.enable_fullcolor);
        EXPECT_TRUE(s.inEffect.enable_optdlg_style);
        EXPECT_FALSE(s.inEffect.enable_dlgbar_old);
    }
    std::filesystem::remove_all(iniPath.parent_path());
}

TEST(OptionTable, TableCoversEveryKeyOnceInStoredOrder) {
    const auto& fields = optionSection().fields;
    ASSERT_EQ(fields.size(), 83u);
    EXPECT_STREQ(fields.front().key, "m_bRCGetFromVL");
    EXPECT_STREQ(fields[13].key, "m_bKeloUniqueBoot");
    EXPECT_STREQ(fields.back().key, "backup_interval");
    for (std::size_t i = 0; i < fields.size(); ++i)
        for (std::size_t j = i + 1; j < fields.size(); ++j)
            EXPECT_STRNE(fields[i].key, fields[j].key);
}

TEST(OptionTable, StoredValuesAreCutToTheirWidth) {
    struct Case {
        const char* key;
        std::int32_t stored;
    };
    MemoryUserStore store;
    for (Case c : {Case{"pen_width", 300}, Case{"grid_big_x", 70000}, Case{"grid_big_y", -1},
                   Case{"m_bKeloUniqueBoot", 5}, Case{"sel_clip", 0}, Case{"eux", -7}, Case{"pen_prob", -1}})
        store.writeInt("Option", c.key, c.stored);
    store.writeString("Option", "BackupDir", "/home/u/backup");
    Options o;
    loadOptions(store, o);
    EXPECT_EQ(o.pen_width, 44);
    EXPECT_EQ(o.grid_big_x, 4464);
    EXPECT_EQ(o.grid_big_y, 65535);
    EXPECT_TRUE(o.m_bKeloUniqueBoot);
    EXPECT_FALSE(o.sel_clip);
    EXPECT_EQ(o.eux, -7);
    EXPECT_EQ(o.pen_prob, 255);
    EXPECT_EQ(o.BackupDir, "/home/u/backup");

    // Written back normalised: the flag as 1, the byte as its cut value.
    saveOptions(store, o);
    EXPECT_EQ(store.value("Option", "m_bKeloUniqueBoot"), StoredValue::ofInt(1));
    EXPECT_EQ(store.value("Option", "pen_width"), StoredValue::ofInt(44));
    EXPECT_EQ(store.value("Option", "grid_big_x"), StoredValue::ofInt(4464));
}

TEST(OptionTable, RoundTripThroughAProfileFile) {
    auto path = tempFile("round.ini");
    std::filesystem::remove(path);
    AppSettings out;
    out.options.pen_width = 9;
    out.options.enable_fullcolor = false;
    out.options.m_strReadFolder = "/data/pixel art";
    out.options.gird_big_col1_ref = 0x123456;
    out.options.eux = -3;
    out.animation.frames.m_Header[6] = 321;
    out.animation.player.m_SpeedMax = 800;
    ToolWindowSettings tools;
    tools.palette.rgb_show_hex = 1;
    {
        IniStore ini(path.string());
        saveAppSettings(ini, out, tools);
    }
    IniStore ini(path.string());
    AppSettings in;
    loadAppSettings(ini, in);
    EXPECT_EQ(in.options.pen_width, 9);
    EXPECT_FALSE(in.options.enable_fullcolor);
    EXPECT_FALSE(in.inEffect.enable_fullcolor);
    EXPECT_EQ(in.options.m_strReadFolder, "/data/pixel art");
    EXPECT_EQ(in.options.gird_big_col1_ref, 0x123456);
    EXPECT_EQ(in.options.eux, -3);
    EXPECT_EQ(in.animation.frames.m_Header[6], 321);
    EXPECT_EQ(in.animation.player.m_SpeedMax, 800);
    ToolWindowSettings back;
    loadToolWindowSettings(ini, back);
    EXPECT_EQ(back.palette.rgb_show_hex, 1);
    EXPECT_EQ(ini.readInt("Dialog\\AnmFrm", "m_Header_06", 0), 321);
    std::filesystem::remove_all(path.parent_path());
}

TEST(AppSettings, LoadAndSaveVisitTheSectionsInTheSameOrder) {
    TracingStore store;
    AppSettings s;
    loadAppSettings(store, s);
    saveAppSettings(store, s, ToolWindowSettings{});
    ASSERT_GE(store.writes.size(), store.reads.size());
    // Everything read is written in the same order; the tool-window keys follow.
    std::vector<std::string> head(store.writes.begin(), store.writes.begin() + long(store.reads.size()));
    EXPECT_EQ(head, store.reads);
    EXPECT_EQ(store.reads.front(), "Dialog\\Anm/m_EnableToolBar");
    EXPECT_EQ(store.reads[12], "Dialog\\AnmFrm/m_Enable3DFrame");
    EXPECT_EQ(store.reads[27], "Dialog\\AnmPro/m_ShowBG");
    EXPECT_EQ(store.reads[28], "Option/m_bRCGetFromVL");
    EXPECT_EQ(store.writes[store.reads.size()], "Dialog\\Layer/enable_toolbar");
    EXPECT_EQ(store.writes.back(), "Dialog\\Palette/m_btTopMost");
}

TEST(AppSettings, StartupCopiesKeepTheValuesInEffect) {
    MemoryUserStore store;
    store.writeInt("Option", "enable_dlgbar_old", 1);
    store.writeInt("Option", "enable_fullcolor", 0);
    AppSettings s;
    loadAppSettings(store, s);
    EXPECT_TRUE(s.inEffect.enable_dlgbar_old);
    EXPECT_FALSE(s.inEffect.enable_fullcolor);
    // The options dialog changes the stored option only.
    s.options.enable_fullcolor = true;
    saveAppSettings(store, s, {});
    EXPECT_FALSE(s.inEffect.enable_fullcolor);
    AppSettings next;
    loadAppSettings(store, next);
    EXPECT_TRUE(next.inEffect.enable_fullcolor);
}

TEST(AppSettings, FrameListRowsAreAtLeast24High) {
    MemoryUserStore store;
    store.writeInt("Dialog\\AnmFrm", "m_Height", 10);
    AppSettings s;
    loadAppSettings(store, s);
    EXPECT_EQ(s.animation.frames.m_Height, 24);
}

} // namespace
