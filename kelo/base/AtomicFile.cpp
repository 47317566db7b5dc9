#include "kelo/base/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace kelo {
namespace {

// How much is written between two starts of writing back to the disk.
constexpr long long kWritebackStep = 8ll << 20;


// The file a write to `path` replaces: the target of a symbolic link, else
// the path itself.
std::string resolvedTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char real[PATH_MAX];
        if (::realpath(path.c_str(), real)) return real;
    }
    return path;
}

std::string folderOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes renames into `folder` durable.
void syncFolder(const std::string& folder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

thread_local AtomicFileGroup* g_group = nullptr;

} // namespace

AtomicFile::AtomicFile(std::string path) : path_(resolvedTarget(path)) {}

AtomicFile::~AtomicFile() { discard(); }

bool AtomicFile::open() {
    discard();
    failed_ = false;
    // A folder cannot be replaced by a file: refused before anything is written.
    struct stat existing {};
    if (::stat(path_.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) return false;
    std::string name = path_ + ".XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (::stat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        ::fchmod(fd, st.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        ::close(fd);
        ::unlink(name.c_str());
        return false;
    }
    if (!buffer_) buffer_.reset(new (std::nothrow) char[kBufferBytes]);
    if (buffer_) std::setvbuf(file_, buffer_.get(), _IOFBF, kBufferBytes);  // else the stream's own
    temporary_ = std::move(name);
    return true;
}

bool AtomicFile::write(const void* data, std::size_t size) {
    if (!file_ || failed_) return false;
    if (size && std::fwrite(data, 1, size, file_) != size) failed_ = true;
    return !failed_;
}

void AtomicFile::startWriteback() {
    if (!file_ || failed_) return;
    const long long written = std::ftell(file_);
    if (written - writtenBack_ < kWritebackStep) return;
    if (std::fflush(file_) != 0) {
        failed_ = true;
        return;
    }
    // A hint: where it is not offered, commit() simply waits for everything.
    ::sync_file_range(::fileno(file_), writtenBack_, written - writtenBack_, SYNC_FILE_RANGE_WRITE);
    writtenBack_ = written;
}

bool AtomicFile::commit() {
    if (!file_) return false;
    bool ok = !failed_ && std::fflush(file_) == 0 && !std::ferror(file_);
    // The data and what is needed to read it back (its size); the rename is
    // made durable by syncing the folder afterwards.
    if (ok && ::fdatasync(::fileno(file_)) != 0) ok = false;
    if (std::fclose(file_) != 0) ok = false;
    file_ = nullptr;
    if (ok && g_group) {
        g_group->add(std::move(temporary_), path_);
        temporary_.clear();
        return true;
    }
    if (ok && std::rename(temporary_.c_str(), path_.c_str()) != 0) ok = false;
    if (!ok) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
        return false;
    }
    temporary_.clear();
    syncFolder(folderOf(path_));
    return true;
}

void AtomicFile::discard() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

bool writeFileAtomically(const std::string& path, std::string_view data) {
    AtomicFile file(path);
    return file.open() && file.write(data) && file.commit();
}

AtomicFileGroup::AtomicFileGroup() : outer_(g_group) { g_group = this; }

AtomicFileGroup::~AtomicFileGroup() {
    removeWaiting(0);
    g_group = outer_;
}

AtomicFileGroup* AtomicFileGroup::current() { return g_group; }

void AtomicFileGroup::add(std::string temporary, std::string target) {
    waiting_.push_back({std::move(temporary), std::move(target)});
}

void AtomicFileGroup::removeWaiting(std::size_t from) {
    for (std::size_t i = from; i < waiting_.size(); ++i) ::unlink(waiting_[i].temporary.c_str());
    waiting_.clear();
}

bool AtomicFileGroup::commit() {
    std::vector<std::string> folders;
    for (std::size_t i = 0; i < waiting_.size(); ++i) {
        const Waiting& w = waiting_[i];
        if (std::rename(w.temporary.c_str(), w.target.c_str()) != 0) {
            failed_ = w.target;
            removeWaiting(i);
            return false;
        }
        const std::string folder = folderOf(w.target);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
    }
    waiting_.clear();
    for (const std::string& folder : folders) syncFolder(folder);
    return true;
}

void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

} // namespace kelo
