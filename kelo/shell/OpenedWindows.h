#pragma once
// The images that were open at the last exit ("enable_save_opened_wnd"):
// section "OpenedFile" holds "count", and "OpenedFile\000", "OpenedFile\001",
// … one image each, in the order the windows were opened, with the keys
//   "filename"  the full path
//   "length", "flags", "show_cmd", "min_pos_x", "min_pos_y", "max_pos_x",
//   "max_pos_y", "pos_left", "pos_top", "pos_right", "pos_bottom"
//               the window's placement in the main window's image area, as
//               in the window records of WindowState.h (44, 0, show state,
//               four times -1, the normal rectangle)
//   "zoom", "scroll_x", "scroll_y", "grid", "layer_show_type", "layer_num"
//               the view: zoom index, scroll position, grid shown, layer show
//               mode, edit layer
//   "col1", "col2", "sel_col"  drawing, background and current palette entry
//   "active"    1 for the window that was active
//   "PosZoom", "PosZoomSub", "PosReduction", "PosScrollX", "PosScrollY"
//               the position window's scale (default 1), scale index,
//               reduction flag and scroll origin for this image
//   "LayScrollY"  the layer window's scroll position for this image
// The list is written afresh at every orderly exit; untitled images and
// images whose file is gone are not listed.
#include "kelo/shell/WindowState.h"

#include <string>
#include <vector>

namespace kelo {

class SettingsStore;

// What the position window keeps for one image.
struct PositionViewState {
    int zoom = 1;
    int zoomSub = 0;
    int reduction = 0;
    int scrollX = 0, scrollY = 0;
    bool operator==(const PositionViewState&) const = default;
};

struct OpenedWindow {
    std::string filename;
    int length = 44;
    int flags = 0;
    int showCommand = kShowNormal;
    WindowRect normal;
    int zoom = 0;
    int scrollX = 0, scrollY = 0;
    bool grid = false;
    int layerShowType = 0;
    int layerNum = 0;
    int col1 = 0, col2 = 0, selCol = 0;
    bool active = false;
    PositionViewState position;
    int layerScrollY = 0;
    bool operator==(const OpenedWindow&) const = default;
};

// The list of the last exit, in order.
std::vector<OpenedWindow> readOpenedWindows(SettingsStore& store);

// The exit's list: starts empty (count 0); each window that closes adds itself.
class OpenedWindowList {
public:
    explicit OpenedWindowList(SettingsStore& store);
    void append(const OpenedWindow& window);
    int count() const { return count_; }

private:
    SettingsStore& store_;
    int count_ = 0;
};

} // namespace kelo
