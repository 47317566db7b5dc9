#include "kelo/shell/RecentFiles.h"

#include "kelo/base/IniStore.h"
#include "kelo/base/SettingsStore.h"

#include <algorithm>

namespace kelo {
namespace {
constexpr const char* kSection = "Recent File List";
std::string keyOf(int i) { return "File" + std::to_string(i + 1); }
} // namespace

void RecentFiles::setCapacity(int capacity) {
    capacity_ = std::clamp(capacity, 0, 16);
    if (int(entries_.size()) > capacity_) entries_.resize(std::size_t(capacity_));
}

void RecentFiles::add(const std::string& path) {
    if (path.empty() || capacity_ == 0) return;
    remove(path);
    entries_.insert(entries_.begin(), path);
    if (int(entries_.size()) > capacity_) entries_.pop_back();
}

void RecentFiles::remove(const std::string& path) { std::erase(entries_, path); }

void RecentFiles::load(SettingsStore& store) {
    entries_.clear();
    for (int i = 0; i < capacity_; ++i) {
        const std::string path = store.readString(kSection, keyOf(i), "");
        if (!path.empty() && std::find(entries_.begin(), entries_.end(), path) == entries_.end())
            entries_.push_back(path);
    }
}

void RecentFiles::save(SettingsStore& store) const {
    IniStore::WriteBatch batch(&store);  // one save of kelo.ini for the whole list
    for (int i = 0; i < capacity_; ++i)
        store.writeString(kSection, keyOf(i), i < int(entries_.size()) ? entries_[std::size_t(i)] : "");
}

std::string RecentFiles::menuText(int index) const {
    const std::string number = std::to_string(index + 1);
    return (index < 9 ? "&" + number : number) + " " + entries_.at(std::size_t(index));
}

} // namespace kelo
