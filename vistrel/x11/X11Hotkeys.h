#pragma once
// Global hotkeys on an X server: each combination is grabbed on the root
// window for every keycode of its keysym and with each combination of Caps
// Lock, Num Lock and Scroll Lock, so that the lock keys do not break it. A
// combination another client holds is refused by the server (BadAccess); one
// this object holds already under another id is refused here.
#include <xcb/xcb.h>

#include <map>
#include <memory>
#include <vector>

#include "vistrel/Platform.h"
#include "vistrel/x11/X11Connection.h"

struct _XCBKeySymbols;

namespace vistrel::x11 {

class X11Hotkeys final : public HotkeyAccess {
public:
    static std::unique_ptr<X11Hotkeys> open(const char* display);
    ~X11Hotkeys() override;

    bool grab(int id, std::uint8_t keyCode, std::uint8_t modifiers) override;
    void release(int id) override;
    int eventFd() const override;
    std::vector<int> takePressed() override;

private:
    struct Grab {
        std::vector<xcb_keycode_t> keycodes;
        std::uint16_t mask = 0;  // the X modifier mask without lock keys
    };
    explicit X11Hotkeys(std::unique_ptr<X11Connection> conn);
    void readModifierMasks();
    std::vector<std::uint16_t> lockVariants() const;
    void ungrab(const Grab& g);

    std::unique_ptr<X11Connection> conn_;
    _XCBKeySymbols* symbols_ = nullptr;
    std::map<int, Grab> grabs_;
    std::uint16_t alt_ = XCB_MOD_MASK_1, super_ = XCB_MOD_MASK_4;
    std::uint16_t numLock_ = XCB_MOD_MASK_2, scrollLock_ = 0;
};

} // namespace vistrel::x11
