// Two editor processes handing a file name over (the child processes are forks
// of this test).
#include "kelo/shell/SingleInstance.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace kelo;

// Names of their own, so a running editor is never disturbed.
std::string testBase() {
    return "KeloTest" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

bool waitReadable(int fd, int ms = 5000) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) == 1;
}

// Runs `body` in a child process; returns its exit code.
template <class F>
int inChild(F body) {
    pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A second start in a child: 0 delivered with the name written, 1 delivered
// without, 2 not delivered.
int secondStart(const std::string& base, const std::string& commandLine) {
    return inChild([&] {
        SingleInstance second(base);
        if (!second.openBlock() || second.tryBecomeFirst())
            return 3;
        auto r = second.handOver(handOverName(commandLine));
        return r.delivered ? (r.nameWritten ? 0 : 1) : 2;
    });
}

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { base = testBase(); }
    void TearDown() override { ::shm_unlink(("/" + base + "ShareMemory-" + std::to_string(::getuid())).c_str()); }
    std::string base;
};

TEST_F(SingleInstanceTest, SecondStartHandsItsFileToTheFirst) {
    SingleInstance first(base);
    ASSERT_TRUE(first.openBlock());
    ASSERT_TRUE(first.tryBecomeFirst());
    ASSERT_GE(first.notificationFd(), 0);
    EXPECT_FALSE(first.takeHandOver().has_value());  // nothing pending yet

    EXPECT_EQ(secondStart(base, "\"/data/walk cycle.kel\""), 0);
    ASSERT_TRUE(waitReadable(first.notificationFd()));
    EXPECT_EQ(first.takeHandOver(), std::optional<std::string>("/data/walk cycle.kel"));
    EXPECT_EQ(first.readBlock(), "");  // read and emptied

    // Without a file name the first is only told to come to the front.
    EXPECT_EQ(secondStart(base, ""), 1);
    ASSERT_TRUE(waitReadable(first.notificationFd()));
    EXPECT_EQ(first.takeHandOver(), std::optional<std::string>(""));
}

TEST_F(SingleInstanceTest, SecondNameIsDroppedWhileTheFirstStillWaits) {
    SingleInstance first(base);
    ASSERT_TRUE(first.openBlock());
    ASSERT_TRUE(first.tryBecomeFirst());
    EXPECT_EQ(secondStart(base, "/a.kel"), 0);
    EXPECT_EQ(secondStart(base, "/b.kel"), 1);  // still delivered, name not written
    ASSERT_TRUE(waitReadable(first.notificationFd()));
    EXPECT_EQ(first.takeHandOver(), std::optional<std::string>("/a.kel"));
    EXPECT_FALSE(first.takeHandOver().has_value());  // both notifications were taken at once
}

TEST_F(SingleInstanceTest, NamesThatDoNotFitAreRefused) {
    SingleInstance first(base);
    ASSERT_TRUE(first.openBlock());
    ASSERT_TRUE(first.tryBecomeFirst());
    std::string fits = "/" + std::string(1022, 'f');
    std::string tooLong = "/" + std::string(1023, 'g');
    EXPECT_FALSE(first.writeNameIfEmpty(tooLong));
    EXPECT_EQ(first.readBlock(), "");
    EXPECT_EQ(secondStart(base, tooLong), 1);
    ASSERT_TRUE(waitReadable(first.notificationFd()));
    EXPECT_EQ(first.takeHandOver(), std::optional<std::string>(""));
    EXPECT_EQ(secondStart(base, fits), 0);
    ASSERT_TRUE(waitReadable(first.notificationFd()));
    EXPECT_EQ(first.takeHandOver(), std::optional<std::string>(fits));

    // A block filled to the last byte by someone else still reads as at most 1023 bytes.
    int fd = ::shm_open(first.blockName().c_str(), O_RDWR, 0);
    ASSERT_GE(fd, 0);
    char* raw = static_cast<char*>(::mmap(nullptr, 1024, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
    std::memset(raw, 'z', 1024);
    EXPECT_EQ(first.readBlock().size(), 1023u);
    ::munmap(raw, 1024);
    ::close(fd);
}

TEST_F(SingleInstanceTest, KilledFirstInstanceDoesNotSwallowTheNextHandOver) {
    int up[2], down[2];
    ASSERT_EQ(::pipe(up), 0);
    ASSERT_EQ(::pipe(down), 0);
    pid_t firstPid = ::fork();
    if (firstPid == 0) {
        SingleInstance first(base);
        first.openBlock();
        char c = first.tryBecomeFirst() ? 'y' : 'n';
        (void)!::write(up[1], &c, 1);
        // When told, take the block's lock and die holding it.
        (void)!::read(down[0], &c, 1);
        int fd = ::shm_open(first.blockName().c_str(), O_RDWR, 0);
        ::flock(fd, LOCK_EX);
        (void)!::write(up[1], &c, 1);
        for (;;)
            ::pause();
    }
    char c = 0;
    ASSERT_EQ(::read(up[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');

    SingleInstance me(base);
    ASSERT_TRUE(me.openBlock());
    EXPECT_FALSE(me.tryBecomeFirst());  // the child is the first
    // A name waiting for it when it dies.
    EXPECT_TRUE(me.writeNameIfEmpty("/stale.kel"));

    ASSERT_EQ(::write(down[1], "l", 1), 1);
    ASSERT_EQ(::read(up[0], &c, 1), 1);
    ::kill(firstPid, SIGKILL);
    ::waitpid(firstPid, nullptr, 0);

    EXPECT_FALSE(me.handOver("").delivered);  // nobody listens any more
    // The next start becomes the first, and the next hand-over reaches it.
    ASSERT_TRUE(me.tryBecomeFirst());
    EXPECT_EQ(me.readBlock(), "");
    EXPECT_EQ(secondStart(base, "/fresh.kel"), 0);
    ASSERT_TRUE(waitReadable(me.notificationFd()));
    EXPECT_EQ(me.takeHandOver(), std::optional<std::string>("/fresh.kel"));
    for (int fd : {up[0], up[1], down[0], down[1]})
        ::close(fd);
}

TEST_F(SingleInstanceTest, StartUpCheck) {
    SingleInstance first(base);
    EXPECT_EQ(singleInstanceCheck(true, first, ""), StartDecision::Continue);
    ASSERT_GE(first.notificationFd(), 0);
    // With the option off there is no check: any number of instances run.
    EXPECT_EQ(inChild([&] {
                  SingleInstance other(base);
                  return singleInstanceCheck(false, other, "/x.kel") == StartDecision::Continue &&
                                 other.notificationFd() < 0
                             ? 0
                             : 1;
              }),
              0);
    EXPECT_FALSE(first.takeHandOver().has_value());
    EXPECT_EQ(inChild([&] {
                  SingleInstance other(base);
                  return singleInstanceCheck(true, other, "\"/y.kel\"") == StartDecision::HandedOver ? 0 : 1;
              }),
              0);
    ASSERT_TRUE(waitReadable(first.notificationFd()));
    EXPECT_EQ(first.takeHandOver(), std::optional<std::string>("/y.kel"));
}

TEST_F(SingleInstanceTest, UnreachableFirstLeavesNoNameWaiting) {
    // Someone holds the instance name but does not answer: the start goes on
    // and the block stays empty instead of keeping a name nobody will take.
    SingleInstance probe(base);
    int holder = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(holder, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path + 1, probe.socketName().data(), probe.socketName().size());
    ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&addr),
                     socklen_t(offsetof(sockaddr_un, sun_path) + 1 + probe.socketName().size())),
              0);  // bound, never listening
    SingleInstance second(base);
    EXPECT_EQ(singleInstanceCheck(true, second, "/lost.kel"), StartDecision::Continue);
    EXPECT_EQ(second.readBlock(), "");
    ::close(holder);
}

TEST(HandOverName, QuotesGoAndRelativeNamesBecomeAbsolute) {
    char cwd[4096];
    ASSERT_TRUE(::getcwd(cwd, sizeof cwd));
    EXPECT_EQ(handOverName(""), "");
    EXPECT_EQ(handOverName("\"\""), "");
    EXPECT_EQ(handOverName("\"/a b/c.kel\""), "/a b/c.kel");
    EXPECT_EQ(handOverName("\"\"/x.kel\""), "/x.kel");
    EXPECT_EQ(handOverName("/in\"side.kel"), "/in\"side.kel");
    EXPECT_EQ(handOverName("rel.kel"), std::string(cwd) + "/rel.kel");
}

} // namespace
