#include "vistrel/x11/X11Screen.h"

#include <xcb/composite.h>
#include <xcb/randr.h>
#include <xcb/shm.h>
#include <xcb/xfixes.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstring>

namespace vistrel::x11 {

// A shared-memory segment the server writes captured pixels into.
struct X11Screen::Shm {
    xcb_connection_t* c;
    xcb_shm_seg_t seg = 0;
    void* addr = nullptr;
    std::size_t size = 0;

    explicit Shm(xcb_connection_t* conn) : c(conn) {}
    ~Shm() { release(); }
    void release() {
        if (!addr) return;
        xcb_shm_detach(c, seg);
        shmdt(addr);
        addr = nullptr;
        size = 0;
    }
    // Makes room for `bytes`; false when the server cannot share memory with us.
    bool reserve(std::size_t bytes) {
        if (addr && size >= bytes) return true;
        release();
        bytes = std::max<std::size_t>(bytes, 1 << 20);
        const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (id < 0) return false;
        void* p = shmat(id, nullptr, 0);
        if (p == reinterpret_cast<void*>(-1)) {
            shmctl(id, IPC_RMID, nullptr);
            return false;
        }
        seg = xcb_generate_id(c);
        xcb_generic_error_t* error = xcb_request_check(c, xcb_shm_attach_checked(c, seg, std::uint32_t(id), 0));
        // Marked for removal now: the segment goes away with the last detach.
        shmctl(id, IPC_RMID, nullptr);
        if (error) {
            std::free(error);
            shmdt(p);
            return false;
        }
        addr = p;
        size = bytes;
        return true;
    }
};

namespace {

Rect geometryRect(const xcb_get_geometry_reply_t& g) {
    return Rect::fromSize(g.x + g.border_width, g.y + g.border_width, g.width, g.height);
}

bool contains(const std::vector<std::uint32_t>& list, std::uint32_t v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

// 32-bit pixels, least significant byte first, for the depths we read.
bool pixelFormatSupported(const xcb_setup_t* setup) {
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
    bool d24 = false;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        if (it.data->depth == 24) d24 = it.data->bits_per_pixel == 32;
    return d24;
}

} // namespace

std::unique_ptr<X11Screen> X11Screen::open(const char* display, bool forCapture) {
    auto conn = X11Connection::open(display);
    if (!conn) return nullptr;
    std::unique_ptr<X11Screen> s(new X11Screen(std::move(conn)));
    xcb_connection_t* c = s->conn_->get();
    s->formatOk_ = pixelFormatSupported(xcb_get_setup(c));

    if (s->conn_->hasExtension(&xcb_shm_id)) {
        auto v = reply(xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr));
        if (v) {
            s->shm_ = std::make_unique<Shm>(c);
            if (!s->shm_->reserve(1)) s->shm_.reset();
        }
    }
    if (s->conn_->hasExtension(&xcb_composite_id)) {
        auto v = reply(xcb_composite_query_version_reply(c, xcb_composite_query_version(c, 0, 4), nullptr));
        s->composite_ = v && (v->major_version > 0 || v->minor_version >= 2);
    }
    if (forCapture && s->composite_) {
        // Keep every top-level window's contents off screen, so that what lies
        // under the loupe can be read. Automatic: the server still draws the
        // screen itself; a compositing manager's own redirection stays in force.
        xcb_generic_error_t* error = xcb_request_check(
            c, xcb_composite_redirect_subwindows_checked(c, s->conn_->root(), XCB_COMPOSITE_REDIRECT_AUTOMATIC));
        s->redirected_ = !error;
        std::free(error);
    }
    if (s->conn_->hasExtension(&xcb_xfixes_id)) {
        auto v = reply(xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 4, 0), nullptr));
        s->xfixes_ = v && v->major_version >= 1;
    }
    if (s->conn_->hasExtension(&xcb_randr_id)) {
        auto v = reply(xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 5), nullptr));
        s->randr_ = v && (v->major_version > 1 || v->minor_version >= 5);
    }
    return s;
}

X11Screen::X11Screen(std::unique_ptr<X11Connection> conn) : conn_(std::move(conn)) {}

X11Screen::~X11Screen() { shm_.reset(); }

std::optional<Point> X11Screen::pointerPosition() {
    xcb_connection_t* c = conn_->get();
    auto r = reply(xcb_query_pointer_reply(c, xcb_query_pointer(c, conn_->root()), nullptr));
    if (!r) return std::nullopt;
    return Point{r->root_x, r->root_y};
}

bool X11Screen::readInto(xcb_drawable_t drawable, const Rect& rect, PixelImage& out, Point at, bool blend) {
    if (rect.empty()) return true;
    xcb_connection_t* c = conn_->get();
    const std::size_t bytes = std::size_t(rect.width()) * std::size_t(rect.height()) * 4;
    const std::uint8_t* data = nullptr;
    std::uint8_t depth = 0;
    Reply<xcb_get_image_reply_t> plain = reply<xcb_get_image_reply_t>(nullptr);
    if (shm_ && shm_->reserve(bytes)) {
        auto r = reply(xcb_shm_get_image_reply(
            c,
            xcb_shm_get_image(c, drawable, std::int16_t(rect.left), std::int16_t(rect.top), std::uint16_t(rect.width()),
                              std::uint16_t(rect.height()), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, shm_->seg, 0),
            nullptr));
        if (!r) return false;
        depth = r->depth;
        data = static_cast<const std::uint8_t*>(shm_->addr);
    } else {
        plain = reply(xcb_get_image_reply(c,
                                          xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, std::int16_t(rect.left),
                                                        std::int16_t(rect.top), std::uint16_t(rect.width()),
                                                        std::uint16_t(rect.height()), ~0u),
                                          nullptr));
        if (!plain || std::size_t(xcb_get_image_data_length(plain.get())) < bytes) return false;
        depth = plain->depth;
        data = xcb_get_image_data(plain.get());
    }
    if (depth != 24 && depth != 32) return false;
    const bool over = blend && depth == 32;
    for (int y = 0; y < rect.height(); ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * rect.width() * 4);
        std::uint32_t* dst = out.row(at.y + y) + at.x;
        if (!over) {
            for (int x = 0; x < rect.width(); ++x) dst[x] = in[x] | kOpaque;
            continue;
        }
        for (int x = 0; x < rect.width(); ++x) dst[x] = blendOver(in[x], dst[x]);
    }
    return true;
}

xcb_window_t X11Screen::topLevelOf(xcb_window_t w) {
    xcb_connection_t* c = conn_->get();
    for (int depth = 0; depth < 32 && w; ++depth) {
        auto t = reply(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
        if (!t) return 0;
        if (t->parent == t->root || t->parent == XCB_WINDOW_NONE) return w;
        w = t->parent;
    }
    return 0;
}

std::optional<X11Screen::LupeFrame> X11Screen::lupeFrame() {
    if (!lupe_) return std::nullopt;
    xcb_connection_t* c = conn_->get();
    auto a = reply(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, lupe_), nullptr));
    if (!a || a->map_state != XCB_MAP_STATE_VIEWABLE) return std::nullopt;
    // Under a reparenting window manager the loupe sits in a frame: the whole
    // frame is left out.
    const xcb_window_t top = topLevelOf(lupe_);
    if (!top) return std::nullopt;
    auto g = reply(xcb_get_geometry_reply(c, xcb_get_geometry(c, top), nullptr));
    if (!g) return std::nullopt;
    return LupeFrame{top, geometryRect(*g)};
}

void X11Screen::rebuildUnderLupe(xcb_window_t lupeTop, const Rect& hole, const Rect& source, PixelImage& out) {
    xcb_connection_t* c = conn_->get();
    const xcb_window_t root = conn_->root();
    const auto treeCookie = xcb_query_tree(c, root);

    // The wallpaper, when the desktop publishes it; black otherwise.
    for (int y = hole.top; y < hole.bottom; ++y)
        std::fill_n(out.row(y - source.top) + (hole.left - source.left), hole.width(), kOpaque);
    const auto wallpaper = conn_->property32(root, conn_->atom("_XROOTPMAP_ID"), XCB_ATOM_PIXMAP);
    if (!wallpaper.empty() && wallpaper[0]) {
        auto g = reply(xcb_get_geometry_reply(c, xcb_get_geometry(c, wallpaper[0]), nullptr));
        if (g) {
            const Rect part = hole.intersected(Rect{0, 0, g->width, g->height});
            readInto(wallpaper[0], part, out, Point{part.left - source.left, part.top - source.top}, false);
        }
    }

    auto tree = reply(xcb_query_tree_reply(c, treeCookie, nullptr));
    if (!tree) return;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int n = xcb_query_tree_children_length(tree.get());

    std::vector<xcb_get_window_attributes_cookie_t> attrs;
    std::vector<xcb_get_geometry_cookie_t> geoms;
    for (int i = 0; i < n; ++i) {
        attrs.push_back(xcb_get_window_attributes(c, children[i]));
        geoms.push_back(xcb_get_geometry(c, children[i]));
    }
    // Bottom to top, each window over those beneath it.
    for (int i = 0; i < n; ++i) {
        auto a = reply(xcb_get_window_attributes_reply(c, attrs[std::size_t(i)], nullptr));
        auto g = reply(xcb_get_geometry_reply(c, geoms[std::size_t(i)], nullptr));
        if (!a || !g || children[i] == lupeTop || a->map_state != XCB_MAP_STATE_VIEWABLE ||
            a->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT)
            continue;
        const Rect r = geometryRect(*g);
        const Rect part = r.intersected(hole);
        if (part.empty()) continue;
        readInto(children[i], part.translated(-r.left, -r.top), out,
                 Point{part.left - source.left, part.top - source.top}, true);
    }
}

bool X11Screen::capture(const Rect& source, CaptureMode mode, PixelImage& out) {
    out.reset(source.width(), source.height());
    if (!formatOk_ || conn_->broken()) return false;
    const xcb_screen_t* s = conn_->screen();
    const Rect clip = source.intersected(Rect{0, 0, s->width_in_pixels, s->height_in_pixels});
    if (clip.empty()) return true;
    const bool ok = readInto(conn_->root(), clip, out, Point{clip.left - source.left, clip.top - source.top}, false);
    if (mode == CaptureMode::WithoutLupe && redirected_) {
        if (const auto lupe = lupeFrame()) {
            const Rect hole = clip.intersected(lupe->rect);
            if (!hole.empty()) rebuildUnderLupe(lupe->window, hole, source, out);
        }
    }
    return ok;
}

bool X11Screen::cursorImage(CursorImage& out) {
    if (!xfixes_) return false;
    xcb_connection_t* c = conn_->get();
    auto r = reply(xcb_xfixes_get_cursor_image_reply(c, xcb_xfixes_get_cursor_image(c), nullptr));
    if (!r) return false;
    out.image.reset(r->width, r->height, 0);
    const std::uint32_t* px = xcb_xfixes_get_cursor_image_cursor_image(r.get());
    const int count = xcb_xfixes_get_cursor_image_cursor_image_length(r.get());
    std::copy_n(px, std::min<std::size_t>(std::size_t(count), out.image.pixels.size()), out.image.pixels.begin());
    out.hotSpot = Point{r->xhot, r->yhot};
    return true;
}

MonitorLayout X11Screen::monitors() {
    MonitorLayout layout;
    xcb_connection_t* c = conn_->get();
    const xcb_screen_t* s = conn_->screen();
    if (randr_) {
        auto r = reply(xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, conn_->root(), 1), nullptr));
        if (r) {
            for (auto it = xcb_randr_get_monitors_monitors_iterator(r.get()); it.rem;
                 xcb_randr_monitor_info_next(&it)) {
                const Rect m = Rect::fromSize(it.data->x, it.data->y, it.data->width, it.data->height);
                if (m.empty()) continue;
                if (it.data->primary)
                    layout.monitors.insert(layout.monitors.begin(), m);
                else
                    layout.monitors.push_back(m);
            }
        }
    }
    if (layout.monitors.empty()) layout.monitors.push_back(Rect{0, 0, s->width_in_pixels, s->height_in_pixels});
    const Rect primary = layout.monitors.front();
    layout.workArea = primary;
    const auto work = conn_->property32(conn_->root(), conn_->atom("_NET_WORKAREA"), XCB_ATOM_CARDINAL);
    if (work.size() >= 4) {
        const Rect w = Rect::fromSize(int(work[0]), int(work[1]), int(work[2]), int(work[3])).intersected(primary);
        if (!w.empty()) layout.workArea = w;
    }
    return layout;
}

WindowStack X11Screen::windowStack() {
    WindowStack stack;
    xcb_connection_t* c = conn_->get();
    const xcb_window_t root = conn_->root();
    const xcb_atom_t typeAtom = conn_->atom("_NET_WM_WINDOW_TYPE");
    const xcb_atom_t dockAtom = conn_->atom("_NET_WM_WINDOW_TYPE_DOCK");
    const xcb_atom_t stateAtom = conn_->atom("_NET_WM_STATE");
    const xcb_atom_t hiddenAtom = conn_->atom("_NET_WM_STATE_HIDDEN");
    const xcb_atom_t extentsAtom = conn_->atom("_NET_FRAME_EXTENTS");

    std::vector<std::uint32_t> windows = conn_->property32(root, conn_->atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
    const bool managed = !windows.empty();
    if (managed) {
        const auto active = conn_->property32(root, conn_->atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
        if (!active.empty() && active[0]) stack.active = active[0];
    } else {
        // No window manager: the root's children, and the window with the focus.
        auto tree = reply(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
        if (tree) {
            const xcb_window_t* ch = xcb_query_tree_children(tree.get());
            windows.assign(ch, ch + xcb_query_tree_children_length(tree.get()));
        }
        auto focus = reply(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        if (focus && focus->focus != XCB_WINDOW_NONE && focus->focus != XCB_INPUT_FOCUS_POINTER_ROOT &&
            focus->focus != root)
            if (const xcb_window_t top = topLevelOf(focus->focus)) stack.active = top;
    }
    struct Pending {
        xcb_get_window_attributes_cookie_t attrs;
        xcb_get_geometry_cookie_t geom;
        xcb_translate_coordinates_cookie_t where;
    };
    std::vector<Pending> pending;
    for (const std::uint32_t w : windows)
        pending.push_back({xcb_get_window_attributes(c, w), xcb_get_geometry(c, w),
                           xcb_translate_coordinates(c, w, root, 0, 0)});
    for (std::size_t i = windows.size(); i-- > 0;) {
        auto a = reply(xcb_get_window_attributes_reply(c, pending[i].attrs, nullptr));
        auto g = reply(xcb_get_geometry_reply(c, pending[i].geom, nullptr));
        auto t = reply(xcb_translate_coordinates_reply(c, pending[i].where, nullptr));
        if (!a || !g || !t || a->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT) continue;
        StackedWindow w;
        w.id = windows[i];
        w.rect = Rect::fromSize(t->dst_x, t->dst_y, g->width, g->height);
        const auto extents = conn_->property32(windows[i], extentsAtom, XCB_ATOM_CARDINAL);
        if (extents.size() >= 4)
            w.rect = Rect{w.rect.left - int(extents[0]), w.rect.top - int(extents[2]), w.rect.right + int(extents[1]),
                          w.rect.bottom + int(extents[3])};
        w.visible = a->map_state == XCB_MAP_STATE_VIEWABLE &&
                    !contains(conn_->property32(windows[i], stateAtom, XCB_ATOM_ATOM), hiddenAtom);
        w.dock = contains(conn_->property32(windows[i], typeAtom, XCB_ATOM_ATOM), dockAtom);
        stack.topFirst.push_back(w);
    }
    return stack;
}

} // namespace vistrel::x11
