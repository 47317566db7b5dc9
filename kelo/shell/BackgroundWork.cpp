#include "kelo/shell/BackgroundWork.h"

#include "kelo/base/Allocation.h"
#include "kelo/base/Reporter.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kelo {
namespace {

constexpr const char* kCutShort = "バックアップの書き出しが途中で終わりました。";

// What the work reports, in order, as the child hands it back: one letter
// (M message, S status, R result) and its fields, texts with a 32-bit length.
class ChildReporter : public Reporter {
public:
    std::string out;
    void message(std::string_view text, std::string_view caption, MessageIcon icon) override {
        out += 'M';
        out += char(icon);
        put(text);
        put(caption);
    }
    Answer question(std::string_view, std::string_view, bool, MessageIcon) override { return Answer::No; }
    void status(std::string_view text) override {
        out += 'S';
        put(text);
    }
    void result(bool ok) {
        out += 'R';
        out += ok ? '1' : '0';
    }

private:
    void put(std::string_view text) {
        const auto n = std::uint32_t(text.size());
        out.append(reinterpret_cast<const char*>(&n), sizeof n);
        out.append(text);
    }
};

bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

// Replays the child's record; nullopt when it holds no result (the child ended early).
std::optional<bool> replay(const std::string& in, Reporter& reporter) {
    std::size_t at = 0;
    const auto text = [&](std::string& s) {
        std::uint32_t n = 0;
        if (in.size() - at < sizeof n) return false;
        std::memcpy(&n, in.data() + at, sizeof n);
        at += sizeof n;
        if (in.size() - at < n) return false;
        s.assign(in, at, n);
        at += n;
        return true;
    };
    std::optional<bool> result;
    while (at < in.size()) {
        const char kind = in[at++];
        std::string a, b;
        if (kind == 'M' && at < in.size()) {
            const auto icon = MessageIcon(in[at++]);
            if (!text(a) || !text(b)) break;
            reporter.message(a, b, icon);
        } else if (kind == 'S') {
            if (!text(a)) break;
            reporter.status(a);
        } else if (kind == 'R' && at < in.size()) {
            result = in[at++] == '1';
        } else {
            break;
        }
    }
    return result;
}

[[noreturn]] void runChild(int fd, const std::function<bool(Reporter&)>& work) {
    std::signal(SIGPIPE, SIG_IGN);
    ChildReporter reporter;
    setAllocationReporter(&reporter);  // this process's own copy of the routine's state
    bool ok = false;
    try {
        ok = work(reporter);
    } catch (...) {
        ok = false;
    }
    reporter.result(ok);
    writeAll(fd, reporter.out);
    ::_exit(ok ? 0 : 1);  // no exit handlers, nothing of the parent's shut down
}

} // namespace

BackgroundWork::~BackgroundWork() {
    if (pid_ <= 0) return;
    ::close(fd_);
    // The work completes on its own; someone must still collect its end.
    std::thread([pid = pid_] { ::waitpid(pid, nullptr, 0); }).detach();
}

bool BackgroundWork::start(const std::function<bool(Reporter&)>& work) {
    if (running()) return false;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (pid == 0) {
        ::close(fds[0]);
        runChild(fds[1], work);
    }
    ::close(fds[1]);
    ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    pid_ = pid;
    fd_ = fds[0];
    received_.clear();
    return true;
}

bool BackgroundWork::readAvailable(bool wait) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n > 0) {
            received_.append(buffer, std::size_t(n));
            continue;
        }
        if (n == 0) return true;  // the child has closed its end
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return true;
        if (!wait) return false;
        pollfd p{fd_, POLLIN, 0};
        ::poll(&p, 1, -1);
    }
}

std::optional<bool> BackgroundWork::finish(Reporter& reporter, bool wait) {
    if (!running() || !readAvailable(wait)) return std::nullopt;
    ::close(fd_);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    fd_ = -1;
    const std::optional<bool> result = replay(received_, reporter);
    received_.clear();
    if (!result) {
        reporter.message(kCutShort, "KELO", MessageIcon::Error);
        return false;
    }
    return result;
}

} // namespace kelo
