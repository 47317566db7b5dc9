#pragma once
// Writing a file so that it is either complete or untouched. The data goes to
// a temporary file beside the target ("<name>.XXXXXX"), which is flushed,
// synced and then renamed over the target; on any failure the temporary file
// is removed and the old target stays as it was, byte for byte. The new file
// keeps the mode of the file it replaces (a new one gets 0666 less the umask).
// A target that is a symbolic link is written through: the file it points to
// is replaced, the link stays.
//
// Several files can be replaced together (AtomicFileGroup): while a group is
// open, commit() writes and syncs the temporary file but leaves the rename to
// the group, which renames all of them at its own commit() or, destroyed
// without it, removes them all, so that no target changes.
//
// A write beyond the file-size limit (RLIMIT_FSIZE) fails like a full disk
// only when SIGXFSZ is ignored; each program calls ignoreFileSizeSignal() at
// start, or the signal would end it with a temporary file left behind.
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelo {

class AtomicFile {
public:
    static constexpr std::size_t kBufferBytes = 256 * 1024;
    explicit AtomicFile(std::string path);
    ~AtomicFile();  // discards what was not committed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file. False when the folder cannot take it (it is
    // missing, a file, or not writable) or the target is a folder.
    bool open();
    // The buffered stream on the temporary file (null before open()). Writers
    // may use it directly; a write error is seen by commit(). Its buffer
    // (kBufferBytes) makes a save a few large writes.
    std::FILE* stream() const { return file_; }
    bool write(const void* data, std::size_t size);
    bool write(std::string_view data) { return write(data.data(), data.size()); }

    // Starts writing what was written so far to the disk without waiting
    // for it, so that commit() has less to wait for; a writer of a long file
    // calls it between its pieces (it does nothing until a few megabytes
    // have come since the last time).
    void startWriteback();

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
    std::unique_ptr<char[]> buffer_;  // the stream's buffer, made at the first open()
    bool failed_ = false;
    long long writtenBack_ = 0;  // bytes whose writing to the disk has been started
};

// The whole file at once.
bool writeFileAtomically(const std::string& path, std::string_view data);

// Files committed while this group is the innermost open one wait for its
// commit(). Groups are for one thread (the one that opens them).
class AtomicFileGroup {
public:
    AtomicFileGroup();
    ~AtomicFileGroup();  // removes every temporary file not yet renamed
    AtomicFileGroup(const AtomicFileGroup&) = delete;
    AtomicFileGroup& operator=(const AtomicFileGroup&) = delete;

    // Renames every waiting file over its target in commit order. False when
    // a rename fails: failedPath() names its target; that target and every
    // later one are left as they were (their temporary files removed), the
    // earlier ones are replaced.
    bool commit();
    const std::string& failedPath() const { return failed_; }

    static AtomicFileGroup* current();

private:
    friend class AtomicFile;
    struct Waiting {
        std::string temporary, target;
    };
    void add(std::string temporary, std::string target);
    void removeWaiting(std::size_t from);

    std::vector<Waiting> waiting_;
    std::string failed_;
    AtomicFileGroup* outer_;
};

// Makes a write beyond the file-size limit fail with an error instead of
// ending the process.
void ignoreFileSizeSignal();

} // namespace kelo
