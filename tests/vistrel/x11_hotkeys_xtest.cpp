// Global hotkeys on a real X server, pressed through xdotool (XTEST).
#include <gtest/gtest.h>

#include <poll.h>

#include <cstdlib>
#include <string>

#include "XDesktop.h"
#include "vistrel/VirtualKeys.h"
#include "vistrel/x11/X11Hotkeys.h"

namespace vistrel {
namespace {

using namespace std::chrono_literals;

void press(const std::string& keys) {
    ASSERT_EQ(std::system(("xdotool key --clearmodifiers " + keys).c_str()), 0) << "xdotool " << keys;
}

// The ids pressed within `limit`.
std::vector<int> pressedSoon(x11::X11Hotkeys& keys, std::chrono::milliseconds limit = 2000ms) {
    std::vector<int> got;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (got.empty() && std::chrono::steady_clock::now() < end) {
        pollfd p{keys.eventFd(), POLLIN, 0};
        ::poll(&p, 1, 50);
        for (int id : keys.takePressed()) got.push_back(id);
    }
    return got;
}

TEST(X11Hotkeys, AGrabbedCombinationArrivesAlsoWithTheLockKeys) {
    auto keys = x11::X11Hotkeys::open(nullptr);
    ASSERT_TRUE(keys);
    ASSERT_TRUE(keys->grab(7, 0x5A, kModCtrl | kModAlt));  // Ctrl + Alt + Z
    ASSERT_TRUE(keys->grab(8, 0x70, 0));                    // F1
    press("ctrl+alt+z");
    EXPECT_EQ(pressedSoon(*keys), (std::vector<int>{7}));
    press("F1");
    EXPECT_EQ(pressedSoon(*keys), (std::vector<int>{8}));
    press("Caps_Lock");
    press("Num_Lock");
    press("ctrl+alt+z");
    EXPECT_EQ(pressedSoon(*keys), (std::vector<int>{7}));
    press("Caps_Lock");
    press("Num_Lock");
    // Another modifier is another combination.
    press("ctrl+shift+z");
    EXPECT_TRUE(pressedSoon(*keys, 300ms).empty());
    keys->release(7);
    press("ctrl+alt+z");
    EXPECT_TRUE(pressedSoon(*keys, 300ms).empty());
}

TEST(X11Hotkeys, ACombinationAnotherProgramHoldsIsRefused) {
    auto other = x11::X11Hotkeys::open(nullptr);
    auto keys = x11::X11Hotkeys::open(nullptr);
    ASSERT_TRUE(other && keys);
    ASSERT_TRUE(other->grab(1, 0x51, kModCtrl | kModShift));  // Ctrl + Shift + Q
    EXPECT_FALSE(keys->grab(1, 0x51, kModCtrl | kModShift));
    EXPECT_TRUE(keys->grab(2, 0x51, kModCtrl));
    // The same combination twice in one program is refused too.
    EXPECT_FALSE(keys->grab(3, 0x51, kModCtrl));
    // Given back, it can be had.
    other->release(1);
    EXPECT_TRUE(keys->grab(1, 0x51, kModCtrl | kModShift));
}

} // namespace
} // namespace vistrel
