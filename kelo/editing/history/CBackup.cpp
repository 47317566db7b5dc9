#include "kelo/editing/history/CBackup.h"

#include "kelo/editing/HistoryHost.h"
#include "kelo/base/Reporter.h"
#include "kelo/editing/history/UndoTexts.h"

#include <algorithm>
#include <string>

namespace kelo {
namespace {

void stampTime(HistoryEntry& e, std::time_t t) {
    e.time = t;
    std::tm local{};
    if (localtime_r(&t, &local)) {
        e.hour = local.tm_hour;
        e.minute = local.tm_min;
        e.second = local.tm_sec;
    }
}

std::string statusText(const char* head, int kind) {
    // "元に戻しました（%s）" / "やり直しました（%s）"
    return std::string(head) + "（" + undoKindName(kind) + "）";
}

} // namespace

CBackup::CBackup(HistoryHost& host, int backupUseMegabytes, const HistoryKindTable& kinds)
    : host_(host), kinds_(kinds), backupUse_(backupUseMegabytes), clock_([] { return std::time(nullptr); }) {}

CBackup::~CBackup() {
    const auto listeners = listeners_;
    for (HistoryListener* l : listeners) l->historyDestroyed();
}

template <class F> void CBackup::notify(F&& f) {
    // A listener may remove itself while being told.
    const auto listeners = listeners_;
    for (HistoryListener* l : listeners)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) f(*l);
}

void CBackup::addListener(HistoryListener* listener) {
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void CBackup::removeListener(HistoryListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

std::size_t CBackup::limitBytes() const {
    return std::size_t(std::max(backupUse_, 0)) * 1048576u;
}

int CBackup::undoKind() const { return canUndo() ? entries_[applied_ - 1].kind : -1; }
int CBackup::redoKind() const { return canRedo() ? entries_[applied_].kind : -1; }

void CBackup::discardRedo() {
    while (entries_.size() > applied_) {
        total_ -= kHistoryEntryOverhead + entries_.back().record.size();
        entries_.pop_back();
        const std::size_t index = entries_.size();
        notify([&](HistoryListener& l) { l.entryRemoved(index); });
    }
}

void CBackup::removeOldest() {
    total_ -= kHistoryEntryOverhead + entries_.front().record.size();
    entries_.pop_front();
    --applied_;
    notify([&](HistoryListener& l) { l.entryRemoved(0); });
}

void CBackup::trim() {
    // Only entries older than the current one go; the current (after a
    // recording: the newest) entry always stays.
    while (applied_ >= 2 && total_ > limitBytes()) removeOldest();
}

bool CBackup::record(int kind, int argument1, int argument2) {
    if (kind < 0 || kind >= kHistoryKindCount) return false;
    CKelodrawDoc& doc = host_.document();

    // 1. The redo part goes.
    discardRedo();

    // 2. A new entry at the tail.
    entries_.emplace_back();
    HistoryEntry& e = entries_.back();
    e.kind = static_cast<std::uint16_t>(kind);
    stampTime(e, clock_());
    total_ += kHistoryEntryOverhead;

    // 3. The document is modified.
    doc.modified = true;

    // 4. Capture.
    const HistoryKindInfo* info = kinds_.find(kind);
    CaptureResult result = CaptureResult::Failed;
    if (info) {
        HistoryScope scope{host_, doc, host_.reporter(), kind, argument1, argument2};
        RecordWriter out(info->traits.compressed, info->traits.capturePlace);
        result = info->type->capture(scope, out);
        if (result == CaptureResult::Ok && !out.ok()) result = CaptureResult::Failed;
        if (result == CaptureResult::Ok) {
            e.record = out.take();
            e.hasRecord = true;
        }
    }

    // 5. Current entry; the size counts.
    applied_ = entries_.size();
    total_ += e.record.size();
    const HistoryEntry& added = entries_.back();
    const std::size_t index = entries_.size() - 1;
    notify([&](HistoryListener& l) { l.entryAdded(added, index); });

    // An entry whose state could not be captured cannot bring the document
    // back; the entries before it would then be applied to a state they were
    // not made from, so they go.
    if (result == CaptureResult::Failed)
        while (applied_ >= 2) removeOldest();

    // 6. Trim.
    trim();

    // 7. Menus and toolbars.
    notify([](HistoryListener& l) { l.historyChanged(); });
    return result == CaptureResult::Ok;
}

bool CBackup::apply(HistoryEntry& e) {
    if (!e.hasRecord) return true;  // nothing stored: nothing changes, the step passes
    const HistoryKindInfo* info = kinds_.find(e.kind);
    if (!info) return true;
    CKelodrawDoc& doc = host_.document();
    HistoryScope scope{host_, doc, host_.reporter(), e.kind, 0, 0};
    RecordReader stored(e.record, info->traits.compressed);
    RecordWriter replaced(info->traits.compressed, info->traits.exchangePlace);
    if (!info->type->exchange(scope, stored, replaced)) return false;
    Plane fresh = replaced.take();
    total_ = total_ - e.record.size() + fresh.size();
    e.record.swap(fresh);
    doc.modified = true;
    if (info->traits.palette) host_.paletteChanged();
    return true;
}

bool CBackup::undo() { return undoSteps(1) == 1; }
bool CBackup::redo() { return redoSteps(1) == 1; }

int CBackup::undoSteps(int count) {
    if (count <= 0 || !canUndo()) return 0;
    if (host_.refusesUndo()) return 0;
    int done = 0;
    while (done < count && canUndo()) {
        HistoryEntry& e = entries_[applied_ - 1];
        if (!apply(e)) break;
        host_.reporter().status(statusText("元に戻しました", e.kind));
        --applied_;
        ++done;
        notify([](HistoryListener& l) { l.entryUndone(); });
    }
    notify([](HistoryListener& l) { l.historyChanged(); });
    return done;
}

int CBackup::redoSteps(int count) {
    if (count <= 0 || !canRedo()) return 0;
    if (host_.refusesUndo()) return 0;
    int done = 0;
    while (done < count && canRedo()) {
        HistoryEntry& e = entries_[applied_];
        if (!apply(e)) break;
        host_.reporter().status(statusText("やり直しました", e.kind));
        ++applied_;
        ++done;
        notify([](HistoryListener& l) { l.entryRedone(); });
    }
    notify([](HistoryListener& l) { l.historyChanged(); });
    return done;
}

void CBackup::clear() {
    entries_.clear();
    applied_ = 0;
    total_ = 0;
    notify([](HistoryListener& l) { l.historyCleared(); });
    notify([](HistoryListener& l) { l.historyChanged(); });
}

void CBackup::setBackupUse(int megabytes) {
    backupUse_ = megabytes;
    const std::size_t before = entries_.size();
    trim();
    if (entries_.size() != before) notify([](HistoryListener& l) { l.historyChanged(); });
}

} // namespace kelo
