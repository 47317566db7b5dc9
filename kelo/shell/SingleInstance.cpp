#include "kelo/shell/SingleInstance.h"

#include "kelo/base/LocalSocket.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelo {

class SingleInstance::Lock {
public:
    explicit Lock(int fd) : fd_(fd) {
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~Lock() {
        if (fd_ >= 0)
            ::flock(fd_, LOCK_UN);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    int fd_;
};

SingleInstance::SingleInstance(std::string baseName) {
    std::string uid = std::to_string(::getuid());
    blockName_ = "/" + baseName + "ShareMemory-" + uid;
    socketName_ = baseName + "Instance-" + uid;
}

SingleInstance::~SingleInstance() {
    if (listenFd_ >= 0)
        ::close(listenFd_);
    if (block_)
        ::munmap(block_, kBlockSize);
    if (blockFd_ >= 0)
        ::close(blockFd_);
}

bool SingleInstance::openBlock() {
    if (block_)
        return true;
    int fd = ::shm_open(blockName_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    {
        Lock lock(fd);
        struct stat st {};
        if (::fstat(fd, &st) != 0 || st.st_uid != ::getuid() ||
            (st.st_size < off_t(kBlockSize) && ::ftruncate(fd, kBlockSize) != 0)) {
            ::close(fd);
            return false;
        }
    }
    void* p = ::mmap(nullptr, kBlockSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (p == MAP_FAILED) {
        ::close(fd);
        return false;
    }
    blockFd_ = fd;
    block_ = static_cast<char*>(p);
    return true;
}

bool SingleInstance::tryBecomeFirst() {
    if (listenFd_ >= 0)
        return true;
    // Deciding and emptying the block happen under the block's lock, so a
    // second start cannot write its name between the two.
    Lock lock(blockFd_);
    const int fd = listenLocal(socketName_);
    if (fd < 0)
        return false;
    listenFd_ = fd;
    if (block_)
        block_[0] = '\0';
    return true;
}

std::string SingleInstance::readAndClear(bool clear) {
    if (!block_)
        return {};
    Lock lock(blockFd_);
    std::size_t n = ::strnlen(block_, kMaxName);
    std::string name(block_, n);
    if (clear)
        block_[0] = '\0';
    return name;
}

std::string SingleInstance::readBlock() { return readAndClear(false); }
void SingleInstance::clearBlock() { readAndClear(true); }

bool SingleInstance::writeNameIfEmpty(std::string_view name) {
    name = name.substr(0, name.find('\0'));
    if (!block_ || name.empty() || name.size() > kMaxName)
        return false;
    Lock lock(blockFd_);
    if (block_[0] != '\0')
        return false;  // a name still waiting is not overwritten
    std::memcpy(block_, name.data(), name.size());
    block_[name.size()] = '\0';
    return true;
}

SingleInstance::HandOverResult SingleInstance::handOver(std::string_view name) {
    HandOverResult result;
    if (!name.empty())
        result.nameWritten = writeNameIfEmpty(name);
    const int fd = connectLocal(socketName_);
    if (fd < 0)
        return result;
    const char note = 'H';
    result.delivered = sendAll(fd, &note, 1);
    ::close(fd);
    return result;
}

std::optional<std::string> SingleInstance::takeHandOver() {
    if (listenFd_ < 0)
        return std::nullopt;
    // Only the same user's editor may hand over.
    const std::vector<int> connections = acceptSameUser(listenFd_);
    for (const int conn : connections)
        ::close(conn);
    const bool notified = !connections.empty();
    if (!notified)
        return std::nullopt;
    return readAndClear(true);
}

std::string handOverName(std::string_view commandLine) {
    std::size_t b = commandLine.find_first_not_of('"');
    if (b == std::string_view::npos)
        return {};
    std::size_t e = commandLine.find_last_not_of('"');
    std::string name(commandLine.substr(b, e - b + 1));
    if (!name.empty() && name.front() != '/') {
        char cwd[PATH_MAX];
        if (::getcwd(cwd, sizeof cwd))
            name = std::string(cwd) + (cwd[1] ? "/" : "") + name;
    }
    return name;
}

StartDecision singleInstanceCheck(bool uniqueBoot, SingleInstance& instance, std::string_view commandLine) {
    if (!uniqueBoot)
        return StartDecision::Continue;
    instance.openBlock();
    if (instance.tryBecomeFirst())
        return StartDecision::Continue;
    if (instance.handOver(handOverName(commandLine)).delivered)
        return StartDecision::HandedOver;
    // No running editor answered: like a start that finds no first window,
    // leave the block empty so no name is left waiting for nobody.
    instance.clearBlock();
    return StartDecision::Continue;
}

} // namespace kelo
