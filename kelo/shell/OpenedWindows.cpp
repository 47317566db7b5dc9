#include "kelo/shell/OpenedWindows.h"

#include "kelo/base/SettingsStore.h"

#include <cstdio>

namespace kelo {
namespace {

constexpr const char* kListSection = "OpenedFile";

std::string entrySection(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "OpenedFile\\%03d", i);
    return name;
}

// The keys after "filename", with the fields behind them; reading and writing walk the same table.
struct IntKey {
    const char* key;
    int OpenedWindow::*plain = nullptr;
    int WindowRect::*rect = nullptr;
    int PositionViewState::*position = nullptr;
    int fixed = 0;  // written for keys without a field (the minimised and maximised positions)
    bool OpenedWindow::*flag = nullptr;  // 0 or 1, true when non-zero
};

const IntKey kIntKeys[] = {
    {"length", &OpenedWindow::length},
    {"flags", &OpenedWindow::flags},
    {"show_cmd", &OpenedWindow::showCommand},
    {"min_pos_x", nullptr, nullptr, nullptr, -1},
    {"min_pos_y", nullptr, nullptr, nullptr, -1},
    {"max_pos_x", nullptr, nullptr, nullptr, -1},
    {"max_pos_y", nullptr, nullptr, nullptr, -1},
    {"pos_left", nullptr, &WindowRect::left},
    {"pos_top", nullptr, &WindowRect::top},
    {"pos_right", nullptr, &WindowRect::right},
    {"pos_bottom", nullptr, &WindowRect::bottom},
    {"zoom", &OpenedWindow::zoom},
    {"scroll_x", &OpenedWindow::scrollX},
    {"scroll_y", &OpenedWindow::scrollY},
    {"grid", nullptr, nullptr, nullptr, 0, &OpenedWindow::grid},
    {"layer_show_type", &OpenedWindow::layerShowType},
    {"layer_num", &OpenedWindow::layerNum},
    {"col1", &OpenedWindow::col1},
    {"col2", &OpenedWindow::col2},
    {"sel_col", &OpenedWindow::selCol},
    {"active", nullptr, nullptr, nullptr, 0, &OpenedWindow::active},
    {"PosZoom", nullptr, nullptr, &PositionViewState::zoom},
    {"PosZoomSub", nullptr, nullptr, &PositionViewState::zoomSub},
    {"PosReduction", nullptr, nullptr, &PositionViewState::reduction},
    {"PosScrollX", nullptr, nullptr, &PositionViewState::scrollX},
    {"PosScrollY", nullptr, nullptr, &PositionViewState::scrollY},
    {"LayScrollY", &OpenedWindow::layerScrollY},
};

int* field(OpenedWindow& w, const IntKey& k) {
    if (k.plain) return &(w.*k.plain);
    if (k.rect) return &(w.normal.*k.rect);
    if (k.position) return &(w.position.*k.position);
    return nullptr;
}

} // namespace

std::vector<OpenedWindow> readOpenedWindows(SettingsStore& store) {
    std::vector<OpenedWindow> list;
    const int count = store.readInt(kListSection, "count", 0);
    for (int i = 0; i < count; ++i) {
        const std::string section = entrySection(i);
        OpenedWindow w;
        w.filename = store.readString(section, "filename", "");
        for (const IntKey& k : kIntKeys) {
            if (int* f = field(w, k)) *f = store.readInt(section, k.key, *f);
            if (k.flag) w.*k.flag = store.readInt(section, k.key, 0) != 0;
        }
        list.push_back(std::move(w));
    }
    return list;
}

OpenedWindowList::OpenedWindowList(SettingsStore& store) : store_(store) { store_.writeInt(kListSection, "count", 0); }

void OpenedWindowList::append(const OpenedWindow& window) {
    const std::string section = entrySection(count_);
    OpenedWindow w = window;
    store_.writeString(section, "filename", w.filename);
    for (const IntKey& k : kIntKeys) {
        const int* f = field(w, k);
        store_.writeInt(section, k.key, f ? *f : k.flag ? int(w.*k.flag) : k.fixed);
    }
    store_.writeInt(kListSection, "count", ++count_);
}

} // namespace kelo
