#pragma once
// The recent-file list of the File menu: the files opened last, newest first,
// at most "show_lastfile" entries, kept in section "Recent File List" as
// "File1", "File2", ….
#include <string>
#include <vector>

namespace kelo {

class SettingsStore;

class RecentFiles {
public:
    explicit RecentFiles(int capacity = 10) { setCapacity(capacity); }

    void setCapacity(int capacity);
    int capacity() const { return capacity_; }
    const std::vector<std::string>& entries() const { return entries_; }

    // Moves `path` to the top (a path already listed is not listed twice).
    void add(const std::string& path);
    void remove(const std::string& path);

    void load(SettingsStore& store);
    void save(SettingsStore& store) const;

    // The menu text of entry i: "&1 path" … (the number as access key for 1–9).
    std::string menuText(int index) const;

private:
    int capacity_ = 10;
    std::vector<std::string> entries_;
};

} // namespace kelo
