#pragma once
// The texts and states of the undo and redo items of the Edit menus and
// toolbars, and the canvas states in which undo and redo are refused.
#include <string>
#include <string_view>

namespace kelo {

class CBackup;
struct HistoryEntry;

// The canvas is busy: undo and redo are refused while one of these holds.
struct CanvasBusyState {
    bool continuousDrawing = false;  // tool 19 is active
    bool lineChainOpen = false;      // a continuous-line chain is open
    bool polygonSelecting = false;   // a polygon selection is being placed
    bool bezierOpen = false;         // a Bezier curve is open
    bool busy() const { return continuousDrawing || lineChainOpen || polygonSelecting || bezierOpen; }
};

// The refusal message for the first busy state, in the order the canvas
// checks them (tool 19, line chain, polygon selection, Bezier); null when
// undo and redo are allowed.
const char* undoRefusalText(const CanvasBusyState& state);

// "元に戻す(&U)" [" - " kind name] ["\t" shortcut]; kind −1: no entry.
std::string undoItemText(int kind, std::string_view shortcut);
// "やり直す(&R)" [" - " kind name] ["\t" shortcut].
std::string redoItemText(int kind, std::string_view shortcut);

struct UndoMenuState {
    std::string undoText;
    std::string redoText;
    bool undoAvailable = false;  // the application-wide flags (the palette window's items use these)
    bool redoAvailable = false;
    bool undoEnabled = false;    // the main menu and toolbar: available and the canvas not busy
    bool redoEnabled = false;
};

// The state for the active view's history (null: no image window).
// Shortcut texts come from the shortcut table ("Ctrl+Z", "Ctrl+Y" by
// default; empty when the command has no shortcut).
UndoMenuState undoMenuState(const CBackup* history, const CanvasBusyState& busy = {},
                            std::string_view undoShortcut = "Ctrl+Z", std::string_view redoShortcut = "Ctrl+Y");

// A line of the history window: "%02d:%02d:%02d\t%s" with the time the entry
// was made and its kind's name.
std::string historyLineText(const HistoryEntry& entry);

} // namespace kelo
