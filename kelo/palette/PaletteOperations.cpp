#include "kelo/palette/PaletteOperations.h"

#include "kelo/editing/HistoryHost.h"
#include "kelo/document/palette/BuiltinPalettes.h"
#include "kelo/document/palette/NearestColour.h"
#include "kelo/palette/PaletteSelectionEdits.h"
#include "kelo/palette/PaletteHistoryKinds.h"
#include "kelo/palette/PalettePixels.h"
#include "kelo/base/Reporter.h"

namespace kelo {
namespace {
constexpr const char* kCaption = "カラーパレット";
constexpr const char* kNoImage = "画像へアクセス出来ません。";
} // namespace

PaletteOperations::PaletteOperations(Reporter& reporter) : reporter_(reporter) { ensurePaletteHistoryKinds(); }

void PaletteOperations::bind(CKelodrawDoc* doc, UndoRecorder* history, HistoryHost* host) {
    if (doc_) cancelDrag();
    entryDrag_ = EntryDrag{};
    rangeDrag_ = RangeDrag{};
    doc_ = doc;
    history_ = history;
    host_ = host;
    if (onPaletteChanged) onPaletteChanged();
    coloursChanged();
    if (onSelectionChanged) onSelectionChanged();
}

void PaletteOperations::release() {
    entryDrag_ = EntryDrag{};
    rangeDrag_ = RangeDrag{};
    doc_ = nullptr;
    history_ = nullptr;
    host_ = nullptr;
    if (onPaletteChanged) onPaletteChanged();
    coloursChanged();
    if (onSelectionChanged) onSelectionChanged();
}

bool PaletteOperations::record(int kind, int a1, int a2) {
    // A curve left open on the canvas is finished first: its pixels must not
    // be remapped under its preview, and its entry comes before this one.
    if (host_) host_->finishOpenWork();
    return history_ ? history_->record(kind, a1, a2) : true;
}

void PaletteOperations::paletteChanged(bool toView) {
    if (toView && host_) host_->paletteChanged();
    if (onPaletteChanged) onPaletteChanged();
}

void PaletteOperations::pixelsChanged() {
    if (host_) host_->layersChanged();
    if (onPixelsChanged) onPixelsChanged();
}

void PaletteOperations::coloursChanged() {
    toldColours_ = colourState();
    if (onColoursChanged) onColoursChanged();
}

std::array<std::uint8_t, 3> PaletteOperations::colourState() const {
    if (!doc_) return {};
    return {st().drawingColour, st().backgroundColour, st().currentEntry};
}

void PaletteOperations::mapColours(const IndexMap& map) {
    PaletteDocumentState& s = st();
    s.drawingColour = map[s.drawingColour];
    s.backgroundColour = map[s.backgroundColour];
    s.currentEntry = map[s.currentEntry];
}

void PaletteOperations::historyApplied() {
    if (doc_ && colourState() != toldColours_) coloursChanged();
}

void PaletteOperations::selectionChanged() {
    if (onSelectionChanged) onSelectionChanged();
}

void PaletteOperations::noDocumentMessage() { reporter_.message(kNoImage, kCaption, MessageIcon::Warning); }

// ---- colour pair -------------------------------------------------------------

std::uint8_t PaletteOperations::drawingColour() const { return doc_ ? st().drawingColour : 0; }
std::uint8_t PaletteOperations::backgroundColour() const { return doc_ ? st().backgroundColour : 0; }
std::uint8_t PaletteOperations::currentEntry() const { return doc_ ? st().currentEntry : 0; }

void PaletteOperations::setDrawingColour(int index) {
    if (!doc_) return;
    st().drawingColour = st().currentEntry = static_cast<std::uint8_t>(index & 255);
    coloursChanged();
}

void PaletteOperations::setBackgroundColour(int index) {
    if (!doc_) return;
    st().backgroundColour = st().currentEntry = static_cast<std::uint8_t>(index & 255);
    coloursChanged();
}

void PaletteOperations::adoptColours(int drawing, int background) {
    if (!doc_) return;
    const auto d = static_cast<std::uint8_t>(drawing & 255), b = static_cast<std::uint8_t>(background & 255);
    if (d == st().drawingColour && b == st().backgroundColour) return;
    if (d != st().drawingColour) st().currentEntry = d;
    else st().currentEntry = b;
    st().drawingColour = d;
    st().backgroundColour = b;
    coloursChanged();
}

void PaletteOperations::exchangeColours() {
    if (!doc_) return;
    std::swap(st().drawingColour, st().backgroundColour);
    coloursChanged();
}

void PaletteOperations::drawingColourToBackground() {
    if (!doc_) return;
    st().backgroundColour = st().drawingColour;
    coloursChanged();
}

// ---- channels of the current entry --------------------------------------------

bool PaletteOperations::setCurrentChannel(int channel, int value, bool rec) {
    if (!doc_ || channel < 0 || channel > 2) return false;
    const int index = st().currentEntry;
    const std::uint8_t v = clampChannel(value);
    if (channelValue(doc_->palette[index], channel) == v) return false;
    if (rec) record(0, index);
    setChannelValue(doc_->palette[index], channel, v);
    paletteChanged();
    return true;
}

bool PaletteOperations::stepCurrentChannel(int channel, int delta, bool fifteenBitSteps) {
    if (!doc_ || channel < 0 || channel > 2) return false;
    const int index = st().currentEntry;
    const PaletteEntry before = doc_->palette[index];
    const PaletteEntry after =
        fifteenBitSteps ? stepChannel15(before, channel, delta) : stepChannel(before, channel, delta);
    if (sameRgb(before, after)) return false;
    record(0, index);
    PaletteEntry& e = doc_->palette[index];
    e.red = after.red;
    e.green = after.green;
    e.blue = after.blue;
    paletteChanged();
    return true;
}

bool PaletteOperations::setEntryColour(int index, int red, int green, int blue, bool background) {
    if (!doc_) return false;
    index &= 255;
    record(0, index);
    PaletteEntry& e = doc_->palette[index];
    e.red = clampChannel(red);
    e.green = clampChannel(green);
    e.blue = clampChannel(blue);
    paletteChanged();
    if (background) setBackgroundColour(index);
    else setDrawingColour(index);
    return true;
}

// ---- selection commands ---------------------------------------------------------

bool PaletteOperations::endSelection() {
    if (!doc_ || !st().selected.exists) return false;
    record(3);
    st().selected.clear();
    selectionChanged();
    return true;
}

bool PaletteOperations::selectAll(int action) {
    if (!doc_) return false;
    record(4);
    st().selected.set(0, 255);
    resetSelectionBackground(doc_->palette, st(), action == kPaletteActionCopy);
    selectionChanged();
    return true;
}

bool PaletteOperations::removeSelection(int kind) {
    if (!doc_ || !st().selected.exists) return false;
    record(kind);
    restoreSelectionBackground(doc_->palette, st());
    st().selected.clear();
    paletteChanged();
    selectionChanged();
    return true;
}

bool PaletteOperations::stampSelection() {
    if (!doc_ || !st().selected.exists) return false;
    record(9);
    kelo::stampSelection(doc_->palette, st());
    selectionChanged();
    return true;
}

bool PaletteOperations::swapWithBackground() {
    if (!doc_ || !st().selected.exists) return false;
    record(10);
    swapSelectionWithBackground(doc_->palette, st());
    paletteChanged();
    return true;
}

// ---- colour arithmetic ----------------------------------------------------------

bool PaletteOperations::rangeCommand(int kind, const std::function<void(Palette&, const PaletteWalk&)>& change,
                                     bool rec) {
    if (!doc_) return false;
    if (rec) record(kind);
    change(doc_->palette, st().selected.walk());
    paletteChanged();
    return true;
}

bool PaletteOperations::linearGradient() {
    if (!doc_ || st().selected.walk().n == 0) return false;
    return rangeCommand(11, [](Palette& p, const PaletteWalk& w) { kelo::linearGradient(p, w); }, true);
}

bool PaletteOperations::stepGradient(const std::array<float, 3>& initial, const std::array<float, 3>& step,
                                     bool rec) {
    return rangeCommand(12, [&](Palette& p, const PaletteWalk& w) { kelo::stepGradient(p, w, initial, step); },
                        rec);
}

bool PaletteOperations::invert() {
    return rangeCommand(13, [](Palette& p, const PaletteWalk& w) { invertColours(p, w); }, true);
}

bool PaletteOperations::grayscale() {
    return rangeCommand(14, [](Palette& p, const PaletteWalk& w) { kelo::grayscale(p, w); }, true);
}

bool PaletteOperations::lighten() {
    return rangeCommand(15, [](Palette& p, const PaletteWalk& w) { kelo::lighten(p, w); }, true);
}

bool PaletteOperations::brightness(int percent, bool rec) {
    return rangeCommand(16, [&](Palette& p, const PaletteWalk& w) { kelo::brightness(p, w, percent); }, rec);
}

bool PaletteOperations::channelArithmetic(const ChannelOperations& ops, bool rec) {
    return rangeCommand(17, [&](Palette& p, const PaletteWalk& w) { kelo::channelArithmetic(p, w, ops); }, rec);
}

bool PaletteOperations::channelSwap(int pair) {
    if (!doc_ || pair < 0 || pair > 2) return false;
    record(18, pair);
    kelo::channelSwap(doc_->palette, st().selected.walk(), pair);
    paletteChanged();
    return true;
}

bool PaletteOperations::fifteenBit() {
    return rangeCommand(79, [](Palette& p, const PaletteWalk& w) { kelo::fifteenBit(p, w); }, true);
}

Palette PaletteOperations::snapshot() const { return doc_ ? doc_->palette : Palette{}; }

void PaletteOperations::restorePalette(const Palette& saved) {
    if (!doc_) return;
    doc_->palette = saved;
    paletteChanged();
}

PaletteEntry PaletteOperations::firstWalkEntry() const {
    return doc_ ? doc_->palette[st().selected.walk().at(0)] : PaletteEntry{};
}

// ---- whole palette --------------------------------------------------------------

bool PaletteOperations::builtinPalette(int id) {
    if (!doc_) return false;
    Palette p{};
    if (id >= 0 && id < kBuiltinPaletteCount) {
        if (!kelo::builtinPalette(id, p)) return false;
    } else {
        p = doc_->palette;  // what a short registered file leaves
        if (!registeredPalette || !registeredPalette(id, p)) return false;
    }
    return replacePalette(24, p);
}

bool PaletteOperations::replacePalette(int kind, const Palette& p) {
    if (!doc_) return false;
    cancelDrag();
    record(kind);
    st().selected.clear();
    for (int i = 0; i < 256; ++i) {
        doc_->palette[i].red = p[i].red;
        doc_->palette[i].green = p[i].green;
        doc_->palette[i].blue = p[i].blue;
    }
    paletteChanged();
    selectionChanged();
    return true;
}

bool PaletteOperations::pasteEntries(int position, int step, const std::vector<PaletteEntry>& colours) {
    if (!doc_ || colours.empty() || colours.size() > 256) return false;
    cancelDrag();
    const int n = int(colours.size()) - 1;
    const int start = position & 255, extent = (step < 0 ? -1 : 1) * n;
    record(7, start, extent);
    st().selected.set(start, extent);
    const PaletteWalk w = st().selected.walk();
    for (int i = 0; i <= n; ++i) st().background[std::size_t(i)] = doc_->palette[w.at(i)];
    for (int i = 0; i <= n; ++i) {
        PaletteEntry& e = doc_->palette[w.at(i)];
        e.red = colours[std::size_t(i)].red;
        e.green = colours[std::size_t(i)].green;
        e.blue = colours[std::size_t(i)].blue;
    }
    paletteChanged();
    selectionChanged();
    return true;
}

bool PaletteOperations::compactUnused() {
    if (!doc_) {
        noDocumentMessage();
        return false;
    }
    PaletteFloatingPixels* floating = floatingPixelsOf(host_);
    int used = 0;
    const IndexMap map = compactionMap(usedIndices(*doc_, floating), used);
    if (used == 256) {
        reporter_.message("未使用の色は有りませんでした。", kCaption, MessageIcon::Information);
        return false;
    }
    bool blackTail = true;
    for (int i = used; i < 256; ++i)
        if (doc_->palette[i].red || doc_->palette[i].green || doc_->palette[i].blue) blackTail = false;
    if (isIdentity(map) && blackTail) {
        reporter_.message("未使用色削除の必要はありません。", kCaption, MessageIcon::Information);
        return false;
    }
    cancelDrag();
    record(85);
    remapImagePixels(*doc_, floating, map);
    doc_->palette = permutePalette(doc_->palette, map);
    for (int i = used; i < 256; ++i) {
        doc_->palette[i].red = doc_->palette[i].green = doc_->palette[i].blue = 0;
    }
    mapColours(map);
    PaletteDocumentState& s = st();
    s.searchDuplicates = s.searchUsed = s.searchUnused = false;
    s.marks.fill(1);
    pixelsChanged();
    paletteChanged();
    coloursChanged();
    selectionChanged();
    return true;
}

// ---- searches -------------------------------------------------------------------

bool PaletteOperations::research() {
    if (!doc_) {
        noDocumentMessage();
        return false;
    }
    PaletteDocumentState& s = st();
    std::array<std::uint8_t, 256> marks{};
    marks.fill(1);
    if (s.searchDuplicates) marks = duplicateMarks(doc_->palette);
    if (s.searchUsed || s.searchUnused) {
        const auto occurs = editLayerIndices(*doc_);
        for (int i = 0; i < 256; ++i) {
            const bool hit = s.searchUsed ? occurs[i] != 0 : occurs[i] == 0;
            if (!hit) marks[i] = 0;
        }
    }
    s.marks = marks;
    selectionChanged();
    return true;
}

bool PaletteOperations::toggleDuplicatesSearch() {
    if (!doc_) {
        noDocumentMessage();
        return false;
    }
    st().searchDuplicates = !st().searchDuplicates;
    return research();
}

bool PaletteOperations::toggleUsedSearch() {
    if (!doc_) {
        noDocumentMessage();
        return false;
    }
    st().searchUsed = !st().searchUsed;
    st().searchUnused = false;
    return research();
}

bool PaletteOperations::toggleUnusedSearch() {
    if (!doc_) {
        noDocumentMessage();
        return false;
    }
    st().searchUnused = !st().searchUnused;
    st().searchUsed = false;
    return research();
}

int PaletteOperations::nearestEntry(int red, int green, int blue) const {
    return doc_ ? NearestColour::search(doc_->palette, red, green, blue) : 0;
}

// ---- mode 0: picks and single-entry drags ------------------------------------------

void PaletteOperations::buildEntryPreview() {
    EntryDrag& d = entryDrag_;
    d.preview = doc_->palette;
    if (d.target < 0 || d.target == d.source) return;
    if (d.action == kPaletteActionCopy) {
        d.preview[d.target].red = d.preview[d.source].red;
        d.preview[d.target].green = d.preview[d.source].green;
        d.preview[d.target].blue = d.preview[d.source].blue;
    } else {
        std::swap(d.preview[d.target], d.preview[d.source]);
    }
}

void PaletteOperations::pickPress(int cell, bool right, int action) {
    cell &= 255;
    if (entryDrag_.active) {
        if (right) cancelDrag();
        return;
    }
    if (!doc_) return;
    if (right) {
        setBackgroundColour(cell);
        return;
    }
    setDrawingColour(cell);
    if (action < kPaletteActionCopy || action > kPaletteActionPosition) return;
    entryDrag_ = EntryDrag{};
    entryDrag_.active = true;
    entryDrag_.action = action;
    entryDrag_.source = st().drawingColour;
    entryDrag_.target = cell;
    buildEntryPreview();
}

void PaletteOperations::pickMove(int cell) {
    if (!entryDrag_.active || !doc_) return;
    cell &= 255;
    if (cell == entryDrag_.target) return;
    entryDrag_.target = cell;
    buildEntryPreview();
    if (onPaletteChanged) onPaletteChanged();
}

void PaletteOperations::pickRelease(int cell) {
    if (!entryDrag_.active || !doc_) return;
    const EntryDrag d = entryDrag_;
    entryDrag_ = EntryDrag{};
    const int target = cell & 255;
    const int source = d.source;
    if (target == source) {
        if (onPaletteChanged) onPaletteChanged();
        return;
    }
    Palette& p = doc_->palette;
    switch (d.action) {
    case kPaletteActionCopy:
        record(19, target);
        p[target].red = p[source].red;
        p[target].green = p[source].green;
        p[target].blue = p[source].blue;
        break;
    case kPaletteActionSwap:
        record(20, source, target);
        std::swap(p[source], p[target]);
        break;
    case kPaletteActionPosition: {
        record(21, source, target);
        std::swap(p[source], p[target]);
        IndexMap map = identityMap();
        map[source] = static_cast<std::uint8_t>(target);
        map[target] = static_cast<std::uint8_t>(source);
        remapImagePixels(*doc_, floatingPixelsOf(host_), map);
        // The pair keeps its colours: the drawing colour is the source and
        // so becomes the target, as for the other drags.
        mapColours(map);
        pixelsChanged();
        break;
    }
    default: break;
    }
    paletteChanged();
    setDrawingColour(target);
}

// ---- mode 1: range selection and moves ----------------------------------------------

bool PaletteOperations::rangePress(int cell, bool right, int action, bool* endedSelection) {
    cell &= 255;
    if (endedSelection) *endedSelection = false;
    if (rangeDragging()) {
        if (right) cancelDrag();
        return true;
    }
    if (!doc_) return true;
    PaletteDocumentState& s = st();
    if (right) {
        if (s.selected.exists && !s.selected.contains(cell)) {
            endSelection();
            if (endedSelection) *endedSelection = true;
            return true;
        }
        return false;
    }
    rangeDrag_ = RangeDrag{};
    rangeDrag_.action = action;
    rangeDrag_.pressCell = cell;
    if (s.selected.contains(cell)) {
        rangeDrag_.kind = RangeDrag::Move;
        rangeDrag_.liftStart = s.selected.start;
        rangeDrag_.kept = doc_->palette;
        liftSelection(doc_->palette, s);
        reporter_.status(rangeMoveStatus(s.selected.start, s.selected.start, s.selected.extent));
        return true;
    }
    rangeDrag_.kind = RangeDrag::New;
    rangeDrag_.oldSelection = s.selected;
    rangeDrag_.oldBackground = s.background;
    s.selected.set(cell, 0);
    reporter_.status(rangeSelectionStatus(cell, 0));
    selectionChanged();
    return true;
}

void PaletteOperations::applyMove(int newStart) {
    PaletteDocumentState& s = st();
    newStart &= 255;
    if (newStart == s.selected.start) return;
    if (rangeDrag_.action <= kPaletteActionCopy) {
        moveFloatingSelection(doc_->palette, s, newStart);
        paletteChanged();
    } else {
        const PaletteWalk lifted{rangeDrag_.liftStart, s.selected.steps(), s.selected.direction()};
        doc_->palette = permutePalette(rangeDrag_.kept, blockMoveMap(lifted, newStart));
        s.selected.set(newStart, s.selected.extent);
        // A position move shows its result on the image only once the pixels follow.
        paletteChanged(rangeDrag_.action != kPaletteActionPosition);
    }
    selectionChanged();
}

void PaletteOperations::rangeMove(int cell) {
    if (!doc_ || !rangeDragging()) return;
    cell &= 255;
    PaletteDocumentState& s = st();
    if (rangeDrag_.kind == RangeDrag::New) {
        const int extent = cell - s.selected.start;
        if (extent != s.selected.extent) {
            s.selected.set(s.selected.start, extent);
            selectionChanged();
        }
        reporter_.status(rangeSelectionStatus(s.selected.start, s.selected.extent));
        return;
    }
    const int newStart = rangeDrag_.liftStart + (cell - rangeDrag_.pressCell);
    applyMove(newStart);
    reporter_.status(rangeMoveStatus(rangeDrag_.liftStart, newStart, s.selected.extent));
}

void PaletteOperations::rangeRelease(int cell) {
    if (!doc_ || !rangeDragging()) return;
    rangeMove(cell);
    PaletteDocumentState& s = st();
    const RangeDrag d = rangeDrag_;
    rangeDrag_ = RangeDrag{};
    if (d.kind == RangeDrag::New) {
        const CPaletteSelected chosen = s.selected;
        s.selected = d.oldSelection;
        s.background = d.oldBackground;
        record(1);
        s.selected = chosen;
        resetSelectionBackground(doc_->palette, s, d.action == kPaletteActionCopy);
        selectionChanged();
        return;
    }
    if (s.selected.start == d.liftStart) return;
    const int kind = d.action <= kPaletteActionCopy ? 2 : (d.action == kPaletteActionSwap ? 81 : 82);
    record(kind, d.liftStart);
    if (kind == 82) {
        const PaletteWalk lifted{d.liftStart, s.selected.steps(), s.selected.direction()};
        const IndexMap map = blockMoveMap(lifted, s.selected.start);
        remapImagePixels(*doc_, floatingPixelsOf(host_), map);
        mapColours(map);
        pixelsChanged();
        paletteChanged();
        coloursChanged();
    }
}

void PaletteOperations::cancelDrag() {
    if (entryDrag_.active) {
        entryDrag_ = EntryDrag{};
        if (onPaletteChanged) onPaletteChanged();
    }
    if (!doc_ || !rangeDragging()) return;
    PaletteDocumentState& s = st();
    if (rangeDrag_.kind == RangeDrag::New) {
        s.selected = rangeDrag_.oldSelection;
        s.background = rangeDrag_.oldBackground;
    } else if (rangeDrag_.action <= kPaletteActionCopy) {
        applyMove(rangeDrag_.liftStart);
    } else {
        doc_->palette = rangeDrag_.kept;
        s.selected.set(rangeDrag_.liftStart, s.selected.extent);
        paletteChanged();
    }
    rangeDrag_ = RangeDrag{};
    selectionChanged();
}

const Palette& PaletteOperations::displayPalette() const {
    static const Palette black{};
    if (!doc_) return black;
    if (entryDrag_.active) return entryDrag_.preview;
    return doc_->palette;
}

} // namespace kelo
