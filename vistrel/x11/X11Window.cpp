#include "vistrel/x11/X11Window.h"

#include <xcb/shape.h>
#include <xcb/xfixes.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "vistrel/x11/X11Connection.h"

namespace vistrel::x11 {
namespace {

xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    auto r = reply(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr));
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t rootOf(xcb_connection_t* c, xcb_window_t window) {
    auto g = reply(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    return g ? g->root : xcb_window_t(XCB_WINDOW_NONE);
}

} // namespace

void prepareLupeWindow(xcb_connection_t* c, xcb_window_t window) {
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t root = rootOf(c, window);
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it))
        if (it.data->root == root) screen = it.data;
    // In XCB_CW_* order: save-under, colour map.
    const std::uint32_t values[] = {0, screen->default_colormap};
    xcb_change_window_attributes(c, window, XCB_CW_SAVE_UNDER | XCB_CW_COLORMAP, values);
    xcb_flush(c);
}

void setClickThrough(xcb_connection_t* c, xcb_window_t window, bool through) {
    std::free(xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 4, 0), nullptr));
    if (through) {
        const xcb_xfixes_region_t none = xcb_generate_id(c);
        xcb_xfixes_create_region(c, none, 0, nullptr);
        xcb_xfixes_set_window_shape_region(c, window, XCB_SHAPE_SK_INPUT, 0, 0, none);
        xcb_xfixes_destroy_region(c, none);
    } else {
        // No input shape of its own: input follows the window's shape again.
        xcb_xfixes_set_window_shape_region(c, window, XCB_SHAPE_SK_INPUT, 0, 0, XCB_NONE);
    }
    xcb_flush(c);
}

void setKeepAbove(xcb_connection_t* c, xcb_window_t window, bool above) {
    const xcb_atom_t state = internAtom(c, "_NET_WM_STATE");
    const xcb_atom_t keepAbove = internAtom(c, "_NET_WM_STATE_ABOVE");
    auto attrs = reply(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    if (!attrs || state == XCB_ATOM_NONE || keepAbove == XCB_ATOM_NONE) return;
    if (attrs->map_state == XCB_MAP_STATE_UNMAPPED) {
        if (above)
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32, 1, &keepAbove);
        else
            xcb_delete_property(c, window, state);
    } else {
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = window;
        e.type = state;
        e.data.data32[0] = above ? 1 : 0;  // _NET_WM_STATE_ADD / _REMOVE
        e.data.data32[1] = keepAbove;
        e.data.data32[3] = 1;  // from a normal application
        xcb_send_event(c, 0, rootOf(c, window),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&e));
    }
    xcb_flush(c);
}

} // namespace vistrel::x11
