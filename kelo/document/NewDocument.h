#pragma once
// The values of the New-file dialog "新規作成" and the document they make.
#include "kelo/document/KelodrawDoc.h"

#include <memory>

namespace kelo {

class SettingsStore;

struct NewFileValues {
    int width = 320;
    int height = 240;
    int palette = 0;     // position in the palette list (built-in 0–6, then registered ones)
    int background = 0;  // 0 "黒", 1 "白"
};

// A side typed into the dialog: below 1 becomes 1, above 4000 becomes 4000.
int clampImageSide(int value);

// Section "Dialog\NewFile": read when the dialog is built, written on OK and on Cancel.
// A stored palette position beyond the list (paletteCount entries) becomes 0.
NewFileValues loadNewFileValues(SettingsStore* store, int paletteCount);
void saveNewFileValues(SettingsStore* store, const NewFileValues& values);

// The document of the New-file dialog's OK: one layer filled with the entry
// nearest to black (background 0) or white (1) of the chosen palette;
// modified, content valid. Null after the allocation message.
std::unique_ptr<CKelodrawDoc> createNewDocument(const NewFileValues& values, const Palette& palette);

} // namespace kelo
