#pragma once
// Keeping a second copy of the editor from running ("m_bKeloUniqueBoot") and
// handing the file named on its command line to the first.
//
// Between the processes of one user:
// - a 1024-byte shared block (POSIX shared memory "/NuramiKELOShareMemory-<uid>")
//   holding one NUL-terminated file name or the empty string; every read and
//   write happens under an exclusive lock on the block;
// - a listening socket in the abstract unix namespace ("NuramiKELOInstance-<uid>")
//   owned by the first instance: whoever binds it is the first, a second start
//   connects to it to say "open what is in the block".
// The socket name and the lock vanish with their process, so a crashed first
// instance never blocks the next start; a new first instance empties a block
// left behind.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kelo {

// Command posted to the first instance's main window by a second start.
inline constexpr int ID_FILE_OPEN_HANDOVER = 33389;

class SingleInstance {
public:
    static constexpr std::size_t kBlockSize = 1024;
    static constexpr std::size_t kMaxName = kBlockSize - 1;

    // `baseName` prefixes the names of the block and the socket (tests use
    // their own); the user id is appended to both.
    explicit SingleInstance(std::string baseName = "NuramiKELO");
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Creates or opens the shared block and maps it. False when that fails
    // (the editor then runs without hand-over).
    bool openBlock();

    // Tries to become the first instance: true when this process now owns the
    // socket (a leftover name in the block is dropped). False when another
    // running editor owns it.
    bool tryBecomeFirst();

    struct HandOverResult {
        bool delivered = false;    // a running first instance was notified
        bool nameWritten = false;  // the name went into the block
    };
    // Second start: `name` (see handOverName) is written into the block only
    // when the block is empty and the name fits (at most 1023 bytes; a longer
    // one is not handed over); then the first instance is notified, also when
    // no name was written.
    HandOverResult handOver(std::string_view name);

    // First instance: the listening socket; readable when a second start has
    // notified (hook it into a QSocketNotifier of type Read). -1 otherwise.
    int notificationFd() const { return listenFd_; }
    // Call when notificationFd() is readable: takes the pending notifications
    // and then reads and empties the block. nullopt when nothing was pending;
    // otherwise the name handed over ("" when the second start named no file;
    // the window should come to the front either way).
    std::optional<std::string> takeHandOver();

    // The block's contents (under the lock); for the first instance and tests.
    std::string readBlock();
    void clearBlock();
    // Writes `name` when the block is empty and it fits; false otherwise.
    bool writeNameIfEmpty(std::string_view name);

    const std::string& blockName() const { return blockName_; }
    const std::string& socketName() const { return socketName_; }

private:
    class Lock;
    std::string readAndClear(bool clear);

    std::string blockName_;
    std::string socketName_;
    int blockFd_ = -1;
    char* block_ = nullptr;
    int listenFd_ = -1;
};

// The command line as a file name to hand over: leading and trailing double
// quotes removed; a relative name is made absolute against the current
// folder, because the first instance runs in a folder of its own. "" stays "".
std::string handOverName(std::string_view commandLine);

// The start-up check. With `uniqueBoot` false there is no check at all and the
// result is Continue. Otherwise: the first instance continues (and should hook
// notificationFd()); a second start hands `commandLine` over and the result is
// HandedOver (the process ends without a window); when no running first
// instance can be reached, the block is emptied and start-up continues.
enum class StartDecision { Continue, HandedOver };
StartDecision singleInstanceCheck(bool uniqueBoot, SingleInstance& instance, std::string_view commandLine);

} // namespace kelo
