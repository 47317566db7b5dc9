#pragma once
// One plug-in call in a process of its own: the host program is started with
// the call's arguments, its reply on descriptor 3 is read while the call may
// last, and the process is ended when it takes too long, is cancelled or
// sends more than any reply can hold.
#include <functional>
#include <string>
#include <vector>

namespace kelo {

struct PluginCall {
    enum class Status {
        Replied,    // the host ended normally; `reply` holds what it sent
        Failed,     // it crashed, ended with an error or sent too much
        TimedOut,   // it was ended after the time allowed
        Cancelled,  // the waiting hook asked to stop
        NoHost,     // the host program could not be started
    };
    Status status = Status::Failed;
    std::string reply;
};

struct PluginRunner {
    std::string hostPath;                // the kelo-spi-host program
    int timeoutMs = 30000;               // for reading a picture
    int quickTimeoutMs = 5000;           // for the information and the file check
    // Called about every 50 ms while a call runs, with the time gone so far;
    // false ends the call (Cancelled). Empty: just wait.
    std::function<bool(int elapsedMs)> keepWaiting;
    // Called when a call has ended, however it ended.
    std::function<void()> callEnded;

    PluginCall run(const std::vector<std::string>& arguments, int timeoutMs) const;
};

} // namespace kelo
