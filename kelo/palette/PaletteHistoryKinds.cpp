#include "kelo/palette/PaletteHistoryKinds.h"

#include "kelo/editing/HistoryHost.h"
#include "kelo/palette/PaletteArithmetic.h"
#include "kelo/palette/PaletteSelectionEdits.h"
#include "kelo/palette/PalettePixels.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace kelo {
namespace {

// ---- shared parts ---------------------------------------------------------

struct SelectionPart {
    bool exists = false;
    std::uint8_t start = 0;
    int extent = 0;
    std::vector<PaletteEntry> background;  // n + 1 entries
};

void writeRgb(RecordWriter& out, const PaletteEntry& e) {
    out.u8(e.red);
    out.u8(e.green);
    out.u8(e.blue);
}

PaletteEntry readRgb(RecordReader& in) {
    PaletteEntry e;
    e.red = static_cast<std::uint8_t>(in.u8());
    e.green = static_cast<std::uint8_t>(in.u8());
    e.blue = static_cast<std::uint8_t>(in.u8());
    return e;
}

void writeWalkHead(RecordWriter& out, std::uint8_t start, int extent) {
    out.u8(start);
    out.u8(static_cast<unsigned>(std::abs(extent)));
    out.u8(extent < 0 ? 1 : 0);
}

bool readWalkHead(RecordReader& in, std::uint8_t& start, int& extent) {
    start = static_cast<std::uint8_t>(in.u8());
    const int n = static_cast<int>(in.u8());
    const unsigned sign = in.u8();
    if (!in.ok() || sign > 1) return false;
    extent = sign ? -n : n;
    return true;
}

PaletteWalk walkOf(std::uint8_t start, int extent) { return PaletteWalk{start, std::abs(extent), extent < 0 ? -1 : 1}; }

void writeSelection(RecordWriter& out, const PaletteDocumentState& s) {
    const CPaletteSelected& sel = s.selected;
    out.u8(sel.exists ? 1 : 0);
    if (!sel.exists) return;
    writeWalkHead(out, sel.start, sel.extent);
    for (int i = 0; i <= sel.steps(); ++i) writeRgb(out, s.background[i]);
}

bool readSelection(RecordReader& in, SelectionPart& part) {
    const unsigned flag = in.u8();
    if (!in.ok() || flag > 1) return false;
    part.exists = flag == 1;
    if (!part.exists) return true;
    if (!readWalkHead(in, part.start, part.extent)) return false;
    part.background.resize(std::size_t(std::abs(part.extent)) + 1);
    for (PaletteEntry& e : part.background) e = readRgb(in);
    return in.ok();
}

void applySelection(PaletteDocumentState& s, const SelectionPart& part) {
    if (!part.exists) {
        s.selected.clear();
        return;
    }
    s.selected.set(part.start, part.extent);
    for (std::size_t i = 0; i < part.background.size(); ++i) {
        s.background[i].red = part.background[i].red;
        s.background[i].green = part.background[i].green;
        s.background[i].blue = part.background[i].blue;
    }
}

struct EntriesPart {
    std::uint8_t start = 0;
    int extent = 0;
    std::vector<PaletteEntry> colours;
};

void writeEntries(RecordWriter& out, const Palette& p, std::uint8_t start, int extent) {
    writeWalkHead(out, start, extent);
    const PaletteWalk w = walkOf(start, extent);
    for (int i = 0; i <= w.n; ++i) writeRgb(out, p[w.at(i)]);
}

bool readEntries(RecordReader& in, EntriesPart& part) {
    if (!readWalkHead(in, part.start, part.extent)) return false;
    part.colours.resize(std::size_t(std::abs(part.extent)) + 1);
    for (PaletteEntry& e : part.colours) e = readRgb(in);
    return in.ok();
}

void applyEntries(Palette& p, const EntriesPart& part) {
    const PaletteWalk w = walkOf(part.start, part.extent);
    for (int i = 0; i <= w.n; ++i) {
        PaletteEntry& e = p[w.at(i)];
        e.red = part.colours[i].red;
        e.green = part.colours[i].green;
        e.blue = part.colours[i].blue;
    }
}

// The colour pair and the current entry, kept by the kinds that move entries
// together with their pixels (21, 82, 85): the pair follows its colours there.
struct ColourPairPart {
    std::uint8_t drawing = 0, background = 0, current = 0;
};

void writeColourPair(RecordWriter& out, const PaletteDocumentState& s) {
    out.u8(s.drawingColour);
    out.u8(s.backgroundColour);
    out.u8(s.currentEntry);
}

ColourPairPart readColourPair(RecordReader& in) {
    ColourPairPart part;
    part.drawing = static_cast<std::uint8_t>(in.u8());
    part.background = static_cast<std::uint8_t>(in.u8());
    part.current = static_cast<std::uint8_t>(in.u8());
    return part;
}

void applyColourPair(PaletteDocumentState& s, const ColourPairPart& part) {
    s.drawingColour = part.drawing;
    s.backgroundColour = part.background;
    s.currentEntry = part.current;
}

// The walk of the range commands: the selection, or all 256 entries.
void currentWalkHead(const PaletteDocumentState& s, std::uint8_t& start, int& extent) {
    if (s.selected.exists) {
        start = s.selected.start;
        extent = s.selected.extent;
    } else {
        start = 0;
        extent = 255;
    }
}

// ---- kind 0 ---------------------------------------------------------------

class EntryRgbRecord final : public HistoryRecordType {
public:
    CaptureResult capture(HistoryScope& s, RecordWriter& out) override {
        const int i = s.argument1 & 255;
        out.u8(static_cast<unsigned>(i));
        writeRgb(out, s.doc.palette[i]);
        return out.ok() ? CaptureResult::Ok : CaptureResult::Failed;
    }
    bool exchange(HistoryScope& s, RecordReader& in, RecordWriter& out) override {
        const int i = static_cast<int>(in.u8());
        const PaletteEntry stored = readRgb(in);
        if (!in.ok() || !in.atEnd()) return false;
        PaletteEntry& e = s.doc.palette[i];
        out.u8(static_cast<unsigned>(i));
        writeRgb(out, e);
        if (!out.ok()) return false;
        e.red = stored.red;
        e.green = stored.green;
        e.blue = stored.blue;
        return true;
    }
};

// ---- kinds 1, 3, 4, 9 -----------------------------------------------------

class SelectionRecord final : public HistoryRecordType {
public:
    CaptureResult capture(HistoryScope& s, RecordWriter& out) override {
        writeSelection(out, s.doc.paletteState);
        return out.ok() ? CaptureResult::Ok : CaptureResult::Failed;
    }
    bool exchange(HistoryScope& s, RecordReader& in, RecordWriter& out) override {
        SelectionPart part;
        if (!readSelection(in, part) || !in.atEnd()) return false;
        writeSelection(out, s.doc.paletteState);
        if (!out.ok()) return false;
        applySelection(s.doc.paletteState, part);
        return true;
    }
};

// ---- kinds 5, 6, 7, 8 -----------------------------------------------------

class SelectionEntriesRecord final : public HistoryRecordType {
public:
    CaptureResult capture(HistoryScope& s, RecordWriter& out) override {
        writeSelection(out, s.doc.paletteState);
        std::uint8_t start;
        int extent;
        if (s.kind == 7) {  // the paste target
            start = static_cast<std::uint8_t>(s.argument1 & 255);
            extent = s.argument2 < -255 ? -255 : (s.argument2 > 255 ? 255 : s.argument2);
        } else {
            currentWalkHead(s.doc.paletteState, start, extent);
        }
        writeEntries(out, s.doc.palette, start, extent);
        return out.ok() ? CaptureResult::Ok : CaptureResult::Failed;
    }
    bool exchange(HistoryScope& s, RecordReader& in, RecordWriter& out) override {
        SelectionPart sel;
        EntriesPart entries;
        if (!readSelection(in, sel) || !readEntries(in, entries) || !in.atEnd()) return false;
        writeSelection(out, s.doc.paletteState);
        writeEntries(out, s.doc.palette, entries.start, entries.extent);
        if (!out.ok()) return false;
        applySelection(s.doc.paletteState, sel);
        applyEntries(s.doc.palette, entries);
        return true;
    }
};

// ---- kinds 11, 12, 14–17, 79 ----------------------------------------------

class EntriesRecord final : public HistoryRecordType {
public:
    CaptureResult capture(HistoryScope& s, RecordWriter& out) override {
        std::uint8_t start;
        int extent;
        currentWalkHead(s.doc.paletteState, start, extent);
        writeEntries(out, s.doc.palette, start, extent);
        return out.ok() ? CaptureResult::Ok : CaptureResult::Failed;
    }
    bool exchange(HistoryScope& s, RecordReader& in, RecordWriter& out) override {
        EntriesPart entries;
        if (!readEntries(in, entries) || !in.atEnd()) return false;
        writeEntries(out, s.doc.palette, entries.start, entries.extent);
        if (!out.ok()) return false;
        applyEntries(s.doc.palette, entries);
        return true;
    }
};

// ---- kinds 10, 13 (their own inverse) ------------------------------------

class ReapplyRecord final : public HistoryRecordType {
public:
    CaptureResult capture(HistoryScope&, RecordWriter&) override { return CaptureResult::Ok; }
    bool exchange(HistoryScope& s, RecordReader& in, RecordWriter&) override {
        if (!in.atEnd()) return false;
        PaletteDocumentState& st = s.doc.paletteState;
        if (s.kind == 10) {
            if (!st.selected.exists) return false;
            swapSelectionWithBackground(s.doc.palette, st);
        } else {
            invertColours(s.doc.palette, st.selected.walk());
        }
        return true;
    }
};

// ---- kind 18 ---------------------------------------------------------------

class ChannelSwapRecord final : public HistoryRecordType {
public:
    CaptureResult capture(HistoryScope& s, RecordWriter& out) override {
        out.u8(static_cast<unsigned>(s.argument1));
        return out.ok() ? CaptureResult::Ok : CaptureResult::Failed;
    }
    bool exchange(HistoryScope& s, RecordReader& in, RecordWriter& out) override {
        const unsigned pair = in.u8();
        if (!in.ok() || !in.atEnd() || pair > 2) return false;
        out.u8(pair);
        if (!out.ok()) return false;
        channelSwap(s.doc.palette, s.doc.paletteState.selected.walk(), static_cast<int>(pair));
        return true;
    }
};

// ---- kind 19 ---------------------------------------------------------------

class EntryCopyRecord final : public HistoryRecordType {
public:
    CaptureResult capture(HistoryScope& s, RecordWriter& out) override {
        const int i = s.argument1 & 255;
        const PaletteEntry& e = s.doc.palette[i];
        out.u8(e.blue);
        out.u8(e.green);
        out.u8(e.red);
        out.u8(e.reserved);
        out.u8(static_cast<unsigned>(i));
        return out.ok() ? CaptureResult::Ok : CaptureResult::Failed;
    }
    bool exchange(HistoryScope& s, RecordReader& in, RecordWriter& out) override {
        PaletteEntry stored;
        stored.blue = static_cast<std::uint8_t>(in.u8());
        stored.green = static_cast<std::uint8_t>(in.u8());
        stored.red = static_cast<std::uint8_t>(in.u8());
        stored.reserved = static_cast<std::uint8_t>(in.u8());
        const int i = static_cast<int>(in.u8());
        if (!in.ok() || !in.atEnd()) return false;
        PaletteEntry& e = s.doc.palette[i];
        out.u8(e.blue);
        out.u8(e.green);
        out.u8(e.red);
        out.u8(e.reserved);
        out.u8(static_cast<unsigned>(i));
        if (!out.ok()) return false;
        e = stored;
        return true;
    }
};

// ---- kinds 20, 21 ----------------------------------------------------------

class EntrySwapRecord final : public HistoryRecordType {
public:
    CaptureResult capture(HistoryScope& s, RecordWriter& out) override {
        out.u8(static_cast<unsigned>(s.argument1 & 255));
        out.u8(static_cast<unsigned>(s.argument2 & 255));
        if (s.kind == 21) writeColourPair(out, s.doc.paletteState);
        return out.ok() ? CaptureResult::Ok : CaptureResult::Failed;
    }
    bool exchange(HistoryScope& s, RecordReader& in, RecordWriter& out) override {
        const unsigned a = in.u8(), b = in.u8();
        const ColourPairPart pair = s.kind == 21 ? readColourPair(in) : ColourPairPart{};
        if (!in.ok() || !in.atEnd()) return false;
        out.u8(a);
        out.u8(b);
        if (s.kind == 21) writeColourPair(out, s.doc.paletteState);
        if (!out.ok()) return false;
        std::swap(s.doc.palette[a], s.doc.palette[b]);
        if (s.kind == 21) applyColourPair(s.doc.paletteState, pair);
        if (s.kind == 21 && a != b) {
            IndexMap map = identityMap();
            map[a] = static_cast<std::uint8_t>(b);
            map[b] = static_cast<std::uint8_t>(a);
            remapImagePixels(s.doc, floatingPixelsOf(&s.host), map);
            s.host.layersChanged();
        }
        return true;
    }
};

// ---- kinds 2, 81, 82 -------------------------------------------------------

class SelectionMoveRecord final : public HistoryRecordType {
public:
    CaptureResult capture(HistoryScope& s, RecordWriter& out) override {
        out.u8(static_cast<unsigned>(s.argument1 & 255));
        if (s.kind == 82) writeColourPair(out, s.doc.paletteState);
        return out.ok() ? CaptureResult::Ok : CaptureResult::Failed;
    }
    bool exchange(HistoryScope& s, RecordReader& in, RecordWriter& out) override {
        const unsigned stored = in.u8();
        const ColourPairPart pair = s.kind == 82 ? readColourPair(in) : ColourPairPart{};
        PaletteDocumentState& st = s.doc.paletteState;
        if (!in.ok() || !in.atEnd() || !st.selected.exists) return false;
        const std::uint8_t current = st.selected.start;
        out.u8(current);
        if (s.kind == 82) writeColourPair(out, st);
        if (!out.ok()) return false;
        if (s.kind == 82) applyColourPair(st, pair);
        if (stored == current) return true;
        if (s.kind == 2) {
            liftSelection(s.doc.palette, st);
            moveFloatingSelection(s.doc.palette, st, static_cast<int>(stored));
            return true;
        }
        const IndexMap map = blockMoveMap(st.selected.walk(), static_cast<int>(stored));
        s.doc.palette = permutePalette(s.doc.palette, map);
        st.selected.set(static_cast<int>(stored), st.selected.extent);
        if (s.kind == 82) {
            remapImagePixels(s.doc, floatingPixelsOf(&s.host), map);
            s.host.layersChanged();
        }
        return true;
    }
};

// ---- kinds 22, 23, 24 ------------------------------------------------------

class WholePaletteRecord final : public HistoryRecordType {
public:
    CaptureResult capture(HistoryScope& s, RecordWriter& out) override {
        writeSelection(out, s.doc.paletteState);
        for (const PaletteEntry& e : s.doc.palette) writeRgb(out, e);
        return out.ok() ? CaptureResult::Ok : CaptureResult::Failed;
    }
    bool exchange(HistoryScope& s, RecordReader& in, RecordWriter& out) override {
        SelectionPart sel;
        if (!readSelection(in, sel)) return false;
        Palette stored{};
        for (PaletteEntry& e : stored) e = readRgb(in);
        if (!in.ok() || !in.atEnd()) return false;
        writeSelection(out, s.doc.paletteState);
        for (const PaletteEntry& e : s.doc.palette) writeRgb(out, e);
        if (!out.ok()) return false;
        applySelection(s.doc.paletteState, sel);
        for (int i = 0; i < 256; ++i) {
            s.doc.palette[i].red = stored[i].red;
            s.doc.palette[i].green = stored[i].green;
            s.doc.palette[i].blue = stored[i].blue;
        }
        return true;
    }
};

// ---- kind 85 ---------------------------------------------------------------

class CompactionRecord final : public HistoryRecordType {
public:
    CaptureResult capture(HistoryScope& s, RecordWriter& out) override {
        int used = 0;
        const IndexMap map = compactionMap(usedIndices(s.doc, floatingPixelsOf(&s.host)), used);
        write(out, s.doc, used, map);
        return out.ok() ? CaptureResult::Ok : CaptureResult::Failed;
    }
    bool exchange(HistoryScope& s, RecordReader& in, RecordWriter& out) override {
        const int used = static_cast<int>(in.u16());
        IndexMap map{};
        in.bytes(map.data(), map.size());
        Palette stored{};
        for (PaletteEntry& e : stored) e = readRgb(in);
        const ColourPairPart pair = readColourPair(in);
        const std::uint8_t key = static_cast<std::uint8_t>(in.u8());
        const std::uint8_t transparent = static_cast<std::uint8_t>(in.u8());
        if (!in.ok() || !in.atEnd() || used > 256) return false;
        std::array<std::uint8_t, 256> seen{};
        for (std::uint8_t m : map) {
            if (seen[m]) return false;  // not a permutation
            seen[m] = 1;
        }
        // The current pixels are map(stored); going back takes the inverse.
        const IndexMap back = inverseMap(map);
        write(out, s.doc, used, back);
        if (!out.ok()) return false;
        remapImagePixels(s.doc, floatingPixelsOf(&s.host), back);
        for (int i = 0; i < 256; ++i) {
            s.doc.palette[i].red = stored[i].red;
            s.doc.palette[i].green = stored[i].green;
            s.doc.palette[i].blue = stored[i].blue;
        }
        applyColourPair(s.doc.paletteState, pair);
        s.doc.colourKey = key;
        s.doc.transparentIndex = transparent;
        s.host.layersChanged();
        return true;
    }

private:
    static void write(RecordWriter& out, const CKelodrawDoc& doc, int used, const IndexMap& map) {
        out.u16(static_cast<unsigned>(used));
        out.bytes(map.data(), map.size());
        for (const PaletteEntry& e : doc.palette) writeRgb(out, e);
        writeColourPair(out, doc.paletteState);
        out.u8(doc.colourKey);
        out.u8(doc.transparentIndex);
    }
};

} // namespace

void registerPaletteHistoryKinds(HistoryKindTable& table) {
    const HistoryTraits plain{.palette = true, .capturePlace = "Out of memory::PaletteBackup",
                              .exchangePlace = "Out of memory::PaletteBackup"};
    HistoryTraits select = plain;
    select.capturePlace = select.exchangePlace = "Out of memory::PaletteUndoSelectNew";
    HistoryTraits move = plain;
    move.capturePlace = move.exchangePlace = "Out of memory::PaletteBackupSelectMove";
    HistoryTraits rgbSwap = plain;
    rgbSwap.capturePlace = rgbSwap.exchangePlace = "BAK_PAL_RGBSWAP";
    HistoryTraits copy = plain;
    copy.capturePlace = copy.exchangePlace = "BAK_PAL_COPY";
    HistoryTraits pvSwap = plain;
    pvSwap.capturePlace = pvSwap.exchangePlace = "BAK_PAL_PVSWAP";

    table.add(0, std::make_shared<EntryRgbRecord>(), plain);
    auto selection = std::make_shared<SelectionRecord>();
    for (int k : {1, 3, 4, 9}) table.add(k, selection, select);
    auto moveRecord = std::make_shared<SelectionMoveRecord>();
    for (int k : {2, 81, 82}) table.add(k, moveRecord, move);
    auto selectionEntries = std::make_shared<SelectionEntriesRecord>();
    for (int k : {5, 6, 7, 8}) table.add(k, selectionEntries, select);
    auto reapply = std::make_shared<ReapplyRecord>();
    for (int k : {10, 13}) table.add(k, reapply, plain);
    auto entries = std::make_shared<EntriesRecord>();
    for (int k : {11, 12, 14, 15, 16, 17, 79}) table.add(k, entries, plain);
    table.add(18, std::make_shared<ChannelSwapRecord>(), rgbSwap);
    table.add(19, std::make_shared<EntryCopyRecord>(), copy);
    auto entrySwap = std::make_shared<EntrySwapRecord>();
    table.add(20, entrySwap, pvSwap);
    table.add(21, entrySwap, pvSwap);
    auto whole = std::make_shared<WholePaletteRecord>();
    for (int k : {22, 23, 24}) table.add(k, whole, plain);
    table.add(85, std::make_shared<CompactionRecord>(), plain);
}

void ensurePaletteHistoryKinds() {
    static std::once_flag once;
    std::call_once(once, [] { registerPaletteHistoryKinds(HistoryKindTable::standard()); });
}

} // namespace kelo
