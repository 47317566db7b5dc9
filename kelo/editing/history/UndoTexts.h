#pragma once
// Display texts of the undo history: the Edit menu's undo/redo captions and
// the name of every undo kind (0–85). The history prefixes the captions with
// the name of the entry that would be applied.
namespace kelo {

inline constexpr int kUndoKindCount = 86;
// Every name fits an 80-byte slot (at most 79 bytes plus the terminator).
inline constexpr int kUndoKindNameSlot = 80;

// "元に戻す(&U)" (string 2201) and "やり直す(&R)" (string 2202).
const char* undoMenuText();
const char* redoMenuText();

// The name of undo kind `kind` (UTF-8); "" for a number outside 0–85.
const char* undoKindName(int kind);

} // namespace kelo
