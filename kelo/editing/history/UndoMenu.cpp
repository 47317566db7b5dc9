#include "kelo/editing/history/UndoMenu.h"

#include "kelo/editing/history/CBackup.h"
#include "kelo/editing/history/UndoTexts.h"

#include <cstdio>

namespace kelo {
namespace {

std::string itemText(const char* action, int kind, std::string_view shortcut) {
    std::string text = action;
    if (kind >= 0) {
        text += " - ";
        text += undoKindName(kind);
    }
    if (!shortcut.empty()) {
        text += '\t';
        text += shortcut;
    }
    return text;
}

} // namespace

const char* undoRefusalText(const CanvasBusyState& s) {
    if (s.continuousDrawing) return "連続描画中はアンドゥ・リドゥを実行出来ません";
    if (s.lineChainOpen) return "連続直線描画中はアンドゥ・リドゥを実行出来ません";
    if (s.polygonSelecting) return "連続直線選択中はアンドゥ・リドゥを実行出来ません";
    if (s.bezierOpen) return "ベジェ曲線描画中はアンドゥ・リドゥを実行出来ません";
    return nullptr;
}

std::string undoItemText(int kind, std::string_view shortcut) { return itemText(undoMenuText(), kind, shortcut); }
std::string redoItemText(int kind, std::string_view shortcut) { return itemText(redoMenuText(), kind, shortcut); }

UndoMenuState undoMenuState(const CBackup* history, const CanvasBusyState& busy, std::string_view undoShortcut,
                            std::string_view redoShortcut) {
    UndoMenuState s;
    const int undoKind = history ? history->undoKind() : -1;
    const int redoKind = history ? history->redoKind() : -1;
    s.undoText = undoItemText(undoKind, undoShortcut);
    s.redoText = redoItemText(redoKind, redoShortcut);
    s.undoAvailable = undoKind >= 0;
    s.redoAvailable = redoKind >= 0;
    s.undoEnabled = s.undoAvailable && !busy.busy();
    s.redoEnabled = s.redoAvailable && !busy.busy();
    return s;
}

std::string historyLineText(const HistoryEntry& entry) {
    char head[32];
    std::snprintf(head, sizeof head, "%02d:%02d:%02d\t", entry.hour, entry.minute, entry.second);
    return head + std::string(undoKindName(entry.kind));
}

} // namespace kelo
