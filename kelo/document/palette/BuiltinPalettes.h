#pragma once
// The built-in palettes, in the order of the palette list shown by the
// New-file dialog and the palette window's "新規作成" command.
#include "kelo/document/palette/Palette.h"

#include <string>
#include <vector>

namespace kelo {

enum BuiltinPaletteId {
    kPaletteKelo256 = 0,
    kPaletteSystem = 1,
    kPalette16Colour = 2,
    kPaletteRgb332 = 3,
    kPaletteGrayscale = 4,
    kPaletteAllBlack = 5,
    kPaletteAllWhite = 6,
    kBuiltinPaletteCount = 7
};

// The captions of the seven built-in palettes ("KELO用 256色ｶﾗｰﾊﾟﾚｯﾄ", …).
const std::vector<std::string>& builtinPaletteCaptions();

// Fills `out` with built-in palette `id` (0–6). Returns false for another id
// (registered palettes, 7 and up, are loaded from their files by the caller).
bool builtinPalette(int id, Palette& out);

// The 16 colours of the 16-colour table (entries 0–15).
const std::array<PaletteEntry, 16>& sixteenColourTable();

} // namespace kelo
