#include "vistrel/InstanceChannel.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <unistd.h>

#include "kelo/base/LocalSocket.h"

namespace vistrel {
namespace {

constexpr std::string_view kMagic = "VISTREL ";
constexpr std::size_t kMaxLine = 256;

} // namespace

std::string instanceChannelName(std::string_view display) {
    // ":0.0" and ":0" are one display; so are "host:10.1" and "host:10".
    const std::size_t colon = display.rfind(':');
    if (colon != std::string_view::npos) {
        const std::size_t dot = display.find('.', colon);
        if (dot != std::string_view::npos) display = display.substr(0, dot);
    }
    return "VistrelInstance-" + std::to_string(::getuid()) + "-" + std::string(display);
}

std::string instanceMessageLine(const InstanceMessage& m) {
    char line[64];
    std::snprintf(line, sizeof line, "VISTREL %d %d\n", m.operation, int(m.value));
    return line;
}

bool parseInstanceMessageLine(std::string_view line, InstanceMessage& out) {
    if (line.substr(0, kMagic.size()) != kMagic) return false;
    const std::string rest(line.substr(kMagic.size()));
    int op = 0;
    long long value = 0;
    char tail = 0;
    if (std::sscanf(rest.c_str(), "%d %lld %c", &op, &value, &tail) != 2) return false;
    if (value < INT32_MIN || value > INT32_MAX) return false;
    out = InstanceMessage{op, std::int32_t(value)};
    return true;
}

bool sendToRunningInstance(const std::string& name, const std::vector<InstanceMessage>& messages,
                           std::chrono::milliseconds pause) {
    const int fd = kelo::connectLocal(name);
    if (fd < 0) return false;
    bool ok = true;
    for (std::size_t i = 0; i < messages.size() && ok; ++i) {
        if (i > 0) std::this_thread::sleep_for(pause);
        const std::string line = instanceMessageLine(messages[i]);
        ok = kelo::sendAll(fd, line.data(), line.size());
    }
    ::close(fd);
    return ok;
}

InstanceListener::~InstanceListener() {
    for (const auto& [fd, text] : pending_) ::close(fd);
    if (listenFd_ >= 0) ::close(listenFd_);
}

bool InstanceListener::listen(const std::string& name) {
    if (listenFd_ >= 0) return true;
    listenFd_ = kelo::listenLocal(name);
    return listenFd_ >= 0;
}

std::vector<int> InstanceListener::acceptClients() {
    std::vector<int> fds = kelo::acceptSameUser(listenFd_);
    for (int fd : fds) pending_[fd];
    return fds;
}

std::vector<InstanceMessage> InstanceListener::read(int fd, bool& finished) {
    std::vector<InstanceMessage> out;
    finished = false;
    auto it = pending_.find(fd);
    if (it == pending_.end()) {
        finished = true;
        return out;
    }
    std::string& text = it->second;
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, std::size_t(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        finished = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        break;
    }
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        InstanceMessage m;
        if (parseInstanceMessageLine(std::string_view(text).substr(start, end - start), m)) out.push_back(m);
    }
    text.erase(0, start);
    // A peer that sends a line longer than any message is cut off.
    if (text.size() > kMaxLine) finished = true;
    if (finished) {
        ::close(fd);
        pending_.erase(it);
    }
    return out;
}

} // namespace vistrel
