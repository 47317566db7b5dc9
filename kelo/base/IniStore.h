#pragma once
// The settings store kept in a profile file ("kelo.ini" beside the program).
// Every write goes to disk at once (safely, see ProfileFile::save) unless a
// WriteBatch is open, so other instances and a crash see complete files; a
// file changed on disk by someone else is read again before the next access.
#include "kelo/base/ProfileFile.h"
#include "kelo/base/SettingsStore.h"

#include <string>

namespace kelo {

class IniStore : public SettingsStore {
public:
    explicit IniStore(std::string path);

    std::int32_t readInt(std::string_view section, std::string_view key, std::int32_t fallback) override;
    void writeInt(std::string_view section, std::string_view key, std::int32_t value) override;
    std::string readString(std::string_view section, std::string_view key, std::string_view fallback) override;
    void writeString(std::string_view section, std::string_view key, std::string_view value) override;

    const std::string& path() const { return path_; }
    // False when the last write to disk failed.
    bool lastWriteOk() const { return lastWriteOk_; }
    // Writes pending changes now; true when the file is up to date.
    bool flush();

    // Collects the writes of its lifetime into one save of the file (used for
    // the settings save at exit). Works on any store; only an IniStore defers.
    class WriteBatch {
    public:
        explicit WriteBatch(SettingsStore* store);
        ~WriteBatch();
        WriteBatch(const WriteBatch&) = delete;
        WriteBatch& operator=(const WriteBatch&) = delete;

    private:
        IniStore* ini_;
    };

private:
    struct Stamp {
        bool exists = false;
        long long size = 0, mtimeSec = 0, mtimeNsec = 0, inode = 0;
        bool operator==(const Stamp&) const = default;
    };
    Stamp stampOnDisk() const;
    void refresh();
    void changed();

    std::string path_;
    ProfileFile file_;
    Stamp stamp_;
    bool loaded_ = false;
    bool dirty_ = false;
    bool lastWriteOk_ = true;
    int batchDepth_ = 0;
};

} // namespace kelo
