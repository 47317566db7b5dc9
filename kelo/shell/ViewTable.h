#pragma once
// The table of open canvas views: 128 slots, each empty or pointing to one
// view. A new view takes the highest-numbered free slot.
#include "kelo/document/FileDispatch.h"

#include <array>

namespace kelo {

class Reporter;
class CKelodrawView;

class ViewTable {
public:
    static constexpr int kSlots = kWindowLimit;

    // Before a new document window is made: false, after the message
    // "同時に 128 以上のウィンドウは作成出来ません" (error box "KELO"), when all
    // slots are taken.
    bool checkWindowLimit(Reporter& reporter) const;
    bool hasFreeSlot() const;

    // Registers a view in the highest-numbered free slot and returns the slot;
    // -1 after "error at AddView" when none is free.
    int add(CKelodrawView* view, Reporter& reporter);
    // Empties every slot that points to `view`. Returns true when no view is
    // left (the caller then clears pane 2 of the status bar).
    bool remove(CKelodrawView* view);

    CKelodrawView* at(int slot) const { return slot >= 0 && slot < kSlots ? slots_[slot] : nullptr; }
    int count() const;
    bool contains(const CKelodrawView* view) const;

private:
    std::array<CKelodrawView*, kSlots> slots_{};
};

// The application's table.
ViewTable& viewTable();

} // namespace kelo
