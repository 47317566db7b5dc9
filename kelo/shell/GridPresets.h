#pragma once
// The ten grid and edit-unit presets: each sets the large grid and the edit
// unit in one step (ID_MENU_GRIDUNIT_0 … ID_MENU_GRIDUNIT_9) and is edited in
// the dialog "グリッド（大）＆編集単位一発変更設定" (ID_MENU_GRIDUNIT_CONFIG).
//
// Stored in "Menu\GridUnit\0" … "Menu\GridUnit\9", three integers each: "0"
// the used flag, "1" the grid width in the low and the grid height in the
// high 16 bits, "2" the edit-unit width and height the same way. Sizes of 0
// read as 1.
#include <array>
#include <cstdint>
#include <string>

namespace kelo {

class SettingsStore;
struct Options;

struct GridUnitPreset {
    bool used = false;
    std::uint16_t gridX = 1, gridY = 1;  // large grid
    std::uint16_t unitX = 1, unitY = 1;  // edit unit
};

class GridPresets {
public:
    static constexpr int kCount = 10;

    GridUnitPreset& operator[](int i) { return presets_[std::size_t(i)]; }
    const GridUnitPreset& operator[](int i) const { return presets_[std::size_t(i)]; }

    void load(SettingsStore& store);
    void save(SettingsStore& store) const;

    // "ｸﾞﾘｯﾄﾞ ：%d x %d  編集単位：%d x %d (&%d)" with the sizes and the
    // number, or "未使用" for a preset not in use.
    std::string menuText(int i) const;
    // All four sizes equal the current grid and edit unit (a preset not in
    // use is never current).
    bool isCurrent(int i, const Options& options) const;
    // Sets grid_big_x, grid_big_y, eux and euy; returns the status text
    // "ｸﾞﾘｯﾄﾞ：%d x %d  編集単位：%d x %d  に設定しました".
    std::string apply(int i, Options& options) const;

private:
    std::array<GridUnitPreset, kCount> presets_{};
};

} // namespace kelo
