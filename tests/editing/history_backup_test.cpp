// The history itself: entries, current entry, totals, trimming, refusals,
// listeners, and what happens when memory runs out.
#include "history_fixture.h"

#include "kelo/editing/history/CBackup.h"
#include "kelo/base/Allocation.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace kelo;
using kelo::test::BareView;
using kelo::test::serialise;

namespace {

void fillNoise(Plane& p, unsigned seed) {
    std::mt19937 rng(seed);
    for (auto& b : p) b = std::uint8_t(rng());
}

std::size_t sumOfEntries(const CBackup& h) {
    std::size_t total = 0;
    for (std::size_t i = 0; i < h.count(); ++i) total += kHistoryEntryOverhead + h.entry(i).recordSize();
    return total;
}

// Writes every event as a short token: A<index> R<index> U D C.
struct EventLog : HistoryListener {
    std::string events;
    void entryAdded(const HistoryEntry&, std::size_t i) override { events += "A" + std::to_string(i) + " "; }
    void entryRemoved(std::size_t i) override { events += "R" + std::to_string(i) + " "; }
    void entryUndone() override { events += "U "; }
    void entryRedone() override { events += "D "; }
    void historyCleared() override { events += "C "; }
};

class HistoryTest : public ::testing::Test {
protected:
    BareView view{32, 16};
    CBackup history{view};
    EventLog log;
    void SetUp() override {
        fillNoise(view.doc.edit().plane, 1);
        view.layersChanged();
        history.addListener(&log);
    }
    void TearDown() override { setAllocationLimit(0); }
};

TEST_F(HistoryTest, RecordingAfterUndoDiscardsEveryUndoneEntry) {
    view.drawRect(history, 0, 0, 4, 4, 1);
    view.drawRect(history, 4, 0, 4, 4, 2);
    view.drawRect(history, 8, 0, 4, 4, 3);
    ASSERT_EQ(history.undoSteps(2), 2);
    EXPECT_EQ(history.appliedCount(), 1u);
    EXPECT_TRUE(history.canRedo());

    view.drawRect(history, 0, 8, 4, 4, 9);
    EXPECT_EQ(history.count(), 2u);
    EXPECT_EQ(history.appliedCount(), 2u);
    EXPECT_FALSE(history.canRedo());
    EXPECT_FALSE(history.redo());
    EXPECT_EQ(history.redoKind(), -1);
    EXPECT_EQ(history.totalBytes(), sumOfEntries(history));
    // The redo part goes from its newest entry down, before the new entry is added.
    EXPECT_EQ(log.events, "A0 A1 A2 U U R2 R1 A1 ");
}

TEST_F(HistoryTest, TotalIsEntryOverheadPlusCompressedRecordThroughEveryStep) {
    view.drawRect(history, 0, 0, 32, 16, 5);  // a uniform full-canvas stroke over noise
    view.drawRect(history, 2, 2, 20, 10, 6);
    EXPECT_EQ(history.count(), 2u);
    EXPECT_EQ(history.totalBytes(), sumOfEntries(history));
    // After the first undo the second entry holds the uniform rectangle: far
    // below its 200 pixels once compressed.
    ASSERT_TRUE(history.undo());
    EXPECT_LT(history.entry(1).recordSize(), 16u + 4 + 12 + 9 + 8);
    EXPECT_EQ(history.totalBytes(), sumOfEntries(history));
    ASSERT_TRUE(history.undo());
    ASSERT_TRUE(history.redo());
    EXPECT_EQ(history.totalBytes(), sumOfEntries(history));
}

TEST_F(HistoryTest, ALimitBelowOneRecordKeepsExactlyTheNewestEntry) {
    BareView big(1200, 1000);  // strokes of noise: every record is over 1 MB
    fillNoise(big.doc.edit().plane, 7);
    big.layersChanged();
    CBackup h(big, 1);
    EventLog events;
    h.addListener(&events);
    std::string states[4];
    states[0] = serialise(big.doc);
    for (int k = 1; k <= 3; ++k) {
        fillNoise(big.doc.edit().plane, 10 + k);
        big.stroke = CanvasRect::fromSize(0, 0, 1200, 1000);
        ASSERT_TRUE(h.record(25));
        big.commitRect(0, 0, 1200, 1000);
        states[k] = serialise(big.doc);
        EXPECT_EQ(h.count(), 1u) << k;
    }
    EXPECT_GT(h.totalBytes(), h.limitBytes());
    EXPECT_EQ(h.totalBytes(), sumOfEntries(h));
    EXPECT_EQ(events.events, "A0 A1 R0 A1 R0 ");
    ASSERT_TRUE(h.undo());
    EXPECT_EQ(serialise(big.doc), states[2]);
    EXPECT_FALSE(h.undo());
    ASSERT_TRUE(h.redo());
    EXPECT_EQ(serialise(big.doc), states[3]);
}

TEST_F(HistoryTest, ZeroLimitStillKeepsTheNewestAndALowerLimitTrimsAtOnce) {
    for (int i = 0; i < 5; ++i) view.drawRect(history, i, 0, 1, 1, std::uint8_t(i));
    EXPECT_EQ(history.count(), 5u);
    history.undo();
    history.setBackupUse(0);
    // Only entries older than the current one go; the undone one stays for redo.
    EXPECT_EQ(history.count(), 2u);
    EXPECT_EQ(history.appliedCount(), 1u);
    EXPECT_TRUE(history.redo());
    view.drawRect(history, 9, 9, 2, 2, 7);
    EXPECT_EQ(history.count(), 1u);
    EXPECT_EQ(history.totalBytes(), sumOfEntries(history));
}

TEST_F(HistoryTest, UndoAndRedoShowTheKindInTheStatusBar) {
    view.drawRect(history, 0, 0, 2, 2, 1);
    ASSERT_TRUE(history.undo());
    ASSERT_TRUE(history.redo());
    ASSERT_EQ(view.messages.statuses.size(), 2u);
    EXPECT_EQ(view.messages.statuses[0], "元に戻しました（描画）");
    EXPECT_EQ(view.messages.statuses[1], "やり直しました（描画）");
    EXPECT_TRUE(view.doc.modified);
}

TEST_F(HistoryTest, RefusedUndoChangesNothingAndAsksTheViewOnce) {
    view.drawRect(history, 0, 0, 2, 2, 1);
    view.drawRect(history, 2, 0, 2, 2, 2);
    const std::string drawn = serialise(view.doc);
    view.refusal = "連続直線描画中はアンドゥ・リドゥを実行出来ません";
    EXPECT_EQ(history.undoSteps(2), 0);
    EXPECT_EQ(view.messages.messages.size(), 1u);
    EXPECT_EQ(serialise(view.doc), drawn);
    EXPECT_EQ(history.appliedCount(), 2u);
    view.refusal = nullptr;
    EXPECT_EQ(history.undoSteps(5), 2);  // only two entries exist
    EXPECT_EQ(history.redoSteps(1), 1);
    EXPECT_EQ(history.appliedCount(), 1u);
    // Nothing to apply: nothing is asked either.
    view.refusal = "x";
    CBackup empty(view);
    EXPECT_FALSE(empty.undo());
    EXPECT_EQ(view.messages.messages.size(), 1u);
}

TEST_F(HistoryTest, ClearEmptiesTheHistoryAndTellsTheListener) {
    view.drawRect(history, 0, 0, 2, 2, 1);
    history.clear();
    EXPECT_EQ(history.count(), 0u);
    EXPECT_EQ(history.totalBytes(), 0u);
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(log.events, "A0 C ");
}

TEST_F(HistoryTest, OutOfMemoryWhileRecordingKeepsAnEntryWithoutRecordAndTheHistoryUsable) {
    view.drawRect(history, 0, 0, 2, 2, 1);
    const std::string afterFirst = serialise(view.doc);
    // A stroke whose before-image cannot be had.
    setAllocationLimit(100);
    EXPECT_FALSE(view.drawRect(history, 0, 0, 32, 16, 3));
    setAllocationLimit(0);
    ASSERT_FALSE(view.messages.messages.empty());
    EXPECT_EQ(view.messages.messages.back().caption, "out of memory");
    EXPECT_EQ(view.messages.messages.back().text.rfind("メモリ不足です\n", 0), 0u);
    EXPECT_EQ(view.messages.messages.back().text.substr(view.messages.messages.back().text.rfind('\n') + 1),
              "CBackup::Add()");
    const std::string afterSecond = serialise(view.doc);
    EXPECT_NE(afterSecond, afterFirst);
    // The entry is there without a record; the one before it can no longer be
    // reached faithfully and is gone.
    ASSERT_EQ(history.count(), 1u);
    EXPECT_FALSE(history.entry(0).hasRecord);
    EXPECT_EQ(history.totalBytes(), kHistoryEntryOverhead);
    // Applying it changes nothing; the step passes in both directions.
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(serialise(view.doc), afterSecond);
    ASSERT_TRUE(history.redo());
    EXPECT_EQ(serialise(view.doc), afterSecond);
    // And the history goes on working.
    view.drawRect(history, 4, 4, 3, 3, 8);
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(serialise(view.doc), afterSecond);
}

TEST_F(HistoryTest, OutOfMemoryWhileApplyingLeavesImageAndHistoryWhereTheyWere) {
    const std::string before = serialise(view.doc);
    view.drawRect(history, 0, 0, 32, 16, 4);
    const std::string drawn = serialise(view.doc);
    const std::size_t total = history.totalBytes();
    setAllocationLimit(100);
    EXPECT_FALSE(history.undo());
    setAllocationLimit(0);
    EXPECT_EQ(view.messages.messages.back().caption, "out of memory");
    EXPECT_EQ(serialise(view.doc), drawn);
    EXPECT_EQ(view.base, view.doc.edit().plane);
    EXPECT_EQ(history.appliedCount(), 1u);
    EXPECT_EQ(history.totalBytes(), total);
    EXPECT_TRUE(view.messages.statuses.empty());
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(serialise(view.doc), before);
}

// A kind whose capture finds nothing to record (as a selection command
// without a selection), and a palette kind, registered in a table of their own.
struct NothingToCapture final : HistoryRecordType {
    CaptureResult capture(HistoryScope& s, RecordWriter&) override {
        s.reporter.message("アンドゥ用バックアップで、選択範囲がありません", "CUT", MessageIcon::Warning);
        return CaptureResult::NoRecord;
    }
    bool exchange(HistoryScope&, RecordReader&, RecordWriter&) override { return false; }
};

struct FirstEntryRed final : HistoryRecordType {
    CaptureResult capture(HistoryScope& s, RecordWriter& out) override {
        out.u8(s.doc.palette[0].red);
        Plane block(300, s.doc.palette[0].red);  // a plane, to see it compressed
        out.plane(block);
        return CaptureResult::Ok;
    }
    bool exchange(HistoryScope& s, RecordReader& in, RecordWriter& out) override {
        const unsigned red = in.u8();
        Plane block;
        if (!in.plane(block, 300) || !in.atEnd()) return false;
        out.u8(s.doc.palette[0].red);
        out.plane(Plane(300, s.doc.palette[0].red));
        if (!out.ok()) return false;
        s.doc.palette[0].red = std::uint8_t(red);
        return true;
    }
};

TEST(HistoryKindTableTest, RegisteredKindsFollowTheirTraits) {
    HistoryKindTable table;
    EXPECT_FALSE(table.add(86, std::make_shared<FirstEntryRed>()));
    EXPECT_FALSE(table.add(-1, std::make_shared<FirstEntryRed>()));
    ASSERT_TRUE(table.add(0, std::make_shared<FirstEntryRed>(), {.compressed = true, .palette = true}));
    ASSERT_TRUE(table.add(38, std::make_shared<NothingToCapture>()));
    EXPECT_EQ(table.find(1), nullptr);

    BareView view;
    CBackup history(view, 10, table);
    view.doc.palette[0].red = 10;
    ASSERT_TRUE(history.record(0));
    EXPECT_LT(history.entry(0).recordSize(), 300u);  // the plane went in compressed
    view.doc.palette[0].red = 20;

    EXPECT_FALSE(history.record(38));  // nothing to capture: message, entry kept, older entries kept
    EXPECT_EQ(view.messages.lastMessage(), "アンドゥ用バックアップで、選択範囲がありません");
    ASSERT_EQ(history.count(), 2u);
    EXPECT_FALSE(history.entry(1).hasRecord);

    ASSERT_EQ(history.undoSteps(2), 2);
    EXPECT_EQ(view.doc.palette[0].red, 10);
    EXPECT_EQ(view.paletteChanges, 1);
    ASSERT_EQ(history.redoSteps(1), 1);
    EXPECT_EQ(view.doc.palette[0].red, 20);
    EXPECT_EQ(view.paletteChanges, 2);

    // An unknown number makes no entry and leaves the redo part alone.
    EXPECT_FALSE(history.record(86));
    EXPECT_EQ(history.count(), 2u);
    EXPECT_TRUE(history.canRedo());
}

TEST(HistoryTimeTest, EntriesCarryTheLocalTimeTheyWereMadeAt) {
    BareView view;
    CBackup history(view);
    const std::time_t t = 1700000000;
    history.setClock([t] { return t; });
    view.drawRect(history, 0, 0, 1, 1, 3);
    std::tm local{};
    localtime_r(&t, &local);
    EXPECT_EQ(history.entry(0).time, t);
    EXPECT_EQ(history.entry(0).hour, local.tm_hour);
    EXPECT_EQ(history.entry(0).minute, local.tm_min);
    EXPECT_EQ(history.entry(0).second, local.tm_sec);
}

} // namespace
