#include "vistrel/x11/X11Connection.h"

namespace vistrel::x11 {

std::unique_ptr<X11Connection> X11Connection::open(const char* display) {
    int screen = 0;
    xcb_connection_t* c = xcb_connect(display, &screen);
    if (!c || xcb_connection_has_error(c)) {
        if (c) xcb_disconnect(c);
        return nullptr;
    }
    std::unique_ptr<X11Connection> conn(new X11Connection(c, screen));
    if (!conn->screen_) return nullptr;
    return conn;
}

X11Connection::X11Connection(xcb_connection_t* c, int screen) : c_(c), screenNumber_(screen) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; it.rem; ++i, xcb_screen_next(&it))
        if (i == screen) screen_ = it.data;
}

X11Connection::~X11Connection() { xcb_disconnect(c_); }

xcb_atom_t X11Connection::atom(const std::string& name) {
    auto found = atoms_.find(name);
    if (found != atoms_.end()) return found->second;
    auto r = reply(xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(name.size()), name.c_str()), nullptr));
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    if (a != XCB_ATOM_NONE) atoms_[name] = a;
    return a;
}

std::vector<std::uint32_t> X11Connection::property32(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
    std::vector<std::uint32_t> out;
    if (property == XCB_ATOM_NONE) return out;
    auto r = reply(xcb_get_property_reply(c_, xcb_get_property(c_, 0, window, property, type, 0, 4096), nullptr));
    if (!r || r->format != 32) return out;
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(r.get()));
    out.assign(data, data + xcb_get_property_value_length(r.get()) / 4);
    return out;
}

bool X11Connection::hasExtension(xcb_extension_t* ext) {
    const xcb_query_extension_reply_t* e = xcb_get_extension_data(c_, ext);
    return e && e->present;
}

} // namespace vistrel::x11
