#pragma once
// Work on a frozen copy of the program's memory, so that the interface goes
// on while it runs: start() makes a child process with fork(), whose memory
// is a copy-on-write image of this process at that moment (about 60 ms for a
// 4000 × 4000 image of 128 layers, against 1.7 s to copy its planes), and
// runs the work there. Whatever the work reports (messages, status texts,
// allocation failures) is recorded in the child and handed back through a
// pipe; finish() shows it through the caller's reporter in this process.
//
// The work runs in a process with one thread and must not touch the window
// system: it computes and writes files (an AtomicFile save), nothing else.
// Ending this object while the work runs lets it complete on its own.
#include <functional>
#include <optional>
#include <string>

namespace kelo {

class Reporter;

class BackgroundWork {
public:
    BackgroundWork() = default;
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // Starts `work` in a child process. False (nothing started) when one
    // runs already or no process can be made; the caller then does the work
    // itself.
    bool start(const std::function<bool(Reporter&)>& work);
    bool running() const { return pid_ > 0; }
    // Readable once the work has ended (for a socket notifier); −1 when none runs.
    int resultDescriptor() const { return fd_; }

    // Once the work has ended (at once with `wait` false, else after waiting
    // for it): shows what it reported and gives its result. Nothing while it
    // still runs or when none was started.
    std::optional<bool> finish(Reporter& reporter, bool wait);

private:
    bool readAvailable(bool wait);
    int pid_ = -1;
    int fd_ = -1;
    std::string received_;
};

} // namespace kelo
