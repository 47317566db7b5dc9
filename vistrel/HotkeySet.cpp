#include "vistrel/HotkeySet.h"

#include <cstdio>

#include "kelo/base/Reporter.h"
#include "vistrel/VirtualKeys.h"

namespace vistrel {

std::string hotkeyFailedMessage(const HotkeyEntry& entry) {
    std::string text = kHotkeyFailedText;
    text.replace(text.find("%s"), 2, keyDisplayText(entry.keyCode, entry.modifiers));
    return text;
}

void HotkeySet::clear() {
    for (std::size_t i = 0; i < active_.size(); ++i) keys_.release(kFirstId + int(i));
    active_.clear();
}

std::size_t HotkeySet::load(const std::vector<HotkeyEntry>& entries, kelo::Reporter& reporter, const char* caption) {
    clear();
    for (const HotkeyEntry& e : entries) {
        bool taken = false;
        for (const HotkeyEntry& a : active_) taken |= a.sameKey(e);
        if (taken || !keys_.grab(kFirstId + int(active_.size()), e.keyCode, e.modifiers)) {
            reporter.message(hotkeyFailedMessage(e), caption, kelo::MessageIcon::Error);
            break;
        }
        active_.push_back(e);
    }
    return active_.size();
}

std::optional<FunctionCall> HotkeySet::callFor(int id) const {
    const int index = id - kFirstId;
    if (index < 0 || index >= int(active_.size())) return std::nullopt;
    return active_[std::size_t(index)].call;
}

bool HotkeySet::canAssign(const std::vector<HotkeyEntry>& list, std::size_t exceptIndex, const HotkeyEntry& entry,
                          kelo::Reporter& reporter) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (i != exceptIndex && list[i].sameKey(entry)) {
            reporter.message(kHotkeyExistsText, kHotkeyChangeCaption, kelo::MessageIcon::Warning);
            return false;
        }
    // A combination held here already is ours to give; any other is tried.
    for (const HotkeyEntry& a : active_)
        if (a.sameKey(entry)) return true;
    if (!keys_.grab(kProbeId, entry.keyCode, entry.modifiers)) {
        reporter.message(hotkeyFailedMessage(entry), kHotkeyChangeCaption, kelo::MessageIcon::Error);
        return false;
    }
    keys_.release(kProbeId);
    return true;
}

} // namespace vistrel
