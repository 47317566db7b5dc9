// The palette commands on many random images, each compared with the plain
// second implementation in palette_reference.h: the palette, every layer's
// pixels, the floating selections, the transparent index, the colour key, the
// range selection and its background data after the command, after undo (the
// state before it, exactly) and after redo; the colour pair and the current
// entry after the command, and also after undo and redo of the commands that
// move entries together with their pixels.
#include "palette_reference.h"

#include "kelo/editing/HistoryHost.h"
#include "kelo/editing/canvas/CanvasRect.h"
#include "kelo/editing/history/CBackup.h"
#include "kelo/document/palette/BuiltinPalettes.h"
#include "kelo/palette/PaletteFloatingPixels.h"
#include "kelo/palette/PaletteHistoryKinds.h"
#include "kelo/palette/PaletteOperations.h"
#include "kelo/base/Reporter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>

using namespace kelo;
namespace ref = kelo::palref;

namespace {

// A view with floating selections beside its layers.
struct FloatingHost : HistoryHost, PaletteFloatingPixels {
    CKelodrawDoc doc;
    RecordingReporter messages;
    Plane base;
    std::vector<ref::FloatingSel> floating;

    CKelodrawDoc& document() override { return doc; }
    Reporter& reporter() override { return messages; }
    Plane& strokeBaseCopy() override { return base; }
    void commitRect(int, int, int, int) override {}
    void layersChanged() override { base = doc.edit().plane; }
    void paletteChanged() override {}
    bool refusesUndo() override { return false; }
    CanvasRect lastStrokeRect() const override { return {}; }
    void forEachFloatingSelection(const Visitor& visit) override {
        for (ref::FloatingSel& f : floating) visit(f.pixels.data(), f.mask.data(), f.pixels.size());
    }
};

struct Bench {
    FloatingHost host;
    HistoryKindTable kinds;
    std::unique_ptr<CBackup> history;
    std::unique_ptr<PaletteOperations> ops;
    CKelodrawDoc& doc() { return host.doc; }
};

using Rng = std::mt19937;
int uniform(Rng& r, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(r); }
bool chance(Rng& r, int percent) { return uniform(r, 0, 99) < percent; }
PaletteEntry randomEntry(Rng& r) {
    return PaletteEntry{static_cast<std::uint8_t>(uniform(r, 0, 255)), static_cast<std::uint8_t>(uniform(r, 0, 255)),
                        static_cast<std::uint8_t>(uniform(r, 0, 255)), static_cast<std::uint8_t>(uniform(r, 0, 255))};
}
// A dialog value with two decimals, as the float the dialog holds.
float twoDecimals(Rng& r, int limit) { return static_cast<float>(uniform(r, -limit * 100, limit * 100) / 100.0); }

// A random image: palette (with repeated colours and, now and then, already
// compact), 1–3 layers of a small size drawing on a few indices, floating
// selections, a selection that may wrap either way, random background data.
std::unique_ptr<Bench> randomBench(Rng& r) {
    auto b = std::make_unique<Bench>();
    Palette p{};
    for (auto& e : p) e = randomEntry(r);
    if (chance(r, 50))
        for (int k = uniform(r, 1, 40); k > 0; --k) p[uniform(r, 0, 255)] = p[uniform(r, 0, 255)];
    const bool all = chance(r, 5);
    const int w = all ? 16 : uniform(r, 1, 6), h = all ? 16 : uniform(r, 1, 5);
    b->host.doc.initialise(w, h, p, 0);
    for (int l = uniform(r, 1, 3) - 1; l > 0; --l) b->host.doc.insertLayer(b->host.doc.layerCount, b->host.doc.CreateLayer());
    CKelodrawDoc& d = b->host.doc;
    d.editLayer = static_cast<std::uint16_t>(uniform(r, 0, d.layerCount - 1));

    const bool compact = chance(r, 10);
    std::vector<int> pool;
    for (int k = uniform(r, 1, compact ? 8 : 20); k > 0; --k) pool.push_back(compact ? k - 1 : uniform(r, 0, 255));
    if (compact) {  // indices 0 … k − 1 only; the rest black, or all but one
        for (int i = static_cast<int>(pool.size()); i < 256; ++i) d.palette[i] = PaletteEntry{};
        if (chance(r, 50)) d.palette[uniform(r, static_cast<int>(pool.size()), 255)] = randomEntry(r);
    }
    for (int l = 0; l < d.layerCount; ++l)
        for (std::size_t i = 0; i < d.layer(l).plane.size(); ++i)
            d.layer(l).plane[i] = static_cast<std::uint8_t>(all && l == 0 ? int(i) : pool[uniform(r, 0, int(pool.size()) - 1)]);
    for (int f = uniform(r, 0, 2); f > 0; --f) {
        ref::FloatingSel s;
        for (std::size_t i = 0; i < d.planeSize(); ++i) {
            const bool any = !compact && chance(r, 50);
            s.pixels.push_back(static_cast<std::uint8_t>(any ? uniform(r, 0, 255) : pool[uniform(r, 0, int(pool.size()) - 1)]));
            s.mask.push_back(static_cast<std::uint8_t>(chance(r, 50) ? uniform(r, 1, 255) : 0));
        }
        b->host.floating.push_back(s);
    }
    d.transparentIndex = static_cast<std::uint8_t>(uniform(r, 0, 255));
    d.colourKey = static_cast<std::uint8_t>(uniform(r, 0, 255));

    PaletteDocumentState& st = d.paletteState;
    if (chance(r, 80)) {
        const int extent = chance(r, 30) ? uniform(r, -255, 255) : uniform(r, -12, 12);
        st.selected.set(uniform(r, 0, 255), extent);
    }
    for (auto& e : st.background) e = randomEntry(r);
    st.drawingColour = static_cast<std::uint8_t>(uniform(r, 0, 255));
    st.backgroundColour = static_cast<std::uint8_t>(uniform(r, 0, 255));
    st.currentEntry = st.drawingColour;

    b->host.base = d.edit().plane;
    registerPaletteHistoryKinds(b->kinds);
    b->history = std::make_unique<CBackup>(b->host, 64, b->kinds);
    b->ops = std::make_unique<PaletteOperations>(b->host.messages);
    b->ops->bind(&b->host.doc, b->history.get(), &b->host);
    return b;
}

ref::Model modelOf(Bench& b) {
    const CKelodrawDoc& d = b.doc();
    const PaletteDocumentState& st = d.paletteState;
    ref::Model m;
    m.palette = d.palette;
    for (int l = 0; l < d.layerCount; ++l) m.layers.push_back(d.layer(l).plane);
    m.editLayer = d.editLayer;
    m.floating = b.host.floating;
    m.transparent = d.transparentIndex;
    m.colourKey = d.colourKey;
    m.selExists = st.selected.exists;
    m.selStart = st.selected.start;
    m.selExtent = st.selected.extent;
    m.background = st.background;
    m.drawing = st.drawingColour;
    m.backgroundColour = st.backgroundColour;
    m.current = st.currentEntry;
    m.searchDuplicates = st.searchDuplicates;
    m.searchUsed = st.searchUsed;
    m.searchUnused = st.searchUnused;
    m.marks = st.marks;
    return m;
}

std::string entryText(const PaletteEntry& e) {
    std::ostringstream s;
    s << "(" << int(e.red) << "," << int(e.green) << "," << int(e.blue) << ")";
    return s.str();
}

// The reserved byte of an entry carries nothing (no command reads it and the
// files do not store it), so entries are compared by red, green and blue.
bool sameColour(const PaletteEntry& a, const PaletteEntry& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// The first difference between what the history keeps (palette, pixels,
// transparent index, colour key, selection with its background data) of the
// expected and the actual state; empty when they agree.
std::string imageDifference(const ref::Model& want, const ref::Model& got) {
    std::ostringstream s;
    for (int i = 0; i < 256; ++i)
        if (!sameColour(want.palette[i], got.palette[i])) {
            s << "entry " << i << ": want " << entryText(want.palette[i]) << " got " << entryText(got.palette[i]);
            return s.str();
        }
    for (std::size_t l = 0; l < want.layers.size(); ++l)
        for (std::size_t i = 0; i < want.layers[l].size(); ++i)
            if (want.layers[l][i] != got.layers[l][i]) {
                s << "layer " << l << " pixel " << i << ": want " << int(want.layers[l][i]) << " got " << int(got.layers[l][i]);
                return s.str();
            }
    for (std::size_t f = 0; f < want.floating.size(); ++f)
        for (std::size_t i = 0; i < want.floating[f].pixels.size(); ++i)
            if (want.floating[f].pixels[i] != got.floating[f].pixels[i]) {
                s << "floating " << f << " pixel " << i << " (mask " << int(want.floating[f].mask[i]) << "): want "
                  << int(want.floating[f].pixels[i]) << " got " << int(got.floating[f].pixels[i]);
                return s.str();
            }
    if (want.transparent != got.transparent)
        return "transparent index: want " + std::to_string(want.transparent) + " got " + std::to_string(got.transparent);
    if (want.colourKey != got.colourKey)
        return "colour key: want " + std::to_string(want.colourKey) + " got " + std::to_string(got.colourKey);
    if (want.selExists != got.selExists) return want.selExists ? "selection ended" : "selection kept";
    if (want.selExists) {
        if (want.selStart != got.selStart || want.selExtent != got.selExtent) {
            s << "selection: want " << int(want.selStart) << "/" << want.selExtent << " got " << int(got.selStart) << "/"
              << got.selExtent;
            return s.str();
        }
        const int n = std::abs(want.selExtent);
        for (int i = 0; i <= n; ++i)
            if (!sameColour(want.background[i], got.background[i])) {
                s << "background data " << i << ": want " << entryText(want.background[i]) << " got "
                  << entryText(got.background[i]);
                return s.str();
            }
    }
    return {};
}

// The drawing and background colours and the current entry.
std::string colourPairDifference(const ref::Model& want, const ref::Model& got) {
    if (want.drawing != got.drawing || want.backgroundColour != got.backgroundColour)
        return "colour pair: want " + std::to_string(want.drawing) + "/" + std::to_string(want.backgroundColour) + " got " +
               std::to_string(got.drawing) + "/" + std::to_string(got.backgroundColour);
    if (want.current != got.current)
        return "current entry: want " + std::to_string(want.current) + " got " + std::to_string(got.current);
    return {};
}

// The kinds that move entries together with their pixels keep the colour
// pair in their record, so that undo and redo put it back with its colours.
bool keepsColourPair(int kind) { return kind == 21 || kind == 82 || kind == 85; }

// Everything the command itself sets: the image plus the colour pair, the
// search flags and marks and the message shown.
std::string fullDifference(const ref::Model& want, const ref::Model& got, const std::string& message) {
    std::string d = imageDifference(want, got);
    if (!d.empty()) return d;
    d = colourPairDifference(want, got);
    if (!d.empty()) return d;
    if (want.searchDuplicates != got.searchDuplicates || want.searchUsed != got.searchUsed ||
        want.searchUnused != got.searchUnused)
        return "search flags";
    if (want.marks != got.marks) {
        for (int i = 0; i < 256; ++i)
            if (want.marks[i] != got.marks[i]) return "mark " + std::to_string(i) + ": want " + std::to_string(want.marks[i]);
    }
    if (want.message != message) return "message: want \"" + want.message + "\" got \"" + message + "\"";
    return {};
}

// What a random command was, and the undo kind it must record (−1: none).
struct Step {
    std::string name;
    int kind = -1;
    // The press of an entry drag makes its entry the drawing colour (and the
    // current entry) before anything is recorded, so undo returns there.
    int picked = -1;
};

// A dialog's Preview with other values (no record), then its restore, as
// the dialog does before applying the values of OK; sometimes skipped.
void maybePreview(Rng& r, PaletteOperations& o, const std::function<void()>& preview) {
    if (!chance(r, 30)) return;
    const Palette saved = o.snapshot();
    preview();
    o.restorePalette(saved);
}

// A cell of the selection, or outside it; -1 when there is none.
int cellWhere(Rng& r, const CPaletteSelected& s, bool inside) {
    std::vector<int> cells;
    for (int i = 0; i < 256; ++i)
        if (s.contains(i) == inside) cells.push_back(i);
    return cells.empty() ? -1 : cells[uniform(r, 0, int(cells.size()) - 1)];
}

// Picks a command with random dialog values, applies it to the model and to
// the real document. Returns what it did.
Step runRandomCommand(Rng& r, Bench& b, ref::Model& m) {
    PaletteOperations& o = *b.ops;
    const bool sel = m.selExists;
    const CPaletteSelected selected = b.doc().paletteState.selected;
    for (;;) {
        switch (uniform(r, 0, 20)) {
        case 0: {
            const bool done = ref::linearGradient(m);
            EXPECT_EQ(o.linearGradient(), done) << "gradient result";
            return {"gradient", done ? 11 : -1};
        }
        case 1: {
            std::array<float, 3> initial{}, step{};
            for (int c = 0; c < 3; ++c) {
                initial[c] = chance(r, 50) ? twoDecimals(r, 1000) : twoDecimals(r, 3) + float(uniform(r, 0, 255));
                step[c] = chance(r, 30) ? twoDecimals(r, 1000) : twoDecimals(r, 8);
            }
            const PaletteEntry first = m.palette[ref::walkOf(m).at(0)];
            EXPECT_EQ(o.firstWalkEntry(), first) << "the step gradient's initial colour";
            maybePreview(r, o, [&] { o.stepGradient({first.red * 1.f, 0.f, 9.5f}, {1.25f, -3.f, 7.f}, false); });
            ref::stepGradient(m, initial, step);
            o.stepGradient(initial, step);
            return {"step gradient", 12};
        }
        case 2: ref::invert(m); o.invert(); return {"invert", 13};
        case 3: ref::grayscale(m); o.grayscale(); return {"grayscale", 14};
        case 4: ref::lighten(m); o.lighten(); return {"lighten", 15};
        case 5: {
            const int percent = uniform(r, -100, 100);
            maybePreview(r, o, [&] { o.brightness(uniform(r, -100, 100), false); });
            ref::brightness(m, percent);
            o.brightness(percent);
            return {"brightness " + std::to_string(percent), 16};
        }
        case 6: {
            std::array<ref::ChannelOp, 3> mine{};
            std::array<ChannelOperation, 3> real{};
            for (int c = 0; c < 3; ++c) {
                const int op = uniform(r, 0, 2);
                const float x = chance(r, 10) ? 0.0f : chance(r, 50) ? twoDecimals(r, 255) : twoDecimals(r, 4);
                mine[c] = {op, x};
                real[c] = {static_cast<ChannelOperator>(op), x};
            }
            maybePreview(r, o, [&] {
                o.channelArithmetic({{{ChannelOperator::Multiply, 1.75f}, {ChannelOperator::Add, -40.f},
                                      {ChannelOperator::Divide, 0.5f}}},
                                    false);
            });
            ref::channelArithmetic(m, mine);
            o.channelArithmetic(real);
            return {"arithmetic", 17};
        }
        case 7: {
            const int pair = uniform(r, 0, 2);
            ref::channelSwap(m, pair);
            o.channelSwap(pair);
            return {"channel swap " + std::to_string(pair), 18};
        }
        case 8: ref::fifteenBit(m); o.fifteenBit(); return {"15-bit colour", 79};
        case 9:
            if (!sel) break;
            ref::removeSelection(m);
            o.removeSelection();
            return {"remove", 5};
        case 10:
            if (!sel) break;
            ref::removeSelection(m);
            o.deleteSelection();
            return {"delete", 8};
        case 11:
            if (!sel) break;
            ref::stampSelection(m);
            o.stampSelection();
            return {"stamp", 9};
        case 12:
            if (!sel) break;
            ref::swapWithBackground(m);
            o.swapWithBackground();
            return {"swap with background", 10};
        case 13:
            if (!sel) break;
            m.selExists = false;
            o.endSelection();
            return {"end selection", 3};
        case 14: {
            const int action = uniform(r, 0, 3);
            ref::selectAll(m, action);
            o.selectAll(action);
            return {"select all, action " + std::to_string(action), 4};
        }
        case 15: {  // a new range selection by the mouse
            const int start = cellWhere(r, selected, false);
            if (start < 0) break;
            const int action = uniform(r, 0, 3);
            const int end = uniform(r, 0, 255);
            o.rangePress(start, false, action);
            for (int k = uniform(r, 0, 3); k > 0; --k) o.rangeMove(uniform(r, 0, 255));
            o.rangeMove(end);
            o.rangeRelease(end);
            ref::newSelection(m, start, end - start, action);
            return {"new selection " + std::to_string(start) + "→" + std::to_string(end) + ", action " +
                        std::to_string(action),
                    1};
        }
        case 16: {  // dragging the selection
            if (!sel) break;
            const int press = cellWhere(r, selected, true);
            const int action = uniform(r, 0, 3);
            const int release = chance(r, 10) ? press : uniform(r, 0, 255);
            const bool cancel = chance(r, 10);
            o.rangePress(press, false, action);
            for (int k = uniform(r, 0, 3); k > 0; --k) o.rangeMove(uniform(r, 0, 255));
            o.rangeMove(release);
            if (cancel) {  // a right press puts everything back
                o.rangePress(release, true, action);
                o.rangeRelease(release);
                return {"cancelled move, action " + std::to_string(action), -1};
            }
            o.rangeRelease(release);
            const int newStart = (m.selStart + release - press + 512) & 255;
            const std::string name = "move " + std::to_string(m.selStart) + "/" + std::to_string(m.selExtent) + " by " +
                                     std::to_string(release - press) + ", action " + std::to_string(action);
            if (release == press) return {name, -1};
            if (action <= 1) ref::moveSelectionKeepBackground(m, newStart);
            else ref::moveSelectionSwap(m, newStart, action == 3);
            return {name, action <= 1 ? 2 : action == 2 ? 81 : 82};
        }
        case 17: {  // dragging one entry
            const int action = uniform(r, 1, 3);
            const int source = uniform(r, 0, 255);
            const int target = chance(r, 10) ? source : uniform(r, 0, 255);
            const bool cancel = chance(r, 10);
            o.pickPress(source, false, action);
            for (int k = uniform(r, 0, 3); k > 0; --k) o.pickMove(uniform(r, 0, 255));
            o.pickMove(target);
            m.drawing = m.current = static_cast<std::uint8_t>(source);
            if (cancel) {  // a right press ends the drag; the grid is as before
                o.pickPress(target, true, action);
                o.pickRelease(target);
                EXPECT_EQ(o.displayPalette(), b.doc().palette) << "cancelled entry drag";
                return {"cancelled entry drag, action " + std::to_string(action), -1};
            }
            o.pickRelease(target);
            const std::string name = "entry drag " + std::to_string(source) + "→" + std::to_string(target) +
                                     ", action " + std::to_string(action);
            if (target == source) return {name, -1};
            if (action == 1) ref::dragCopy(m, source, target);
            else if (action == 2) ref::dragSwap(m, source, target);
            else ref::dragPosition(m, source, target);
            return {name, 18 + action, source};
        }
        case 18: {
            switch (uniform(r, 0, 3)) {
            case 0: ref::toggleDuplicates(m); o.toggleDuplicatesSearch(); return {"duplicates search", -1};
            case 1: ref::toggleUsed(m); o.toggleUsedSearch(); return {"used search", -1};
            case 2: ref::toggleUnused(m); o.toggleUnusedSearch(); return {"unused search", -1};
            default: ref::research(m); o.research(); return {"research", -1};
            }
        }
        case 19: {
            const bool done = ref::compactUnused(m);
            EXPECT_EQ(o.compactUnused(), done) << "compaction result";
            return {"compaction", done ? 85 : -1};
        }
        case 20: {
            static const int ids[] = {0, 2, 3, 4, 5, 6};
            const int id = ids[uniform(r, 0, 5)];
            m.palette = ref::builtin(id);
            m.selExists = false;
            o.builtinPalette(id);
            return {"built-in palette " + std::to_string(id), 24};
        }
        }
    }
}

} // namespace

TEST(PaletteReference, RandomCommandsMatchThePlainRulesAndUndoExactly) {
    Rng r(20240611);
    int failures = 0;
    for (int image = 0; image < 2000 && failures < 25; ++image) {
        auto b = randomBench(r);
        for (int command = 0; command < 10 && failures < 25; ++command) {
            const ref::Model before = modelOf(*b);
            ref::Model want = before;
            b->host.messages.messages.clear();
            const std::size_t recordedBefore = b->history->count();
            const Step step = runRandomCommand(r, *b, want);
            const std::string where = "image " + std::to_string(image) + ", command " + std::to_string(command) + " (" +
                                      step.name + ")";
            const ref::Model after = modelOf(*b);
            const std::string diff = fullDifference(want, after, b->host.messages.lastMessage());
            EXPECT_EQ(diff, "") << where;
            if (!diff.empty()) ++failures;

            if (step.kind < 0) {
                EXPECT_EQ(b->history->count(), recordedBefore) << where << ": recorded something";
                continue;
            }
            if (b->history->count() != recordedBefore + 1 || b->history->undoKind() != step.kind) {
                ADD_FAILURE() << where << ": recorded " << b->history->count() - recordedBefore << " entries, the last of kind "
                              << b->history->undoKind() << "; want one of kind " << step.kind;
                ++failures;
                continue;
            }
            auto restored = [&](const ref::Model& want) {
                const std::string d = imageDifference(want, modelOf(*b));
                return d.empty() && keepsColourPair(step.kind) ? colourPairDifference(want, modelOf(*b)) : d;
            };
            ref::Model recorded = before;
            if (step.picked >= 0) recorded.drawing = recorded.current = static_cast<std::uint8_t>(step.picked);
            ASSERT_TRUE(b->history->undo()) << where;
            std::string undoDiff = restored(recorded);
            EXPECT_EQ(undoDiff, "") << where << ": after undo";
            ASSERT_TRUE(b->history->redo()) << where;
            std::string redoDiff = restored(after);
            EXPECT_EQ(redoDiff, "") << where << ": after redo";
            if (!undoDiff.empty() || !redoDiff.empty()) ++failures;
        }
    }
}
