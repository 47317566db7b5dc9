#pragma once
// Windows and pixels on a real X server for the magnifier's X tests: a
// window that shows patternPixel of its screen position (a black background
// painted over by the client whenever it is exposed, like most programs'
// windows), plain coloured windows, and reading back what the screen shows.
#include <xcb/xcb.h>

#include <atomic>
#include <cstring>
#include <string>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "FakeScreen.h"
#include "vistrel/x11/X11Connection.h"

namespace vistrel::test {

class XDesktop {
public:
    XDesktop() : conn_(x11::X11Connection::open()), painter_(x11::X11Connection::open()) {
        if (painter_) paintThread_ = std::thread([this] { paintLoop(); });
    }
    ~XDesktop() {
        if (!paintThread_.joinable()) return;
        // Wakes the painter with an event of its own and lets it end.
        stopping_ = true;
        const xcb_window_t w = xcb_generate_id(painter_->get());
        xcb_create_window(painter_->get(), XCB_COPY_FROM_PARENT, w, painter_->root(), 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        std::free(xcb_get_input_focus_reply(painter_->get(), xcb_get_input_focus(painter_->get()), nullptr));
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.window = w;
        e.format = 32;
        e.type = XCB_ATOM_NOTICE;
        xcb_send_event(c(), 0, w, 0, reinterpret_cast<const char*>(&e));
        xcb_flush(c());
        paintThread_.join();
    }
    bool ok() const { return conn_ != nullptr && painter_ != nullptr; }
    xcb_connection_t* c() const { return conn_->get(); }
    xcb_window_t root() const { return conn_->root(); }
    x11::X11Connection& connection() { return *conn_; }

    // An override-redirect window at `r` showing patternPixel(screen x, screen y)
    // (or a solid colour when `solid` is given).
    xcb_window_t window(const Rect& r, std::optional<std::uint32_t> solid = std::nullopt) {
        xcb_connection_t* cc = c();
        const xcb_window_t w = xcb_generate_id(cc);
        // In XCB_CW_* order: background, override-redirect.
        const std::uint32_t values[] = {solid ? (*solid & 0xFFFFFF) : 0u, 1};
        xcb_create_window(cc, XCB_COPY_FROM_PARENT, w, root(), std::int16_t(r.left), std::int16_t(r.top),
                          std::uint16_t(r.width()), std::uint16_t(r.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        sync();  // the window exists for the painter's connection too
        if (!solid) {
            // The painter's connection hears the window's exposures.
            {
                std::lock_guard<std::mutex> lock(mutex_);
                patterns_[w] = r;
            }
            const std::uint32_t events = XCB_EVENT_MASK_EXPOSURE;
            xcb_change_window_attributes(painter_->get(), w, XCB_CW_EVENT_MASK, &events);
            std::free(xcb_get_input_focus_reply(painter_->get(), xcb_get_input_focus(painter_->get()), nullptr));
        }
        xcb_map_window(cc, w);
        sync();
        // The first exposure may still be on its way: wait until the pattern shows.
        if (!solid)
            waitUntil([&] { return read(Rect::fromSize(r.left + r.width() - 1, r.top + r.height() - 1, 1, 1)).at(0, 0) ==
                                   patternPixel(r.right - 1, r.bottom - 1); },
                      std::chrono::milliseconds(3000));
        return w;
    }
    void destroy(xcb_window_t w) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            patterns_.erase(w);
        }
        xcb_destroy_window(c(), w);
        sync();
    }
    void raise(xcb_window_t w) {
        const std::uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(c(), w, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        sync();
    }
    void warpPointer(Point p) {
        xcb_warp_pointer(c(), XCB_WINDOW_NONE, root(), 0, 0, 0, 0, std::int16_t(p.x), std::int16_t(p.y));
        sync();
    }
    void sync() { std::free(xcb_get_input_focus_reply(c(), xcb_get_input_focus(c()), nullptr)); }

    // The first mapped top-level window whose WM_CLASS instance is `instance`; 0 if none.
    xcb_window_t findWindow(const std::string& instance) {
        auto tree = x11::reply(xcb_query_tree_reply(c(), xcb_query_tree(c(), root()), nullptr));
        if (!tree) return 0;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            auto a = x11::reply(xcb_get_window_attributes_reply(c(), xcb_get_window_attributes(c(), children[i]), nullptr));
            if (!a || a->map_state != XCB_MAP_STATE_VIEWABLE) continue;
            auto p = x11::reply(xcb_get_property_reply(
                c(), xcb_get_property(c(), 0, children[i], XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), nullptr));
            if (!p) continue;
            const char* text = static_cast<const char*>(xcb_get_property_value(p.get()));
            const int n = xcb_get_property_value_length(p.get());
            if (std::string(text, strnlen(text, std::size_t(n))) == instance) return children[i];
        }
        return 0;
    }

    // What the screen shows in `r` (inside the screen).
    PixelImage read(const Rect& r) {
        PixelImage out(r.width(), r.height());
        auto img = x11::reply(xcb_get_image_reply(
            c(),
            xcb_get_image(c(), XCB_IMAGE_FORMAT_Z_PIXMAP, root(), std::int16_t(r.left), std::int16_t(r.top),
                          std::uint16_t(r.width()), std::uint16_t(r.height()), ~0u),
            nullptr));
        if (!img) return out;
        const auto* px = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(img.get()));
        for (std::size_t i = 0; i < out.pixels.size(); ++i) out.pixels[i] = px[i] | kOpaque;
        return out;
    }

    // Polls until `done` holds or `limit` passes.
    static bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

private:
    // The painting client: repaints the exposed part of a pattern window.
    void paintLoop() {
        xcb_connection_t* pc = painter_->get();
        while (xcb_generic_event_t* e = xcb_wait_for_event(pc)) {
            const int type = e->response_type & 0x7F;
            if (type == XCB_EXPOSE) {
                const auto* ex = reinterpret_cast<const xcb_expose_event_t*>(e);
                std::optional<Rect> where;
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    auto it = patterns_.find(ex->window);
                    if (it != patterns_.end()) where = it->second;
                }
                if (where) paint(pc, ex->window, *where, Rect::fromSize(ex->x, ex->y, ex->width, ex->height));
            }
            std::free(e);
            if (stopping_) break;
        }
    }
    static void paint(xcb_connection_t* cc, xcb_window_t w, const Rect& r, const Rect& part) {
        const xcb_gcontext_t gc = xcb_generate_id(cc);
        xcb_create_gc(cc, gc, w, 0, nullptr);
        const int rows = std::max(1, 60000 / std::max(part.width(), 1));
        std::vector<std::uint32_t> band;
        for (int y = part.top; y < part.bottom; y += rows) {
            const int h = std::min(rows, part.bottom - y);
            band.resize(std::size_t(part.width()) * std::size_t(h));
            for (int j = 0; j < h; ++j)
                for (int i = 0; i < part.width(); ++i)
                    band[std::size_t(j) * std::size_t(part.width()) + std::size_t(i)] =
                        patternPixel(r.left + part.left + i, r.top + y + j) & 0xFFFFFF;
            xcb_put_image(cc, XCB_IMAGE_FORMAT_Z_PIXMAP, w, gc, std::uint16_t(part.width()), std::uint16_t(h),
                          std::int16_t(part.left), std::int16_t(y), 0, 24, std::uint32_t(band.size() * 4),
                          reinterpret_cast<const std::uint8_t*>(band.data()));
        }
        xcb_free_gc(cc, gc);
        xcb_flush(cc);
    }

    std::unique_ptr<x11::X11Connection> conn_;
    std::unique_ptr<x11::X11Connection> painter_;
    std::mutex mutex_;
    std::map<xcb_window_t, Rect> patterns_;
    std::atomic<bool> stopping_{false};
    std::thread paintThread_;
};

} // namespace vistrel::test
