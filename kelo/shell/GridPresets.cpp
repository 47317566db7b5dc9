#include "kelo/shell/GridPresets.h"

#include "kelo/base/Options.h"
#include "kelo/base/SettingsStore.h"

#include <cstdio>

namespace kelo {
namespace {

std::string section(int i) { return "Menu\\GridUnit\\" + std::to_string(i); }

std::uint16_t atLeastOne(std::uint32_t half) { return half == 0 ? 1 : std::uint16_t(half); }

std::int32_t pair(std::uint16_t low, std::uint16_t high) {
    return std::int32_t(std::uint32_t(low) | (std::uint32_t(high) << 16));
}

} // namespace

void GridPresets::load(SettingsStore& store) {
    for (int i = 0; i < kCount; ++i) {
        GridUnitPreset& p = presets_[std::size_t(i)];
        const std::string s = section(i);
        p.used = store.readInt(s, "0", p.used) != 0;
        const auto grid = std::uint32_t(store.readInt(s, "1", pair(p.gridX, p.gridY)));
        const auto unit = std::uint32_t(store.readInt(s, "2", pair(p.unitX, p.unitY)));
        p.gridX = atLeastOne(grid & 0xFFFF);
        p.gridY = atLeastOne(grid >> 16);
        p.unitX = atLeastOne(unit & 0xFFFF);
        p.unitY = atLeastOne(unit >> 16);
    }
}

void GridPresets::save(SettingsStore& store) const {
    for (int i = 0; i < kCount; ++i) {
        const GridUnitPreset& p = presets_[std::size_t(i)];
        const std::string s = section(i);
        store.writeInt(s, "0", p.used ? 1 : 0);
        store.writeInt(s, "1", pair(p.gridX, p.gridY));
        store.writeInt(s, "2", pair(p.unitX, p.unitY));
    }
}

std::string GridPresets::menuText(int i) const {
    const GridUnitPreset& p = presets_[std::size_t(i)];
    if (!p.used) return "未使用";
    char text[160];
    std::snprintf(text, sizeof text, "ｸﾞﾘｯﾄﾞ ：%d x %d  編集単位：%d x %d (&%d)", p.gridX, p.gridY, p.unitX, p.unitY, i);
    return text;
}

bool GridPresets::isCurrent(int i, const Options& options) const {
    const GridUnitPreset& p = presets_[std::size_t(i)];
    return p.used && p.gridX == options.grid_big_x && p.gridY == options.grid_big_y && p.unitX == options.eux &&
           p.unitY == options.euy;
}

std::string GridPresets::apply(int i, Options& options) const {
    const GridUnitPreset& p = presets_[std::size_t(i)];
    options.grid_big_x = atLeastOne(p.gridX);
    options.grid_big_y = atLeastOne(p.gridY);
    options.eux = atLeastOne(p.unitX);
    options.euy = atLeastOne(p.unitY);
    char text[160];
    std::snprintf(text, sizeof text, "ｸﾞﾘｯﾄﾞ：%d x %d  編集単位：%d x %d  に設定しました", options.grid_big_x,
                  options.grid_big_y, options.eux, options.euy);
    return text;
}

} // namespace kelo
