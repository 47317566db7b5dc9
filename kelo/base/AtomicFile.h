#pragma once
// Writing a file so that it is either complete or untouched. The data goes to
// a temporary file beside the target ("<name>.XXXXXX"), which is flushed,
// synced and then renamed over the target; on any failure the temporary file
// is removed and the old target stays as it was, byte for byte. The new file
// keeps the mode of the file it replaces (a new one gets 0666 less the umask).
// A target that is a symbolic link is written through: the file it points to
// is replaced, the link stays.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace kelo {

class AtomicFile {
public:
    explicit AtomicFile(std::string path);
    ~AtomicFile();  // discards what was not committed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file. False when the folder cannot take it.
    bool open();
    // The buffered stream on the temporary file (null before open()). Writers
    // may use it directly; a write error is seen by commit().
    std::FILE* stream() const { return file_; }
    bool write(const void* data, std::size_t size);
    bool write(std::string_view data) { return write(data.data(), data.size()); }

    // Flushes, syncs, closes and renames over the target. False (temporary
    // file removed, target untouched) when any step fails.
    bool commit();
    // Removes the temporary file; the target stays untouched.
    void discard();

    const std::string& path() const { return path_; }
    const std::string& temporaryPath() const { return temporary_; }

private:
    std::string path_;       // the file that is replaced
    std::string temporary_;  // empty until open()
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

// The whole file at once.
bool writeFileAtomically(const std::string& path, std::string_view data);

} // namespace kelo
