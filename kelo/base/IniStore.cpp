#include "kelo/base/IniStore.h"

#include <sys/stat.h>

namespace kelo {

IniStore::IniStore(std::string path) : path_(std::move(path)) {}

IniStore::Stamp IniStore::stampOnDisk() const {
    struct stat st {};
    Stamp s;
    if (::stat(path_.c_str(), &st) != 0)
        return s;
    s.exists = true;
    s.size = st.st_size;
    s.mtimeSec = st.st_mtim.tv_sec;
    s.mtimeNsec = st.st_mtim.tv_nsec;
    s.inode = (long long)st.st_ino;
    return s;
}

void IniStore::refresh() {
    if (dirty_)
        return;  // our own pending writes win until they are saved
    Stamp now = stampOnDisk();
    if (loaded_ && now == stamp_)
        return;
    file_.load(path_);
    stamp_ = now;
    loaded_ = true;
}

void IniStore::changed() {
    dirty_ = true;
    if (batchDepth_ == 0)
        flush();
}

bool IniStore::flush() {
    if (!dirty_)
        return true;
    lastWriteOk_ = file_.save(path_);
    if (lastWriteOk_) {
        dirty_ = false;
        stamp_ = stampOnDisk();
    }
    return lastWriteOk_;
}

std::int32_t IniStore::readInt(std::string_view section, std::string_view key, std::int32_t fallback) {
    refresh();
    return file_.readInt(section, key, fallback);
}

std::string IniStore::readString(std::string_view section, std::string_view key, std::string_view fallback) {
    refresh();
    return file_.readString(section, key, fallback);
}

void IniStore::writeInt(std::string_view section, std::string_view key, std::int32_t value) {
    refresh();
    file_.writeInt(section, key, value);
    changed();
}

void IniStore::writeString(std::string_view section, std::string_view key, std::string_view value) {
    refresh();
    file_.writeString(section, key, value);
    changed();
}

IniStore::WriteBatch::WriteBatch(SettingsStore* store) : ini_(dynamic_cast<IniStore*>(store)) {
    if (ini_) {
        ini_->refresh();
        ++ini_->batchDepth_;
    }
}

IniStore::WriteBatch::~WriteBatch() {
    if (ini_ && --ini_->batchDepth_ == 0)
        ini_->flush();
}

} // namespace kelo
