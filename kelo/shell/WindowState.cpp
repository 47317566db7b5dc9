#include "kelo/shell/WindowState.h"

#include "kelo/base/SettingsStore.h"

#include <algorithm>
#include <array>
#include <map>

namespace kelo {
namespace {

constexpr int kWindowKeys = 12;
constexpr int kBarKeys = 4;
constexpr int kPresent = 1 << 8;

const char* keyName(int i) {
    static const std::array<std::string, kWindowKeys> names = [] {
        std::array<std::string, kWindowKeys> n;
        for (int k = 0; k < kWindowKeys; ++k) n[std::size_t(k)] = std::to_string(k);
        return n;
    }();
    return names[std::size_t(i)].c_str();
}

bool isPresent(SettingsStore& store, const std::string& section, int statusKey) {
    return (store.readInt(section, keyName(statusKey), 0) & kPresent) != 0;
}

} // namespace

WindowStateSections::WindowStateSections(bool perScreenSize, int screenWidth, int screenHeight) {
    if (perScreenSize) size_ = std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + "\\";
}

std::string WindowStateSections::window(std::string_view name) const {
    return "WinState\\" + size_ + std::string(name);
}

std::string WindowStateSections::bar(std::string_view name) const {
    return "BarState\\" + size_ + std::string(name);
}

std::optional<WindowRecord> readWindowRecord(SettingsStore& store, const std::string& section) {
    if (!isPresent(store, section, 11)) return std::nullopt;
    std::array<std::int32_t, kWindowKeys> v{};
    for (int k = 0; k < kWindowKeys; ++k) v[std::size_t(k)] = store.readInt(section, keyName(k), 0);
    WindowRecord r;
    r.length = v[0];
    r.flags = v[1];
    r.showCommand = v[2];
    r.dockArea = v[3];
    r.normal = {v[7], v[8], v[9], v[10]};
    r.visible = (v[11] & 0xFF) != 0;
    return r;
}

void writeWindowRecord(SettingsStore& store, const std::string& section, const WindowRecord& r) {
    const std::int32_t v[kWindowKeys] = {r.length,        r.flags,       r.showCommand,    r.dockArea,
                                         -1,              -1,            -1,               r.normal.left,
                                         r.normal.top,    r.normal.right, r.normal.bottom, kPresent | (r.visible ? 1 : 0)};
    for (int k = 0; k < kWindowKeys; ++k) store.writeInt(section, keyName(k), v[k]);
}

std::optional<BarRecord> readBarRecord(SettingsStore& store, const std::string& section) {
    if (!isPresent(store, section, 3)) return std::nullopt;
    BarRecord r;
    r.left = store.readInt(section, keyName(0), 0);
    r.top = store.readInt(section, keyName(1), 0);
    r.dockArea = store.readInt(section, keyName(2), 0);
    const auto bits = std::uint32_t(store.readInt(section, keyName(3), 0));
    r.floating = (bits & 0xFF) != 0;
    r.rows = std::max(1, int((bits >> 16) & 0xFF));
    r.visible = ((bits >> 24) & 0xFF) != 0;
    return r;
}

void writeBarRecord(SettingsStore& store, const std::string& section, const BarRecord& r) {
    store.writeInt(section, keyName(0), r.left);
    store.writeInt(section, keyName(1), r.top);
    store.writeInt(section, keyName(2), r.floating ? 0 : r.dockArea);
    const std::uint32_t bits = (r.floating ? 1u : 0u) | std::uint32_t(kPresent) |
                               (std::uint32_t(std::clamp(r.rows, 1, 255)) << 16) | ((r.visible ? 1u : 0u) << 24);
    store.writeInt(section, keyName(3), std::int32_t(bits));
}

std::vector<std::vector<std::string>> dockingLines(int dockArea,
                                                   const std::vector<std::pair<std::string, BarRecord>>& bars) {
    const bool sides = dockArea == kDockLeft || dockArea == kDockRight;
    // cross position → (position along the line, name), in stored order for equal positions
    std::map<int, std::vector<std::pair<int, std::string>>> lines;
    for (const auto& [name, r] : bars) {
        if (r.floating || r.dockArea != dockArea) continue;
        const int across = sides ? r.left : r.top;
        const int along = sides ? r.top : r.left;
        lines[across].emplace_back(along, name);
    }
    std::vector<std::vector<std::string>> result;
    for (auto& [across, line] : lines) {
        std::stable_sort(line.begin(), line.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> names;
        for (auto& entry : line) names.push_back(std::move(entry.second));
        result.push_back(std::move(names));
    }
    return result;
}

} // namespace kelo
