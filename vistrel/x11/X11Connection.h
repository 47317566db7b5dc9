#pragma once
// One connection to the X server with the few helpers the magnifier's X11
// services share: the default screen, interned atoms and window properties.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vistrel::x11 {

// An xcb reply freed with free().
template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <class T>
Reply<T> reply(T* p) {
    return Reply<T>(p, &std::free);
}

class X11Connection {
public:
    // Connects to `display` (null: $DISPLAY). Null when no server answers.
    static std::unique_ptr<X11Connection> open(const char* display = nullptr);
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    xcb_connection_t* get() const { return c_; }
    xcb_screen_t* screen() const { return screen_; }
    xcb_window_t root() const { return screen_->root; }
    int screenNumber() const { return screenNumber_; }
    bool broken() const { return xcb_connection_has_error(c_) != 0; }

    xcb_atom_t atom(const std::string& name);
    // 32-bit items of a property (CARDINAL, WINDOW, ATOM, PIXMAP …); empty when absent.
    std::vector<std::uint32_t> property32(xcb_window_t window, xcb_atom_t property, xcb_atom_t type);
    // Whether an extension is present (after its first use the answer is cached by xcb).
    bool hasExtension(xcb_extension_t* ext);

private:
    X11Connection(xcb_connection_t* c, int screen);

    xcb_connection_t* c_;
    xcb_screen_t* screen_ = nullptr;
    int screenNumber_ = 0;
    std::map<std::string, xcb_atom_t> atoms_;
};

} // namespace vistrel::x11
