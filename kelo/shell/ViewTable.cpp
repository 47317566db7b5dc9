#include "kelo/shell/ViewTable.h"

#include "kelo/base/Reporter.h"

namespace kelo {

bool ViewTable::hasFreeSlot() const {
    for (CKelodrawView* v : slots_)
        if (!v)
            return true;
    return false;
}

bool ViewTable::checkWindowLimit(Reporter& reporter) const {
    if (hasFreeSlot())
        return true;
    reportWindowLimit(reporter);
    return false;
}

int ViewTable::add(CKelodrawView* view, Reporter& reporter) {
    for (int i = kSlots - 1; i >= 0; --i) {
        if (!slots_[i]) {
            slots_[i] = view;
            return i;
        }
    }
    reporter.message("error at AddView", "KELO", MessageIcon::Error);
    return -1;
}

bool ViewTable::remove(CKelodrawView* view) {
    for (CKelodrawView*& v : slots_)
        if (v == view)
            v = nullptr;
    return count() == 0;
}

int ViewTable::count() const {
    int n = 0;
    for (CKelodrawView* v : slots_)
        n += v != nullptr;
    return n;
}

bool ViewTable::contains(const CKelodrawView* view) const {
    for (CKelodrawView* v : slots_)
        if (v && v == view)
            return true;
    return false;
}

ViewTable& viewTable() {
    static ViewTable table;
    return table;
}

} // namespace kelo
