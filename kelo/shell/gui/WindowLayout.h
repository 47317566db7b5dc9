#pragma once
// Where the main window, its bars and its tool windows are: saved at exit and
// restored at start (the records are described in kelo/shell/WindowState.h).
//
// How a tool window takes part (the position window, the animation windows):
// make the window in the main frame's constructor (a QDockWidget of the
// frame, or a top-level window with the frame as parent) and register it once
// with its settings name, its default size and whether it is shown when
// nothing is stored:
//
//     frame.windowLayout().addToolWindow({"PosDlg", positionDock, QSize(320, 320), false});
//
// The layout then saves its record at exit and brings it back at start; a
// window registered after the start-up restore gets its record at once. The
// window's own command ("ID_MENU_SHOW_POSITION_WINDOW") is the dock's toggle
// action or a toggle of the window's visibility.
#include "kelo/shell/WindowState.h"

#include <QByteArray>
#include <QSize>

#include <functional>
#include <string>
#include <vector>

class QDockWidget;
class QMainWindow;
class QToolBar;
class QWidget;

namespace kelo {

class SettingsStore;
struct Options;

class WindowLayout {
public:
    struct ToolWindow {
        const char* name;             // settings name ("LayDlg")
        QWidget* window;              // a QDockWidget of the frame, or a top-level tool window
        QSize defaultSize;            // empty: as the window is made
        bool shownByDefault = false;
        bool positionOnly = false;    // only the position comes back; the window keeps its size
        std::function<void()> placeByDefault = {};  // where it goes when nothing is stored
    };

    WindowLayout(QMainWindow& frame, const Options& options);

    // The five bars, in their stored order ("ToolBar", "ToolPalette", "Torn", "OptionBar", "LayerBar").
    void addBar(const char* name, QToolBar* bar);
    // A tool window (hidden, with its default size, until the start-up restore shows it).
    void addToolWindow(ToolWindow window);
    const std::vector<ToolWindow>& toolWindows() const { return windows_; }

    // Start-up, before the frame is shown: the frame's placement, the bars
    // and the status bar (bars and status bar only with enable_save_window_status).
    void restoreFrame(SettingsStore& store);
    // Shows the frame, maximised when it was left so.
    void showFrame();
    // Start-up, after the frame is shown: every tool window as stored, or as
    // by default.
    void restoreToolWindows(SettingsStore& store);
    // Exit: the palette window, the frame and its bars (unless the frame is
    // minimised), the other tool windows, the status bar.
    void save(SettingsStore& store) const;

    // ID_MENU_SHOW_BAR_INSIDE: every floating bar and floating tool window to
    // the top-left corner of the screen.
    void moveFloatingInside();

    // The section names for the screen in use.
    WindowStateSections sections() const;

private:
    struct Bar {
        std::string name;
        QToolBar* bar;
    };
    WindowRecord captureWindow(const ToolWindow& window) const;
    void applyWindow(const ToolWindow& window, const WindowRecord& record);
    void placeByDefault(const ToolWindow& window);
    void restoreToolWindow(SettingsStore& store, const ToolWindow& window);
    void dockBarsFromRecords(const std::vector<std::pair<std::string, BarRecord>>& records);

    QMainWindow& frame_;
    const Options& options_;
    std::vector<Bar> bars_;
    std::vector<ToolWindow> windows_;
    SettingsStore* restoredFrom_ = nullptr;  // set once restoreToolWindows() has run
    bool exactLayout_ = false;   // the frame's stored layout placed the docked bars and windows
    bool showMaximised_ = false;
};

} // namespace kelo
