// The option table and the other settings read at start-up and written at exit.
#include "kelo/base/AppSettings.h"
#include "kelo/base/IniStore.h"
#include "kelo/base/OptionTable.h"
#include "kelo/base/UserStore.h"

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

// The whole "Option" table as the stored layout has it: key, type (F flag,
// B byte, W 16-bit, I int, S string) and default, in read and write order.
struct OptionRow {
    const char* key;
    char type;
    const char* fallback;  // as stored (decimal text for numbers)
};
const OptionRow kOptionRows[] = {
        {"m_bRCGetFromVL", 'F', "0"},
        {"m_bEnableTransValueEachPen", 'F', "0"},
        {"m_bResetPaintStyleAtSelectPaintPen", 'F', "0"},
        {"m_bResetPenEffectAfterDraw", 'F', "0"},
        {"m_bSelectedAreaShare", 'F', "0"},
        {"m_bSaveWindowEverySize", 'F', "0"},
        {"m_bMainFramePreferablyActive", 'F', "0"},
        {"m_bGetFromVisibleLayer", 'F', "0"},
        {"m_bInvisibleLayerNotDraw", 'F', "0"},
        {"m_bCtrlToMainFrame", 'F', "0"},
        {"m_bRDBLCGet", 'F', "0"},
        {"m_bBackupUniqueName", 'F', "0"},
        {"m_nOptionCurSel", 'I', "0"},
        {"m_bKeloUniqueBoot", 'F', "0"},
        {"m_btMarginType", 'B', "1"},
        {"m_bEnableSelectAutoCancel", 'F', "0"},
        {"m_bEnableSameDefaultFolder", 'F', "0"},
        {"m_strReadFolder", 'S', ""},
        {"m_SaveAsExt", 'S', ""},
        {"pen_bezier_element", 'B', "3"},
        {"pen_bezier_precision", 'I', "60"},
        {"m_SpiDir", 'S', ""},
        {"enable_kel_nochange", 'F', "0"},
        {"enable_line_cont", 'F', "0"},
        {"enable_paste_selpos", 'F', "0"},
        {"enable_rdrag_sel", 'F', "0"},
        {"enable_save_opened_wnd", 'F', "0"},
        {"enable_eunit_same_grid", 'F', "0"},
        {"enable_save_ok", 'F', "0"},
        {"enable_fullcolor", 'F', "1"},
        {"grid_type", 'B', "0"},
        {"pen_paint_grad", 'B', "0"},
        {"pen_paint_type", 'B', "0"},
        {"enable_square", 'F', "0"},
        {"enable_optdlg_style", 'F', "1"},
        {"enable_laydlg_style", 'F', "0"},
        {"enable_zoom_rect", 'F', "0"},
        {"enable_zoom_center", 'F', "1"},
        {"enable_scroll_center", 'F', "0"},
        {"sel_rbutton_type", 'B', "0"},
        {"enable_paste_type", 'B', "0"},
        {"enable_dlgbar_old", 'F', "0"},
        {"enable_dialog_toolbar_old", 'F', "0"},
        {"enable_dialog_mini_title", 'F', "0"},
        {"enable_toolbar_old", 'F', "0"},
        {"show_lastfile", 'B', "10"},
        {"enable_radius", 'F', "0"},
        {"enable_eunit_vsame", 'F', "1"},
        {"enable_grid_vsame", 'F', "1"},
        {"pen_width", 'B', "1"},
        {"pen_form", 'B', "0"},
        {"pen_pattern", 'B', "15"},
        {"pen_slide", 'B', "1"},
        {"pen_box_circle", 'B', "0"},
        {"pen_prob", 'B', "2"},
        {"enable_edit_unit", 'F', "0"},
        {"eux", 'I', "16"},
        {"euy", 'I', "16"},
        {"edit_unit_type", 'B', "0"},
        {"enable_inside", 'F', "0"},
        {"enable_colorkey", 'F', "0"},
        {"enable_colorkey2", 'F', "0"},
        {"grid_small_col_ref", 'I', "0"},
        {"gird_big_col1_ref", 'I', "0"},
        {"gird_big_col2_ref", 'I', "16777215"},
        {"grid_small", 'B', "8"},
        {"grid_big", 'B', "8"},
        {"grid_big_x", 'W', "16"},
        {"grid_big_y", 'W', "16"},
        {"enable_autosizing", 'F', "1"},
        {"enable_autoscroll", 'F', "1"},
        {"enable_save_window_status", 'F', "1"},
        {"enable_window_full", 'F', "0"},
        {"sel_show_type", 'B', "1"},
        {"sel_show_animation", 'F', "1"},
        {"sel_draw_type", 'F', "1"},
        {"sel_set_type", 'B', "0"},
        {"sel_clip", 'F', "1"},
        {"enable_liner", 'F', "0"},
        {"backup_use", 'I', "10"},
        {"BackupDir", 'S', ""},
        {"backup_enable", 'F', "0"},
        {"backup_interval", 'I', "10"},
};

TEST(OptionTable, EveryKeyHasItsTypeAndDefaultInTableOrder) {
    TracingStore fresh;
    Options o;
    loadOptions(fresh, o);
    TracingStore out;
    saveOptions(out, o);
    ASSERT_EQ(fresh.reads.size(), std::size(kOptionRows));
    ASSERT_EQ(out.writes.size(), std::size(kOptionRows));
    for (std::size_t i = 0; i < std::size(kOptionRows); ++i) {
        const OptionRow& row = kOptionRows[i];
        SCOPED_TRACE(row.key);
        EXPECT_EQ(fresh.reads[i], std::string("Option/") + row.key);
        EXPECT_EQ(out.writes[i], std::string("Option/") + row.key);
        std::optional<StoredValue> v = out.value("Option", row.key);
        ASSERT_TRUE(v.has_value());
        if (row.type == 'S')
            EXPECT_EQ(*v, StoredValue::ofString(row.fallback));
        else
            EXPECT_EQ(*v, StoredValue::ofInt(std::stoi(row.fallback)));
    }

    // Each type keeps what its width holds: 0x12345 stored for every number.
    MemoryUserStore wide;
    for (const OptionRow& row : kOptionRows) {
        if (row.type == 'S')
            wide.writeString("Option", row.key, " text = kept ");
        else
            wide.writeInt("Option", row.key, 0x12345);
    }
    Options cut;
    loadOptions(wide, cut);
    MemoryUserStore back;
    saveOptions(back, cut);
    for (const OptionRow& row : kOptionRows) {
        SCOPED_TRACE(row.key);
        const std::int32_t expected = row.type == 'F' ? 1 : row.type == 'B' ? 0x45 : row.type == 'W' ? 0x2345 : 0x12345;
        if (row.type == 'S')
            EXPECT_EQ(back.value("Option", row.key), StoredValue::ofString(" text = kept "));
        else
            EXPECT_EQ(back.value("Option", row.key), StoredValue::ofInt(expected));
    }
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
