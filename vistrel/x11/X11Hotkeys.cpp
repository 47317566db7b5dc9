#include "vistrel/x11/X11Hotkeys.h"

#include <xcb/xcb_keysyms.h>

#include <algorithm>

#include "vistrel/VirtualKeys.h"

namespace vistrel::x11 {
namespace {

constexpr xcb_keysym_t kNumLock = 0xff7f, kScrollLock = 0xff14;
constexpr xcb_keysym_t kAltL = 0xffe9, kAltR = 0xffea, kMetaL = 0xffe7, kSuperL = 0xffeb, kSuperR = 0xffec;

} // namespace

std::unique_ptr<X11Hotkeys> X11Hotkeys::open(const char* display) {
    auto conn = X11Connection::open(display);
    if (!conn) return nullptr;
    std::unique_ptr<X11Hotkeys> keys(new X11Hotkeys(std::move(conn)));
    if (!keys->symbols_) return nullptr;
    keys->readModifierMasks();
    return keys;
}

X11Hotkeys::X11Hotkeys(std::unique_ptr<X11Connection> conn)
    : conn_(std::move(conn)), symbols_(xcb_key_symbols_alloc(conn_->get())) {}

X11Hotkeys::~X11Hotkeys() {
    for (const auto& [id, g] : grabs_) ungrab(g);
    xcb_flush(conn_->get());
    if (symbols_) xcb_key_symbols_free(symbols_);
}

int X11Hotkeys::eventFd() const { return xcb_get_file_descriptor(conn_->get()); }

void X11Hotkeys::readModifierMasks() {
    xcb_connection_t* c = conn_->get();
    auto map = reply(xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr));
    if (!map) return;
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(map.get());
    const int perModifier = map->keycodes_per_modifier;
    std::uint16_t alt = 0, super = 0, num = 0, scroll = 0;
    // Modifiers 3 … 7 are Mod1 … Mod5; Shift, Lock and Control are fixed.
    for (int m = 3; m < 8; ++m)
        for (int k = 0; k < perModifier; ++k) {
            const xcb_keycode_t code = codes[m * perModifier + k];
            if (!code) continue;
            for (int col = 0; col < 4; ++col) {
                const xcb_keysym_t sym = xcb_key_symbols_get_keysym(symbols_, code, col);
                const std::uint16_t bit = std::uint16_t(1u << m);
                if (sym == kAltL || sym == kAltR || sym == kMetaL) alt |= bit;
                if (sym == kSuperL || sym == kSuperR) super |= bit;
                if (sym == kNumLock) num |= bit;
                if (sym == kScrollLock) scroll |= bit;
            }
        }
    if (alt) alt_ = std::uint16_t(alt & -alt);
    if (super) super_ = std::uint16_t(super & -super);
    if (num) numLock_ = num;
    scrollLock_ = scroll;
}

std::vector<std::uint16_t> X11Hotkeys::lockVariants() const {
    std::vector<std::uint16_t> variants{0};
    for (const std::uint16_t lock : {std::uint16_t(XCB_MOD_MASK_LOCK), numLock_, scrollLock_}) {
        if (!lock) continue;
        const std::size_t n = variants.size();
        for (std::size_t i = 0; i < n; ++i) variants.push_back(std::uint16_t(variants[i] | lock));
    }
    return variants;
}

void X11Hotkeys::ungrab(const Grab& g) {
    for (const xcb_keycode_t code : g.keycodes)
        for (const std::uint16_t lock : lockVariants())
            xcb_ungrab_key(conn_->get(), code, conn_->root(), std::uint16_t(g.mask | lock));
}

bool X11Hotkeys::grab(int id, std::uint8_t keyCode, std::uint8_t modifiers) {
    release(id);
    const VirtualKey* key = virtualKey(keyCode);
    if (!key) return false;
    Grab g;
    if (modifiers & kModShift) g.mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & kModCtrl) g.mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & kModAlt) g.mask |= alt_;
    if (modifiers & kModWin) g.mask |= super_;
    if (xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols_, key->keysym)) {
        for (xcb_keycode_t* p = codes; *p; ++p)
            if (std::find(g.keycodes.begin(), g.keycodes.end(), *p) == g.keycodes.end()) g.keycodes.push_back(*p);
        std::free(codes);
    }
    if (g.keycodes.empty()) return false;  // the keyboard has no such key
    for (const auto& [other, held] : grabs_)
        if (held.mask == g.mask && held.keycodes == g.keycodes) return false;
    xcb_connection_t* c = conn_->get();
    std::vector<xcb_void_cookie_t> cookies;
    for (const xcb_keycode_t code : g.keycodes)
        for (const std::uint16_t lock : lockVariants())
            cookies.push_back(xcb_grab_key_checked(c, 1, conn_->root(), std::uint16_t(g.mask | lock), code,
                                                   XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    bool refused = false;
    for (const xcb_void_cookie_t cookie : cookies)
        if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
            refused = true;
            std::free(error);
        }
    if (refused) {
        // Only the combinations this grab took are given back; another
        // client's grab of the same key is not ours to touch, and an ungrab of
        // a key grabbed by someone else does nothing.
        ungrab(g);
        xcb_flush(c);
        return false;
    }
    grabs_[id] = g;
    return true;
}

void X11Hotkeys::release(int id) {
    const auto it = grabs_.find(id);
    if (it == grabs_.end()) return;
    ungrab(it->second);
    grabs_.erase(it);
    // A round trip: once this returns, other programs can have the keys.
    xcb_connection_t* c = conn_->get();
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

std::vector<int> X11Hotkeys::takePressed() {
    std::vector<int> pressed;
    const std::uint16_t locks = std::uint16_t(XCB_MOD_MASK_LOCK | numLock_ | scrollLock_);
    while (xcb_generic_event_t* e = xcb_poll_for_event(conn_->get())) {
        const int type = e->response_type & 0x7F;
        if (type == XCB_KEY_PRESS) {
            const auto* k = reinterpret_cast<const xcb_key_press_event_t*>(e);
            const std::uint16_t mask = std::uint16_t(k->state & ~locks & 0xFF);
            for (const auto& [id, g] : grabs_)
                if (g.mask == mask && std::find(g.keycodes.begin(), g.keycodes.end(), k->detail) != g.keycodes.end())
                    pressed.push_back(id);
        } else if (type == XCB_MAPPING_NOTIFY) {
            xcb_refresh_keyboard_mapping(symbols_, reinterpret_cast<xcb_mapping_notify_event_t*>(e));
        }
        std::free(e);
    }
    return pressed;
}

} // namespace vistrel::x11
