#include "kelo/document/formats/plugins/PluginProcess.h"

#include "kelo/document/formats/plugins/PluginProtocol.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

extern char** environ;

namespace kelo {
namespace {

// More than the largest reply: a 4000 × 4000 picture of 8 bits and its table.
constexpr std::size_t kReplyLimit = std::size_t(4000) * 4000 + (std::size_t(1) << 20);

int elapsedSince(std::chrono::steady_clock::time_point start) {
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

} // namespace

PluginCall PluginRunner::run(const std::vector<std::string>& arguments, int limitMs) const {
    struct Ended {
        const std::function<void()>& hook;
        ~Ended() {
            if (hook) hook();
        }
    } ended{callEnded};
    PluginCall call;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        call.status = PluginCall::Status::NoHost;
        return call;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], spi::kReplyDescriptor);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {hostPath};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t child = -1;
    const int spawned = ::posix_spawn(&child, hostPath.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        call.status = PluginCall::Status::NoHost;
        return call;
    }

    const auto start = std::chrono::steady_clock::now();
    auto stop = [&](PluginCall::Status status) {
        ::kill(child, SIGKILL);
        call.status = status;
    };
    bool closed = false, stopped = false;
    char buffer[65536];
    while (!closed && !stopped) {
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, 50);
        if (ready > 0) {
            const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
            if (n > 0) {
                call.reply.append(buffer, std::size_t(n));
                if (call.reply.size() > kReplyLimit) {
                    stop(PluginCall::Status::Failed);
                    stopped = true;
                }
            } else if (n == 0 || errno != EINTR) {
                closed = true;  // the host closed its end (it is ending)
            }
        }
        const int elapsed = elapsedSince(start);
        if (stopped || closed) break;
        if (elapsed >= limitMs) {
            stop(PluginCall::Status::TimedOut);
            stopped = true;
        } else if (keepWaiting && !keepWaiting(elapsed)) {
            stop(PluginCall::Status::Cancelled);
            stopped = true;
        }
    }
    ::close(fds[0]);
    int status = 0;
    if (!stopped) {
        // The reply is complete; the host ends on its own (a plug-in may still
        // hang in its clean-up: the time limit holds here too).
        while (::waitpid(child, &status, WNOHANG) == 0) {
            if (elapsedSince(start) >= limitMs) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                call.status = PluginCall::Status::TimedOut;
                return call;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        call.status = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? PluginCall::Status::Replied
                                                                     : PluginCall::Status::Failed;
        return call;
    }
    ::waitpid(child, &status, 0);
    return call;
}

} // namespace kelo
