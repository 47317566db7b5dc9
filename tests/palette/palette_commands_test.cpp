// The palette commands with their history entries: each one recorded first,
// undone and redone byte-exactly; the commands that move entries keep the
// picture's look in every layer.
#include "PaletteTestHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace kelo;
using kelo::test::PaletteFixture;

namespace {

struct Snapshot {
    Palette palette;
    std::vector<Plane> planes;
    CPaletteSelected selected;
    std::array<PaletteEntry, 256> background;
    std::uint8_t drawing, backgroundColour, current, transparent, colourKey;
    // The colour pair is not part of the history, except for the commands
    // that move entries with their pixels (position drag, block position
    // move, compaction), which move it too; the background data count as far
    // as the selection goes.
    bool operator==(const Snapshot& o) const {
        if (!(palette == o.palette && planes == o.planes && selected == o.selected && transparent == o.transparent &&
              colourKey == o.colourKey))
            return false;
        for (int i = 0; selected.exists && i <= selected.steps(); ++i)
            if (background[i] != o.background[i]) return false;
        return true;
    }
    bool sameColours(const Snapshot& o) const {
        return drawing == o.drawing && backgroundColour == o.backgroundColour && current == o.current;
    }
};

Snapshot snap(const CKelodrawDoc& d) {
    Snapshot s{d.palette, {}, d.paletteState.selected, d.paletteState.background, d.paletteState.drawingColour,
               d.paletteState.backgroundColour, d.paletteState.currentEntry, d.transparentIndex, d.colourKey};
    for (int l = 0; l < d.layerCount; ++l) s.planes.push_back(d.layer(l).plane);
    return s;
}

// What every layer shows: the colour of each pixel (an index equal to the
// transparent index shows as "transparent").
std::vector<std::vector<std::uint32_t>> look(const CKelodrawDoc& d) {
    std::vector<std::vector<std::uint32_t>> out;
    for (int l = 0; l < d.layerCount; ++l) {
        std::vector<std::uint32_t> row;
        for (std::uint8_t p : d.layer(l).plane) {
            const PaletteEntry& e = d.palette[p];
            row.push_back(p == d.transparentIndex ? 0xFF000000u : (e.red << 16 | e.green << 8 | e.blue));
        }
        out.push_back(row);
    }
    return out;
}

// Two layers 6 × 4, each pixel a different index, so every swap is visible.
void paintLayers(CKelodrawDoc& d) {
    for (int l = 0; l < d.layerCount; ++l)
        for (std::size_t i = 0; i < d.layer(l).plane.size(); ++i)
            d.layer(l).plane[i] = static_cast<std::uint8_t>(8 + i + 40 * l);
    d.transparentIndex = 200;
}

} // namespace

TEST(PaletteCommands, EveryKindIsRecordedFirstAndUndoneAndRedoneExactly) {
    struct Case {
        const char* name;
        int kind;
        std::function<void(PaletteFixture&)> prepare;  // not recorded in the history under test
        std::function<bool(PaletteOperations&)> run;
    };
    auto select = [](int start, int extent) {
        return [=](PaletteFixture& f) {
            f.doc().paletteState.selected.set(start, extent);
            for (int i = 0; i <= std::abs(extent); ++i) f.doc().paletteState.background[i] = rgb(i, 2 * i, 3);
        };
    };
    auto none = [](PaletteFixture&) {};
    const std::vector<Case> cases = {
        {"channel", 0, none, [](PaletteOperations& o) { o.setBackgroundColour(30); return o.setCurrentChannel(1, 99); }},
        {"15-bit step", 0, none, [](PaletteOperations& o) { o.setDrawingColour(9); return o.stepCurrentChannel(0, 1, true); }},
        {"colour chooser", 0, none, [](PaletteOperations& o) { return o.setEntryColour(77, 1, 2, 3, false); }},
        {"new range", 1, select(3, 2), [](PaletteOperations& o) { o.rangePress(40, false, 1); o.rangeMove(30); o.rangeRelease(33); return true; }},
        {"end selection", 3, select(250, 10), [](PaletteOperations& o) { return o.endSelection(); }},
        {"select all", 4, select(7, -3), [](PaletteOperations& o) { return o.selectAll(1); }},
        {"remove", 5, select(250, 10), [](PaletteOperations& o) { return o.removeSelection(); }},
        {"delete", 8, select(20, -4), [](PaletteOperations& o) { return o.deleteSelection(); }},
        {"stamp", 9, select(100, 5), [](PaletteOperations& o) { return o.stampSelection(); }},
        {"swap with background", 10, select(100, 5), [](PaletteOperations& o) { return o.swapWithBackground(); }},
        {"gradient", 11, select(250, 10), [](PaletteOperations& o) { return o.linearGradient(); }},
        {"step gradient", 12, none, [](PaletteOperations& o) { return o.stepGradient({1.f, 2.f, 3.f}, {0.5f, 1.f, -1.f}); }},
        {"invert", 13, select(5, 20), [](PaletteOperations& o) { return o.invert(); }},
        {"grayscale", 14, none, [](PaletteOperations& o) { return o.grayscale(); }},
        {"lighten", 15, select(16, 15), [](PaletteOperations& o) { return o.lighten(); }},
        {"brightness", 16, none, [](PaletteOperations& o) { return o.brightness(-37); }},
        {"arithmetic", 17, none, [](PaletteOperations& o) {
             return o.channelArithmetic({{{ChannelOperator::Multiply, 1.5f}, {ChannelOperator::Divide, 0.f}, {ChannelOperator::Add, -9.f}}}); }},
        {"channel swap", 18, select(24, 8), [](PaletteOperations& o) { return o.channelSwap(1); }},
        {"copy drag", 19, none, [](PaletteOperations& o) { o.pickPress(17, false, 1); o.pickMove(60); o.pickRelease(61); return true; }},
        {"swap drag", 20, none, [](PaletteOperations& o) { o.pickPress(17, false, 2); o.pickRelease(61); return true; }},
        {"position drag", 21, none, [](PaletteOperations& o) { o.pickPress(9, false, 3); o.pickRelease(30); return true; }},
        {"built-in", 24, select(1, 1), [](PaletteOperations& o) { return o.builtinPalette(kPaletteRgb332); }},
        {"15-bit colour", 79, none, [](PaletteOperations& o) { return o.fifteenBit(); }},
        {"block move", 2, select(10, 3), [](PaletteOperations& o) { o.rangePress(11, false, 0); o.rangeMove(13); o.rangeRelease(15); return true; }},
        {"block colour swap", 81, select(10, 3), [](PaletteOperations& o) { o.rangePress(11, false, 2); o.rangeRelease(9); return true; }},
        {"block position swap", 82, select(250, 4), [](PaletteOperations& o) { o.rangePress(251, false, 3); o.rangeRelease(5); return true; }},
        {"compaction", 85, none, [](PaletteOperations& o) { return o.compactUnused(); }},
    };
    for (const Case& c : cases) {
        PaletteFixture f(6, 4, 2);
        paintLayers(f.doc());
        f.doc().colourKey = 33;
        f.doc().paletteState.drawingColour = 12;
        f.doc().paletteState.backgroundColour = 47;
        c.prepare(f);
        f.doc().paletteState.selected.rebuild();
        const Snapshot before = snap(f.doc());

        ASSERT_TRUE(c.run(*f.ops)) << c.name;
        ASSERT_EQ(f.history->count(), 1u) << c.name;
        EXPECT_EQ(f.history->entry(0).kind, c.kind) << c.name;
        const Snapshot after = snap(f.doc());
        EXPECT_FALSE(after == before) << c.name << " changed nothing";

        const int staleBefore = f.host.paletteChanges;
        ASSERT_TRUE(f.history->undo()) << c.name;
        EXPECT_TRUE(snap(f.doc()) == before) << c.name << ": undo";
        EXPECT_GT(f.host.paletteChanges, staleBefore) << c.name << ": colour tables not marked stale";
        ASSERT_TRUE(f.history->redo()) << c.name;
        EXPECT_TRUE(snap(f.doc()) == after) << c.name << ": redo";
        ASSERT_TRUE(f.history->undo()) << c.name;
        EXPECT_TRUE(snap(f.doc()) == before) << c.name << ": second undo";
    }
}

TEST(PaletteCommands, GradientOverOneEntryRecordsNothing) {
    PaletteFixture f;
    f.doc().paletteState.selected.set(40, 0);
    const Palette before = f.palette();
    EXPECT_FALSE(f.ops->linearGradient());
    EXPECT_EQ(f.history->count(), 0u);
    EXPECT_EQ(f.palette(), before);
}

TEST(PaletteCommands, PositionDragSwapsIndicesInEveryLayer) {
    PaletteFixture f(6, 4, 3);
    paintLayers(f.doc());
    f.doc().transparentIndex = 9;  // follows its colour
    const auto lookBefore = look(f.doc());
    const Snapshot before = snap(f.doc());

    f.ops->pickPress(9, false, kPaletteActionPosition);
    f.ops->pickMove(50);
    // The grid shows the swap live; the document is untouched until release.
    EXPECT_EQ(f.ops->displayPalette()[50], before.palette[9]);
    EXPECT_EQ(f.palette(), before.palette);
    f.ops->pickRelease(50);

    EXPECT_EQ(f.palette()[50], before.palette[9]);
    EXPECT_EQ(f.palette()[9], before.palette[50]);
    EXPECT_EQ(f.doc().layer(0).plane[1], 50);  // was 9
    EXPECT_EQ(f.doc().layer(1).plane[2], 9);   // was 50
    EXPECT_EQ(f.doc().transparentIndex, 50);
    EXPECT_EQ(look(f.doc()), lookBefore);
    EXPECT_EQ(f.ops->drawingColour(), 50);
    EXPECT_GT(f.host.layerChanges, 0);
    ASSERT_TRUE(f.history->undo());
    EXPECT_TRUE(snap(f.doc()) == before);
}

TEST(PaletteCommands, ColourPairFollowsEntriesThatMoveWithTheirPixels) {
    struct Pair {
        int drawing, background, current;
    };
    struct Case {
        const char* name;
        int kind;
        std::function<void(PaletteOperations&)> prepare;  // picks; a selection of all entries for the rotation
        std::function<void(PaletteOperations&)> move;
        Pair picked, moved;
    };
    const Case cases[] = {
        // Every entry moves 5 on; the background colour wraps from 253 to 2.
        {"rotate all", 82,
         [](PaletteOperations& o) {
             o.selectAll(kPaletteActionNone);
             o.setDrawingColour(10);
             o.setBackgroundColour(253);
         },
         [](PaletteOperations& o) {
             o.rangePress(100, false, kPaletteActionPosition);
             o.rangeMove(103);
             o.rangeRelease(105);
         },
         {10, 253, 253}, {15, 2, 2}},
        // The press picks 9 as the drawing colour; the background colour sits on the target.
        {"position drag", 21, [](PaletteOperations& o) { o.setBackgroundColour(50); },
         [](PaletteOperations& o) {
             o.pickPress(9, false, kPaletteActionPosition);
             o.pickMove(50);
             o.pickRelease(50);
         },
         {9, 50, 9}, {50, 9, 50}},
    };
    for (const Case& c : cases) {
        PaletteFixture f(6, 4, 2);
        paintLayers(f.doc());
        c.prepare(*f.ops);
        const Palette before = f.palette();
        const std::size_t entries = f.history->count();
        int told = 0;
        f.ops->onColoursChanged = [&] { ++told; };
        c.move(*f.ops);
        ASSERT_EQ(f.history->count(), entries + 1) << c.name;
        EXPECT_EQ(f.history->entry(entries).kind, c.kind) << c.name;

        auto expectPair = [&](const Pair& want, const char* when) {
            EXPECT_EQ(f.ops->drawingColour(), want.drawing) << c.name << ", " << when;
            EXPECT_EQ(f.ops->backgroundColour(), want.background) << c.name << ", " << when;
            EXPECT_EQ(f.ops->currentEntry(), want.current) << c.name << ", " << when;
        };
        expectPair(c.moved, "after the move");
        EXPECT_GT(told, 0) << c.name << ": the window was not told";
        // The pen and the swatches keep the colours they had before the move.
        EXPECT_EQ(f.palette()[c.moved.drawing], before[c.picked.drawing]) << c.name;
        EXPECT_EQ(f.palette()[c.moved.background], before[c.picked.background]) << c.name;

        told = 0;
        ASSERT_TRUE(f.history->undo()) << c.name;
        expectPair(c.picked, "after undo");
        f.ops->historyApplied();
        EXPECT_EQ(told, 1) << c.name << ": the window is told of the pair undo restored";
        f.ops->historyApplied();
        EXPECT_EQ(told, 1) << c.name << ": told again without a change";
        ASSERT_TRUE(f.history->redo()) << c.name;
        expectPair(c.moved, "after redo");
        f.ops->historyApplied();
        EXPECT_EQ(told, 2) << c.name;
    }
}

TEST(PaletteCommands, RightPressCancelsASingleEntryDrag) {
    PaletteFixture f;
    const Palette before = f.palette();
    f.ops->pickPress(3, false, kPaletteActionCopy);
    f.ops->pickMove(4);
    EXPECT_EQ(f.ops->displayPalette()[4], before[3]);
    f.ops->pickPress(4, true, kPaletteActionCopy);
    EXPECT_FALSE(f.ops->entryDragging());
    f.ops->pickRelease(4);
    EXPECT_EQ(f.ops->displayPalette(), before);
    EXPECT_EQ(f.palette(), before);
    EXPECT_EQ(f.history->count(), 0u);
}

TEST(PaletteCommands, BlockPositionMoveRemapsEveryLayer) {
    PaletteFixture f(6, 4, 2);
    paintLayers(f.doc());  // layer 0 uses 8 … 31, layer 1 48 … 71
    f.doc().paletteState.selected.set(13, -3);  // 10 … 13, negative extent
    const auto lookBefore = look(f.doc());
    const Snapshot before = snap(f.doc());

    f.ops->rangePress(12, false, kPaletteActionPosition);
    f.ops->rangeMove(14);
    EXPECT_EQ(f.doc().paletteState.selected.start, 15);
    f.ops->rangeMove(62);  // 50 cells on: block 60 … 63
    f.ops->rangeRelease(62);
    ASSERT_EQ(f.history->count(), 1u);
    EXPECT_EQ(f.history->entry(0).kind, 82);
    EXPECT_EQ(f.doc().paletteState.selected.start, 63);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.palette()[60 + i], before.palette[10 + i]);
    // Vacated 10 … 13 took the displaced 60 … 63 in ascending order.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.palette()[10 + i], before.palette[60 + i]);
    EXPECT_EQ(f.doc().layer(0).plane[2], 60);  // was 10
    EXPECT_EQ(f.doc().layer(1).plane[12], 10);  // was 60
    EXPECT_EQ(look(f.doc()), lookBefore);

    ASSERT_TRUE(f.history->undo());
    EXPECT_TRUE(snap(f.doc()) == before);
    ASSERT_TRUE(f.history->redo());
    EXPECT_EQ(look(f.doc()), lookBefore);
}

TEST(PaletteCommands, BlockMoveLeavesBackgroundDataAndCancelsOnRightPress) {
    PaletteFixture f;
    PaletteOperations& o = *f.ops;
    o.rangePress(20, false, kPaletteActionNone);
    o.rangeMove(22);
    o.rangeRelease(22);  // 20 … 22, background data black
    const Palette original = f.palette();
    o.rangePress(21, false, kPaletteActionNone);
    o.rangeMove(22);  // start 21: entry 20 is vacated
    EXPECT_EQ(f.palette()[20], rgb(0, 0, 0));
    EXPECT_EQ(f.palette()[21], original[20]);
    EXPECT_EQ(f.palette()[23], original[22]);
    o.rangePress(22, true, kPaletteActionNone);  // cancel
    EXPECT_EQ(f.palette(), original);
    EXPECT_EQ(f.doc().paletteState.selected.start, 20);
    EXPECT_EQ(f.history->count(), 1u);  // the new selection only
    EXPECT_EQ(f.host.messages.statuses.back(), "ｶﾗｰﾊﾟﾚｯﾄ番号 (20)～(22) → (21)～(23) (3)個 ");
}

TEST(PaletteCommands, NewRangeSelectionWithCopyActionTakesColoursAsBackground) {
    PaletteFixture f;
    f.ops->rangePress(5, false, kPaletteActionCopy);
    f.ops->rangeMove(2);
    EXPECT_EQ(f.host.messages.statuses.back(), "ｶﾗｰﾊﾟﾚｯﾄ番号 (5)～(2)  (4)個");
    f.ops->rangeRelease(2);
    const PaletteDocumentState& s = f.doc().paletteState;
    EXPECT_EQ(s.selected.extent, -3);
    EXPECT_EQ(s.background[0], f.palette()[5]);
    EXPECT_EQ(s.background[3], f.palette()[2]);
    // Remove writes the background back: nothing changes; the selection ends.
    const Palette before = f.palette();
    EXPECT_TRUE(f.ops->removeSelection());
    EXPECT_EQ(f.palette(), before);
    EXPECT_FALSE(s.selected.exists);
    // A right press outside a selection ends it; inside asks for the context menu.
    f.ops->selectAll(0);
    bool ended = false;
    EXPECT_FALSE(f.ops->rangePress(9, true, 0, &ended));
    EXPECT_FALSE(ended);
    f.ops->endSelection();
    f.ops->rangePress(9, false, 0);
    f.ops->rangeRelease(9);
    EXPECT_TRUE(f.ops->rangePress(10, true, 0, &ended));
    EXPECT_TRUE(ended);
    EXPECT_FALSE(s.selected.exists);
    EXPECT_EQ(f.history->entry(f.history->count() - 1).kind, 3);
}

TEST(PaletteCommands, CompactionOfAnImageUsing0_5_9) {
    PaletteFixture f(3, 2, 2);
    f.doc().layer(0).plane = {0, 5, 5, 9, 0, 0};
    f.doc().layer(1).plane = {9, 9, 9, 9, 5, 0};
    f.doc().colourKey = 9;
    f.doc().transparentIndex = 0;
    f.doc().paletteState.drawingColour = 5;
    f.doc().paletteState.searchUsed = true;
    const Palette before = f.palette();
    const auto lookBefore = look(f.doc());
    const Snapshot snapBefore = snap(f.doc());

    ASSERT_TRUE(f.ops->compactUnused());
    EXPECT_EQ(f.doc().layer(0).plane, (Plane{0, 1, 1, 2, 0, 0}));
    EXPECT_EQ(f.doc().layer(1).plane, (Plane{2, 2, 2, 2, 1, 0}));
    EXPECT_EQ(f.palette()[1], before[5]);
    EXPECT_EQ(f.palette()[2], before[9]);
    for (int i = 3; i < 256; ++i) ASSERT_EQ(f.palette()[i], rgb(0, 0, 0)) << i;
    EXPECT_EQ(f.doc().colourKey, 2);
    EXPECT_EQ(f.ops->drawingColour(), 1);
    EXPECT_FALSE(f.doc().paletteState.searchUsed);
    EXPECT_EQ(look(f.doc()), lookBefore);
    ASSERT_EQ(f.history->count(), 1u);
    EXPECT_EQ(f.history->entry(0).kind, 85);

    // Compacting again: nothing to do.
    EXPECT_FALSE(f.ops->compactUnused());
    EXPECT_EQ(f.host.messages.lastMessage(), "未使用色削除の必要はありません。");
    EXPECT_EQ(f.history->count(), 1u);

    ASSERT_TRUE(f.history->undo());
    EXPECT_TRUE(snap(f.doc()) == snapBefore);
    EXPECT_TRUE(snap(f.doc()).sameColours(snapBefore));
    ASSERT_TRUE(f.history->redo());
    EXPECT_EQ(f.doc().layer(1).plane, (Plane{2, 2, 2, 2, 1, 0}));
}

TEST(PaletteCommands, CompactionWithEveryIndexUsed) {
    PaletteFixture f(16, 16);
    for (int i = 0; i < 256; ++i) f.doc().layer(0).plane[i] = static_cast<std::uint8_t>(i);
    EXPECT_FALSE(f.ops->compactUnused());
    EXPECT_EQ(f.host.messages.lastMessage(), "未使用の色は有りませんでした。");
    EXPECT_EQ(f.history->count(), 0u);
}

TEST(PaletteCommands, SearchesMarkTheFoundEntries) {
    PaletteFixture f(4, 4, 2);
    f.doc().layer(0).plane.assign(16, 7);
    f.doc().layer(1).plane.assign(16, 8);  // not the edit layer: not looked at
    auto count = [&] {
        int n = 0;
        for (auto m : f.doc().paletteState.marks) n += m;
        return n;
    };
    ASSERT_TRUE(f.ops->toggleUnusedSearch());
    EXPECT_EQ(count(), 255);
    EXPECT_EQ(f.doc().paletteState.marks[7], 0);
    ASSERT_TRUE(f.ops->toggleUsedSearch());  // clears unused
    EXPECT_FALSE(f.doc().paletteState.searchUnused);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(f.doc().paletteState.marks[7], 1);
    // Duplicates AND used: entry 7 (192,192,192) is also at 235 in the editor's palette.
    ASSERT_TRUE(f.ops->toggleDuplicatesSearch());
    EXPECT_EQ(count(), 1);
    f.ops->toggleUsedSearch();
    EXPECT_EQ(f.doc().paletteState.marks[235], 1);
    EXPECT_EQ(f.doc().paletteState.marks[7], 1);
    EXPECT_EQ(f.doc().paletteState.marks[100], 0);
    EXPECT_EQ(f.history->count(), 0u);

    PaletteOperations unbound(f.host.messages);
    EXPECT_FALSE(unbound.toggleUsedSearch());
    EXPECT_EQ(f.host.messages.lastMessage(), "画像へアクセス出来ません。");
}

TEST(PaletteCommands, CancelledDialogRestoresAndRecordsNothing) {
    PaletteFixture f;
    const Palette saved = f.ops->snapshot();
    f.ops->brightness(50, false);  // preview
    EXPECT_NE(f.palette(), saved);
    f.ops->restorePalette(saved);  // cancel
    EXPECT_EQ(f.palette(), saved);
    EXPECT_EQ(f.history->count(), 0u);
}

TEST(PaletteCommands, BlockDraggedAcrossTheEndOfTheGridWraps) {
    PaletteFixture f;
    PaletteOperations& o = *f.ops;
    f.doc().paletteState.selected.set(250, 10);  // 250 … 255, 0 … 4
    const Palette before = f.palette();
    o.rangePress(4, false, kPaletteActionSwap);  // the block's last entry
    o.rangeMove(255);                            // 251 cells on: start 245
    EXPECT_EQ(f.doc().paletteState.selected.start, 245);
    EXPECT_EQ(f.host.messages.statuses.back(), "ｶﾗｰﾊﾟﾚｯﾄ番号 (250)～(255),(0)～(4) → (245)～(255) (11)個 ");
    o.rangeRelease(255);
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(f.palette()[245 + i], before[(250 + i) & 255]) << i;
    // The vacated 0 … 4 took the displaced 245 … 249 in ascending order.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f.palette()[i], before[245 + i]) << i;
    ASSERT_EQ(f.history->count(), 1u);
    EXPECT_EQ(f.history->entry(0).kind, 81);
    ASSERT_TRUE(f.history->undo());
    EXPECT_EQ(f.palette(), before);
    EXPECT_EQ(f.doc().paletteState.selected.start, 250);
}
