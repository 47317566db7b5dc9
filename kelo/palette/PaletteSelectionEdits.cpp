#include "kelo/palette/PaletteSelectionEdits.h"

#include <utility>

namespace kelo {

void liftSelection(const Palette& p, PaletteDocumentState& s) {
    const PaletteWalk w = s.selected.walk();
    for (int i = 0; i <= w.n; ++i) s.floating[i] = p[w.at(i)];
}

void moveFloatingSelection(Palette& p, PaletteDocumentState& s, int newStart) {
    restoreSelectionBackground(p, s);
    s.selected.set(newStart, s.selected.extent);
    const PaletteWalk w = s.selected.walk();
    for (int i = 0; i <= w.n; ++i) s.background[i] = p[w.at(i)];
    for (int i = 0; i <= w.n; ++i) p[w.at(i)] = s.floating[i];
}

void resetSelectionBackground(const Palette& p, PaletteDocumentState& s, bool copyColours) {
    s.background.fill(PaletteEntry{});
    if (!copyColours) return;
    const PaletteWalk w = s.selected.walk();
    for (int i = 0; i <= w.n; ++i) s.background[i] = p[w.at(i)];
}

void restoreSelectionBackground(Palette& p, const PaletteDocumentState& s) {
    const PaletteWalk w = s.selected.walk();
    for (int i = 0; i <= w.n; ++i) p[w.at(i)] = s.background[i];
}

void stampSelection(const Palette& p, PaletteDocumentState& s) {
    const PaletteWalk w = s.selected.walk();
    for (int i = 0; i <= w.n; ++i) s.background[i] = p[w.at(i)];
}

void swapSelectionWithBackground(Palette& p, PaletteDocumentState& s) {
    const PaletteWalk w = s.selected.walk();
    for (int i = 0; i <= w.n; ++i) std::swap(p[w.at(i)], s.background[i]);
}

} // namespace kelo
