#pragma once
// One running magnifier per user and display. The first start holds a local
// socket named after the user and the X display; a second start connects to
// it and sends its functions one line at a time ("VISTREL <operation>
// <value>"), pausing between them, and ends. The running instance executes
// each line as it arrives. A name held by another user's process is never
// sent to.
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vistrel {

struct InstanceMessage {
    int operation = 0;
    std::int32_t value = 0;
    friend bool operator==(const InstanceMessage&, const InstanceMessage&) = default;
};

// The channel's name for a display ("DISPLAY"; its screen number is dropped).
std::string instanceChannelName(std::string_view display);

// A second start: sends the messages to the running instance, `pause`
// between two of them. False when no instance of this user listens.
bool sendToRunningInstance(const std::string& name, const std::vector<InstanceMessage>& messages,
                           std::chrono::milliseconds pause);

// One message line and its parse ("VISTREL 31 300").
std::string instanceMessageLine(const InstanceMessage& m);
bool parseInstanceMessageLine(std::string_view line, InstanceMessage& out);

// The first instance's side.
class InstanceListener {
public:
    InstanceListener() = default;
    ~InstanceListener();
    InstanceListener(const InstanceListener&) = delete;
    InstanceListener& operator=(const InstanceListener&) = delete;

    // Takes the name; false when a running instance holds it.
    bool listen(const std::string& name);
    int listenFd() const { return listenFd_; }

    // New connections of this user (when listenFd() is readable).
    std::vector<int> acceptClients();
    // Reads what a connection has sent; returns the complete lines' messages.
    // `finished` tells that the peer is done (the fd is then closed).
    std::vector<InstanceMessage> read(int fd, bool& finished);

private:
    int listenFd_ = -1;
    std::map<int, std::string> pending_;  // partial lines per connection
};

} // namespace vistrel
