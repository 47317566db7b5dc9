#pragma once
// Where the main window, its bars and its tool windows were: the records kept
// in the settings store at exit and read at the next start.
//
// Sections: "WinState\<name>" for windows, "BarState\<name>" for bars; with
// "m_bSaveWindowEverySize" the screen size comes between
// ("WinState\1920x1080\<name>"), so each screen size keeps its own layout and
// a size seen for the first time starts from the defaults. The status bar's
// visibility is the key "show" of the window section "StatusBar".
//
// Window record, keys "0" … "11" (the numbering of the placement records
// these keys have always held):
//   "0"  44, the record's length
//   "1"  2 when the window is to come back maximised from minimised, else 0
//   "2"  show state: 0 hidden, 1 normal, 2 minimised, 3 maximised
//   "3"  the dock area of a tool window docked in the main window (1 left,
//        2 right, 4 top, 8 bottom); 0 for a floating or free window
//   "4" … "6"  -1 (minimised and maximised positions: the window system
//        places those itself)
//   "7" … "10" the normal rectangle: left, top, right, bottom (right and
//        bottom exclusive); screen coordinates of the window's inside for the
//        main window, free and floating windows; for a docked tool window its
//        rectangle inside the main window
//   "11" low byte 1 when visible, second byte 1 (the record is present)
// The main window's record section also keeps "layout": the main window's
// own description of its docked bars and windows (Qt's state, base64), which
// places them exactly; without it the records alone place them.
//
// Bar record, keys "0" … "3":
//   "0", "1"  left and top: screen position of a floating bar, position in
//             the main window of a docked one
//   "2"  the dock area (1 left, 2 right, 4 top, 8 bottom); 0 when floating
//   "3"  bytes from the lowest: floating (1) or docked (0), present (1),
//        the number of button rows (1), visible (1)
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelo {

class SettingsStore;

inline constexpr int kDockLeft = 1, kDockRight = 2, kDockTop = 4, kDockBottom = 8;
inline constexpr int kShowHidden = 0, kShowNormal = 1, kShowMinimised = 2, kShowMaximised = 3;

struct WindowRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const WindowRect&) const = default;
};

struct WindowRecord {
    std::int32_t length = 44;
    std::int32_t flags = 0;
    std::int32_t showCommand = kShowNormal;
    std::int32_t dockArea = 0;
    WindowRect normal;
    bool visible = false;
    bool operator==(const WindowRecord&) const = default;
};

struct BarRecord {
    int left = 0, top = 0;
    int dockArea = kDockTop;
    bool floating = false;
    int rows = 1;
    bool visible = true;
    bool operator==(const BarRecord&) const = default;
};

// The section prefix rule. Without a per-size layout the sizes are not used.
class WindowStateSections {
public:
    WindowStateSections(bool perScreenSize, int screenWidth, int screenHeight);
    std::string window(std::string_view name) const;  // "WinState\…"
    std::string bar(std::string_view name) const;     // "BarState\…"

private:
    std::string size_;  // "" or "1920x1080\"
};

// A record that is not present reads as nothing.
std::optional<WindowRecord> readWindowRecord(SettingsStore& store, const std::string& section);
void writeWindowRecord(SettingsStore& store, const std::string& section, const WindowRecord& record);
std::optional<BarRecord> readBarRecord(SettingsStore& store, const std::string& section);
void writeBarRecord(SettingsStore& store, const std::string& section, const BarRecord& record);

// The order in which the docked bars of one area go back: its lines by their
// stored position across the area (top to bottom, or left to right for the
// side areas), each line's bars by their stored position along it. Bars whose
// cross position is the same share a line.
std::vector<std::vector<std::string>> dockingLines(int dockArea,
                                                   const std::vector<std::pair<std::string, BarRecord>>& bars);

} // namespace kelo
