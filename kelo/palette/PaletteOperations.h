#pragma once
// The palette commands of the palette window, without any toolkit: each one
// records its undo kind in the bound history first, then changes the bound
// document's palette (and, for the commands that move entries together with
// their pixels, every pixel), then tells the view (HistoryHost::paletteChanged,
// layersChanged) and the listeners. The window only collects values and calls
// these; the mouse handling of the grid is here too, in cell numbers 0–255.
#include "kelo/document/KelodrawDoc.h"
#include "kelo/editing/UndoRecorder.h"
#include "kelo/palette/PaletteArithmetic.h"
#include "kelo/palette/PaletteRemap.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelo {

class HistoryHost;
class Reporter;

// Drag actions of the window's toolbar.
enum PaletteDragAction : int {
    kPaletteActionNone = 0,
    kPaletteActionCopy = 1,      // copy RGB
    kPaletteActionSwap = 2,      // swap RGB
    kPaletteActionPosition = 3,  // change position (swap together with the pixels)
};
enum PaletteWindowMode : int { kPaletteModePick = 0, kPaletteModeRange = 1 };

class PaletteOperations {
public:
    explicit PaletteOperations(Reporter& reporter);

    // The active image: its document, its history and its view (any of them
    // may be null; without a history nothing is recorded, without a view the
    // listeners alone are told). Any drag in progress is cancelled first.
    void bind(CKelodrawDoc* doc, UndoRecorder* history, HistoryHost* host);
    // Forgets the bound image without touching it (its view is going away).
    void release();
    CKelodrawDoc* document() const { return doc_; }
    UndoRecorder* history() const { return history_; }
    HistoryHost* host() const { return host_; }
    bool hasDocument() const { return doc_ != nullptr; }

    // Listeners (all optional).
    std::function<void()> onPaletteChanged;    // entries changed (also during drags and previews)
    std::function<void()> onPixelsChanged;     // pixels were remapped
    std::function<void()> onColoursChanged;    // drawing / background colour index changed
    std::function<void()> onSelectionChanged;  // selection or search marks changed

    // ---- colour pair (no history) ----
    std::uint8_t drawingColour() const;
    std::uint8_t backgroundColour() const;
    std::uint8_t currentEntry() const;
    void setDrawingColour(int index);
    void setBackgroundColour(int index);
    // Takes a pair set elsewhere (the canvas picker); the current entry stays.
    void adoptColours(int drawing, int background);
    void exchangeColours();              // "背景色と描画色の交換(&X)"
    void drawingColourToBackground();    // "現在の描画色を背景色にする(&Z)"
    // The bound history made, undid or redid an entry: when that moved the
    // colour pair or the current entry (position changes and compaction keep
    // them), onColoursChanged tells the window and, through it, the drawing
    // state.
    void historyApplied();

    // ---- the current entry's channels (kind 0) ----
    // Sets channel 0 red, 1 green, 2 blue of the current entry. record=false
    // for the later steps of one thumb drag or one edit (already recorded).
    bool setCurrentChannel(int channel, int value, bool record = true);
    // A line (±1) or page (±10) step; fifteenBitSteps: enable_15bit_scrbar.
    bool stepCurrentChannel(int channel, int delta, bool fifteenBitSteps);
    // The colour chooser's result for an entry (kind 0); then the entry
    // becomes the drawing (left) or background colour.
    bool setEntryColour(int index, int red, int green, int blue, bool background);

    // ---- selection commands ----
    bool endSelection();                        // 3 "選択範囲解除(&P)"
    bool selectAll(int action);                 // 4 "全てを選択(&A)"
    bool removeSelection(int kind = 5);         // 5 "選択範囲除去(&O)" (8 "削除(&D)", 6 for cut)
    bool deleteSelection() { return removeSelection(8); }
    bool stampSelection();                      // 9 "描画(&D)"
    bool swapWithBackground();                  // 10 "背景データと交換(&W)"

    // ---- colour arithmetic on the range walk ----
    bool linearGradient();                                                    // 11
    bool stepGradient(const std::array<float, 3>& initial, const std::array<float, 3>& step,
                      bool record = true);                                    // 12
    bool invert();                                                            // 13
    bool grayscale();                                                         // 14
    bool lighten();                                                           // 15
    bool brightness(int percent, bool record = true);                         // 16
    bool channelArithmetic(const ChannelOperations& ops, bool record = true);  // 17
    bool channelSwap(int pair);                                               // 18
    bool fifteenBit();                                                        // 79

    // The dialogs: the palette when the dialog opened, restored by Preview and Cancel.
    Palette snapshot() const;
    void restorePalette(const Palette& saved);
    // The first entry of the range walk (the step gradient's initial colour).
    PaletteEntry firstWalkEntry() const;

    // ---- whole palette ----
    // Built-in palette 0–6 (kind 24): ends any selection and fills the palette.
    // Ids from 7 go to `registeredPalette` (false: nothing changed).
    bool builtinPalette(int id);
    std::function<bool(int id, Palette& out)> registeredPalette;
    // Records `kind` (22 import, 23 open, 24 built-in), ends any selection
    // and takes red, green and blue of every entry from `palette`.
    bool replacePalette(int kind, const Palette& palette);

    // ---- clipboard (kind 7) ----
    // Pastes colours at `position`, position + step, … (modulo 256): any
    // drag ends, the pasted entries become the selection (start `position`,
    // extent step · (count − 1)) with the entries under it as its background data.
    bool pasteEntries(int position, int step, const std::vector<PaletteEntry>& colours);

    // "未使用色の削除と整理(&E)" (kind 85).
    bool compactUnused();

    // ---- searches (no history) ----
    bool toggleDuplicatesSearch();  // "重複した色(&S)"
    bool toggleUsedSearch();        // "使用中の色(&U)"
    bool toggleUnusedSearch();      // "未使用の色(&N)"
    bool research();                // "再検索(&R)"
    // "近似色": the nearest entry of the bound palette.
    int nearestEntry(int red, int green, int blue) const;

    // ---- mouse on the grid (cells 0–255 in grid order) ----
    // Mode 0: left press makes the cell the drawing colour; with an action set
    // it starts a drag from the drawing colour's entry. Right press: the
    // background colour, or, during a drag, cancels it.
    void pickPress(int cell, bool right, int action);
    void pickMove(int cell);
    void pickRelease(int cell);
    bool entryDragging() const { return entryDrag_.active; }

    // Mode 1. Left press inside the selection lifts it, elsewhere starts a new
    // range selection. Returns false for a right press that starts nothing:
    // the caller then opens the context menu (pressOutside tells whether it
    // ended the selection instead).
    bool rangePress(int cell, bool right, int action, bool* endedSelection = nullptr);
    void rangeMove(int cell);
    void rangeRelease(int cell);
    bool rangeDragging() const { return rangeDrag_.kind != RangeDrag::None; }
    bool movingSelection() const { return rangeDrag_.kind == RangeDrag::Move; }

    // Cancels whatever drag runs (as a right press would).
    void cancelDrag();

    // The palette the grid shows: the live result of a single-entry drag, else the document's.
    const Palette& displayPalette() const;

private:
    struct EntryDrag {
        bool active = false;
        int action = 0;
        std::uint8_t source = 0;
        int target = -1;
        Palette preview{};
    };
    struct RangeDrag {
        enum Kind { None, New, Move } kind = None;
        int action = 0;
        int pressCell = 0;
        std::uint8_t liftStart = 0;
        Palette kept{};
        // new selection: the state before it
        CPaletteSelected oldSelection;
        std::array<PaletteEntry, 256> oldBackground{};
    };

    PaletteDocumentState& st() const { return doc_->paletteState; }
    bool record(int kind, int a1 = 0, int a2 = 0);
    void paletteChanged(bool toView = true);
    void pixelsChanged();
    void coloursChanged();
    std::array<std::uint8_t, 3> colourState() const;  // drawing, background, current entry
    // The pair and the current entry follow entries that moved with their pixels.
    void mapColours(const IndexMap& map);
    void selectionChanged();
    void noDocumentMessage();
    bool rangeCommand(int kind, const std::function<void(Palette&, const PaletteWalk&)>& change, bool record);
    void buildEntryPreview();
    void applyMove(int newStart);

    Reporter& reporter_;
    CKelodrawDoc* doc_ = nullptr;
    UndoRecorder* history_ = nullptr;
    HistoryHost* host_ = nullptr;
    EntryDrag entryDrag_;
    RangeDrag rangeDrag_;
    std::array<std::uint8_t, 3> toldColours_{};  // colourState() as the listeners last heard it
};

} // namespace kelo
