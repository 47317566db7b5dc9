// One magnifier per user and display: the channel's name, its messages, and a
// second start sending to the first.
#include <gtest/gtest.h>

#include <poll.h>
#include <thread>
#include <unistd.h>

#include "kelo/base/LocalSocket.h"
#include "vistrel/InstanceChannel.h"

namespace vistrel {
namespace {

using namespace std::chrono_literals;

std::string testName() {
    return "VistrelTest-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

TEST(InstanceChannel, TheNameIsPerUserAndDisplay) {
    const std::string uid = std::to_string(::getuid());
    EXPECT_EQ(instanceChannelName(":0"), "VistrelInstance-" + uid + "-:0");
    EXPECT_EQ(instanceChannelName(":0.1"), instanceChannelName(":0"));
    EXPECT_EQ(instanceChannelName("host.example:10.0"), "VistrelInstance-" + uid + "-host.example:10");
    EXPECT_NE(instanceChannelName(":1"), instanceChannelName(":0"));
}

TEST(InstanceChannel, MessageLines) {
    InstanceMessage m;
    EXPECT_EQ(instanceMessageLine({31, 300}), "VISTREL 31 300\n");
    EXPECT_TRUE(parseInstanceMessageLine("VISTREL 49 1", m));
    EXPECT_EQ(m, (InstanceMessage{49, 1}));
    EXPECT_TRUE(parseInstanceMessageLine("VISTREL 30 -1", m));
    EXPECT_EQ(m.value, -1);
    for (const char* bad : {"", "VISTREL", "VISTREL 1", "VISTREL a b", "HELLO 1 2", "VISTREL 1 2 3",
                            "VISTREL 1 99999999999"})
        EXPECT_FALSE(parseInstanceMessageLine(bad, m)) << bad;
}

// Reads from the listener until `count` messages came or the time is up.
std::vector<InstanceMessage> receive(InstanceListener& listener, std::size_t count) {
    std::vector<InstanceMessage> got;
    std::vector<int> clients;
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (got.size() < count && std::chrono::steady_clock::now() < end) {
        for (int fd : listener.acceptClients()) clients.push_back(fd);
        for (auto it = clients.begin(); it != clients.end();) {
            bool finished = false;
            for (const InstanceMessage& m : listener.read(*it, finished)) got.push_back(m);
            it = finished ? clients.erase(it) : it + 1;
        }
        std::this_thread::sleep_for(5ms);
    }
    return got;
}

TEST(InstanceChannel, ASecondStartSendsItsMessagesInOrderWithPauses) {
    const std::string name = testName();
    InstanceListener first;
    ASSERT_TRUE(first.listen(name));
    InstanceListener second;
    EXPECT_FALSE(second.listen(name));  // the name is taken
    const std::vector<InstanceMessage> sent = {{31, 300}, {49, 1}, {7, 0}};
    const auto start = std::chrono::steady_clock::now();
    std::thread sender([&] { EXPECT_TRUE(sendToRunningInstance(name, sent, 100ms)); });
    const auto got = receive(first, sent.size());
    sender.join();
    EXPECT_EQ(got, sent);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
}

TEST(InstanceChannel, NobodyListeningMeansAFirstStart) {
    EXPECT_FALSE(sendToRunningInstance(testName(), {{7, 0}}, 1ms));
}

TEST(InstanceChannel, GarbageAndOverlongLinesAreDropped) {
    const std::string name = testName();
    InstanceListener first;
    ASSERT_TRUE(first.listen(name));
    const int fd = kelo::connectLocal(name);
    ASSERT_GE(fd, 0);
    const std::string text = "nonsense\nVISTREL 9 0\n" + std::string(1000, 'x');
    ASSERT_TRUE(kelo::sendAll(fd, text.data(), text.size()));
    const auto got = receive(first, 1);
    EXPECT_EQ(got, (std::vector<InstanceMessage>{{9, 0}}));
    ::close(fd);
}

TEST(InstanceChannel, TheNameIsFreeAgainWhenTheFirstEnds) {
    const std::string name = testName();
    {
        InstanceListener first;
        ASSERT_TRUE(first.listen(name));
    }
    InstanceListener again;
    EXPECT_TRUE(again.listen(name));
}

} // namespace
} // namespace vistrel
