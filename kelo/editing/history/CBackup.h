#pragma once
// The undo history of one canvas view. Commands call record() (the
// UndoRecorder interface); the Edit menu calls undo() and redo(); the history
// window observes it through HistoryListener.
//
// Entries are kept oldest first. The first appliedCount() entries are applied
// (undoable); the last of them is the current entry. The entries after them
// have been undone and are redone in order. The history is bounded by memory:
// each entry counts 24 bytes plus the size of its record (planes counted
// compressed), and after each recording the oldest entries are dropped while
// the total exceeds the limit (backup_use megabytes); the newest entry always
// stays.
#include "kelo/editing/UndoRecorder.h"
#include "kelo/editing/history/HistoryRecord.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>
#include <vector>

namespace kelo {

class HistoryHost;

struct HistoryEntry {
    std::uint16_t kind = 0;
    Plane record;            // stored state (planes compressed for compressed kinds)
    bool hasRecord = false;  // false: capturing failed or there was nothing to capture
    std::time_t time = 0;    // when the entry was made
    int hour = 0, minute = 0, second = 0;  // local time of `time`

    std::uint32_t recordSize() const { return static_cast<std::uint32_t>(record.size()); }
};

constexpr std::size_t kHistoryEntryOverhead = 24;

// Told of every change of a history. Indices count entries from the oldest.
class HistoryListener {
public:
    virtual ~HistoryListener() = default;
    // The entry at `index` (the newest) was added and is now current.
    virtual void entryAdded(const HistoryEntry& entry, std::size_t index) {}
    // The entry that was at `index` was removed (the redo part being
    // discarded, or the oldest entry trimmed). The history already reflects it.
    virtual void entryRemoved(std::size_t index) {}
    // The current entry was undone (it is now the next one to redo).
    virtual void entryUndone() {}
    // The next entry was redone (it is now the current entry).
    virtual void entryRedone() {}
    // Every entry was removed.
    virtual void historyCleared() {}
    // After every operation above has finished (menus and toolbars update here).
    virtual void historyChanged() {}
    // The history is being destroyed; the listener must forget it.
    virtual void historyDestroyed() {}
};

class CBackup : public UndoRecorder {
public:
    // backupUseMegabytes: Options::backup_use. kinds: the kind table to use.
    explicit CBackup(HistoryHost& host, int backupUseMegabytes = 10,
                     const HistoryKindTable& kinds = HistoryKindTable::standard());
    ~CBackup() override;
    CBackup(const CBackup&) = delete;
    CBackup& operator=(const CBackup&) = delete;

    // Makes an entry of `kind`, capturing the current state (the redo part is
    // discarded first, the oldest entries trimmed after). False when no entry
    // could be made or its record could not be captured (message shown); an
    // entry without a record is then kept, and, when capturing ran out of
    // memory, the entries before it are dropped, as the document can no
    // longer be brought back through it.
    bool record(int kind, int argument1 = 0, int argument2 = 0) override;

    // Undo / redo one step. Refused (false, nothing changes) when there is no
    // entry to apply or the view refuses (HistoryHost::refusesUndo() shows
    // why). On success the status bar shows "元に戻しました（%s）" /
    // "やり直しました（%s）" with the kind name. When applying runs out of
    // memory or the record does not fit the document, the document and the
    // history stay as they were (false).
    bool undo();
    bool redo();
    // Several steps at once (the history window's double click); the view is
    // asked once. Stops at the first step that fails; returns the steps done.
    int undoSteps(int count);
    int redoSteps(int count);

    bool canUndo() const { return applied_ > 0; }
    bool canRedo() const { return applied_ < entries_.size(); }
    // The kind that undo / redo would apply; -1 when none.
    int undoKind() const;
    int redoKind() const;

    // Removes every entry.
    void clear();

    // The limit in megabytes (Options::backup_use); a lower limit trims at once
    // (only entries older than the current one).
    void setBackupUse(int megabytes);
    int backupUse() const { return backupUse_; }
    std::size_t limitBytes() const;

    std::size_t count() const { return entries_.size(); }
    std::size_t appliedCount() const { return applied_; }
    std::size_t totalBytes() const { return total_; }
    const HistoryEntry& entry(std::size_t index) const { return entries_[index]; }
    // Index of the current entry; -1 when everything has been undone.
    long currentIndex() const { return long(applied_) - 1; }

    void addListener(HistoryListener* listener);
    void removeListener(HistoryListener* listener);

    // Test hook: the clock that stamps new entries (default std::time).
    void setClock(std::function<std::time_t()> clock) { clock_ = std::move(clock); }

    HistoryHost& host() { return host_; }

private:
    bool apply(HistoryEntry& entry);
    void removeOldest();
    void discardRedo();
    void trim();
    template <class F> void notify(F&& f);

    HistoryHost& host_;
    const HistoryKindTable& kinds_;
    int backupUse_;
    std::deque<HistoryEntry> entries_;
    std::size_t applied_ = 0;
    std::size_t total_ = 0;
    std::vector<HistoryListener*> listeners_;
    std::function<std::time_t()> clock_;
};

} // namespace kelo
