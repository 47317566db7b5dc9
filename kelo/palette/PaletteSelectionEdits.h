#pragma once
// What the range-selection commands do to the palette, the selection and its
// two buffers (floating colours and background data, both indexed by the
// position in the selection's walk).
#include "kelo/document/palette/Palette.h"
#include "kelo/document/palette/PaletteDocumentState.h"

namespace kelo {

// Floating colours := the colours of the selected entries.
void liftSelection(const Palette& p, PaletteDocumentState& s);
// Action 0 or 1: the background data go back under the old position, the
// start moves to `newStart`, the colours now under it become the background
// data and the floating colours are written there.
void moveFloatingSelection(Palette& p, PaletteDocumentState& s, int newStart);
// Background data := the selection's colours (copyColours) or black.
void resetSelectionBackground(const Palette& p, PaletteDocumentState& s, bool copyColours);
// The background data are written back under the selection (the selection stays).
void restoreSelectionBackground(Palette& p, const PaletteDocumentState& s);
// The colours now under the selection become its background data.
void stampSelection(const Palette& p, PaletteDocumentState& s);
// The selected entries and the background data change places, position by position.
void swapSelectionWithBackground(Palette& p, PaletteDocumentState& s);

} // namespace kelo
