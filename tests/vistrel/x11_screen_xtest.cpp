// The magnifier's screen services on a real X server: capture of the source
// only, the loupe left out of its own picture, the pointer image, monitors
// and the window stack.
#include <gtest/gtest.h>

#include "XDesktop.h"
#include "vistrel/x11/X11Screen.h"

namespace vistrel {
namespace {

using test::patternPixel;
using test::XDesktop;

class X11ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(desktop.ok()) << "no X server";
        screen = x11::X11Screen::open(nullptr, true);
        ASSERT_TRUE(screen);
        pattern = desktop.window(Rect{0, 0, 1280, 1024});
    }
    void TearDown() override {
        if (desktop.ok() && pattern) desktop.destroy(pattern);
    }
    // Pixels of `img` that differ from the pattern at `at`.
    static int mismatches(const PixelImage& img, Point at) {
        int wrong = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) wrong += img.at(x, y) != patternPixel(at.x + x, at.y + y);
        return wrong;
    }

    XDesktop desktop;
    std::unique_ptr<x11::X11Screen> screen;
    xcb_window_t pattern = 0;
};

TEST_F(X11ScreenTest, CapturesTheSourceRectangle) {
    PixelImage img;
    ASSERT_TRUE(screen->capture(Rect::fromSize(300, 200, 250, 250), CaptureMode::WithLupe, img));
    EXPECT_EQ(img.width, 250);
    EXPECT_EQ(img.height, 250);
    EXPECT_EQ(mismatches(img, Point{300, 200}), 0);
}

TEST_F(X11ScreenTest, PartsOffTheScreenAreBlack) {
    PixelImage img;
    ASSERT_TRUE(screen->capture(Rect::fromSize(-10, 1014, 20, 20), CaptureMode::WithLupe, img));
    EXPECT_EQ(img.at(0, 0), kOpaque);
    EXPECT_EQ(img.at(9, 9), kOpaque);
    EXPECT_EQ(img.at(19, 19), kOpaque);
    EXPECT_EQ(img.at(10, 0), patternPixel(0, 1014));
    EXPECT_EQ(img.at(15, 5), patternPixel(5, 1019));
    ASSERT_TRUE(screen->capture(Rect::fromSize(5000, 5000, 8, 8), CaptureMode::WithLupe, img));
    EXPECT_EQ(img.at(7, 7), kOpaque);
}

TEST_F(X11ScreenTest, TheLoupeIsLeftOutOfItsOwnPicture) {
    ASSERT_TRUE(screen->keepsWindowContents());
    const xcb_window_t lupe = desktop.window(Rect::fromSize(400, 300, 200, 200), 0x00FF00);
    // Another window above the loupe stays in the picture.
    const xcb_window_t above = desktop.window(Rect::fromSize(550, 450, 100, 100), 0x0000FF);
    screen->setLupeWindow(lupe);
    PixelImage img;
    const Rect source = Rect::fromSize(350, 250, 300, 300);
    ASSERT_TRUE(screen->capture(source, CaptureMode::WithoutLupe, img));
    EXPECT_EQ(img.at(100, 100), patternPixel(450, 350));  // under the loupe
    EXPECT_EQ(img.at(10, 10), patternPixel(360, 260));    // beside it
    EXPECT_EQ(img.at(250, 250), 0xFF0000FFu);             // the window above
    int wrong = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) {
            const bool inAbove = x + 350 >= 550 && y + 250 >= 450;
            if (!inAbove) wrong += img.at(x, y) != patternPixel(350 + x, 250 + y);
        }
    EXPECT_EQ(wrong, 0);
    // Seen as it is, the loupe is there.
    ASSERT_TRUE(screen->capture(source, CaptureMode::WithLupe, img));
    EXPECT_EQ(img.at(100, 100), 0xFF00FF00u);
    desktop.destroy(above);
    desktop.destroy(lupe);
}

TEST_F(X11ScreenTest, TheLoupesOwnWindowMayBeAChildOfItsFrame) {
    // As under a reparenting window manager: the loupe inside a frame window.
    const xcb_window_t frame = desktop.window(Rect::fromSize(100, 100, 120, 120), 0x808080);
    xcb_connection_t* c = desktop.c();
    const xcb_window_t inner = xcb_generate_id(c);
    const std::uint32_t values[] = {0xFF0000};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, inner, frame, 10, 10, 100, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, values);
    xcb_map_window(c, inner);
    desktop.sync();
    screen->setLupeWindow(inner);
    PixelImage img;
    ASSERT_TRUE(screen->capture(Rect::fromSize(100, 100, 120, 120), CaptureMode::WithoutLupe, img));
    EXPECT_EQ(mismatches(img, Point{100, 100}), 0);
    desktop.destroy(frame);
}

TEST_F(X11ScreenTest, ThePointerAndItsImage) {
    desktop.warpPointer(Point{321, 123});
    EXPECT_EQ(screen->pointerPosition(), (Point{321, 123}));
    CursorImage cursor;
    ASSERT_TRUE(screen->cursorImage(cursor));
    EXPECT_GT(cursor.image.width, 0);
    EXPECT_GT(cursor.image.height, 0);
    EXPECT_GE(cursor.hotSpot.x, 0);
    EXPECT_LT(cursor.hotSpot.x, cursor.image.width);
}

TEST_F(X11ScreenTest, MonitorsAndWorkArea) {
    const MonitorLayout layout = screen->monitors();
    ASSERT_FALSE(layout.monitors.empty());
    EXPECT_EQ(layout.monitors.front(), (Rect{0, 0, 1280, 1024}));
    EXPECT_EQ(layout.workArea, (Rect{0, 0, 1280, 1024}));
    // A desktop that publishes a work area (a panel at the top).
    x11::X11Connection& conn = desktop.connection();
    const std::uint32_t work[] = {0, 30, 1280, 994};
    xcb_change_property(desktop.c(), XCB_PROP_MODE_REPLACE, desktop.root(), conn.atom("_NET_WORKAREA"),
                        XCB_ATOM_CARDINAL, 32, 4, work);
    desktop.sync();
    EXPECT_EQ(screen->monitors().workArea, (Rect{0, 30, 1280, 1024}));
    xcb_delete_property(desktop.c(), desktop.root(), conn.atom("_NET_WORKAREA"));
    desktop.sync();
}

TEST_F(X11ScreenTest, TheWindowStackWithoutAWindowManager) {
    const xcb_window_t a = desktop.window(Rect::fromSize(10, 20, 300, 200), 0x111111);
    const xcb_window_t b = desktop.window(Rect::fromSize(50, 60, 100, 100), 0x222222);
    x11::X11Connection& conn = desktop.connection();
    const std::uint32_t dock = conn.atom("_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(desktop.c(), XCB_PROP_MODE_REPLACE, b, conn.atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1,
                        &dock);
    xcb_set_input_focus(desktop.c(), XCB_INPUT_FOCUS_POINTER_ROOT, a, XCB_CURRENT_TIME);
    desktop.sync();
    const WindowStack stack = screen->windowStack();
    ASSERT_GE(stack.topFirst.size(), 3u);
    EXPECT_EQ(stack.topFirst[0].id, b);
    EXPECT_TRUE(stack.topFirst[0].dock);
    EXPECT_EQ(stack.topFirst[1].id, a);
    EXPECT_EQ(stack.topFirst[1].rect, Rect::fromSize(10, 20, 300, 200));
    EXPECT_EQ(stack.active, a);
    EXPECT_EQ(referenceWindowRect(stack, 0), Rect::fromSize(10, 20, 300, 200));
    desktop.destroy(b);
    desktop.destroy(a);
}

TEST_F(X11ScreenTest, TheWindowStackAWindowManagerPublishes) {
    // What a window manager keeps on the root window, set by hand.
    x11::X11Connection& conn = desktop.connection();
    xcb_connection_t* c = desktop.c();
    const xcb_window_t a = desktop.window(Rect::fromSize(100, 100, 300, 200), 0x111111);
    const xcb_window_t dock = desktop.window(Rect::fromSize(0, 0, 1280, 30), 0x222222);
    const xcb_window_t b = desktop.window(Rect::fromSize(500, 400, 200, 100), 0x333333);
    const xcb_window_t hidden = desktop.window(Rect::fromSize(600, 600, 50, 50), 0x444444);
    auto set = [&](xcb_window_t w, const char* name, xcb_atom_t type, std::vector<std::uint32_t> values) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, conn.atom(name), type, 32, std::uint32_t(values.size()),
                            values.data());
    };
    set(desktop.root(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW, {a, hidden, dock, b});
    set(desktop.root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, {b});
    set(dock, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM, {conn.atom("_NET_WM_WINDOW_TYPE_DOCK")});
    set(hidden, "_NET_WM_STATE", XCB_ATOM_ATOM, {conn.atom("_NET_WM_STATE_HIDDEN")});
    set(a, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL, {4, 5, 20, 6});  // left, right, top, bottom
    desktop.sync();

    const WindowStack stack = screen->windowStack();
    ASSERT_EQ(stack.topFirst.size(), 4u);
    EXPECT_EQ(stack.topFirst[0].id, b);
    EXPECT_EQ(stack.topFirst[1].id, dock);
    EXPECT_TRUE(stack.topFirst[1].dock);
    EXPECT_EQ(stack.topFirst[2].id, hidden);
    EXPECT_FALSE(stack.topFirst[2].visible);
    EXPECT_EQ(stack.topFirst[3].id, a);
    EXPECT_EQ(stack.topFirst[3].rect, (Rect{96, 80, 405, 306}));
    EXPECT_EQ(stack.active, b);
    // The loupe is active (it brought itself up for a menu): the window below it
    // counts, past the dock and the minimised window.
    EXPECT_EQ(referenceWindowRect(stack, b), (Rect{96, 80, 405, 306}));

    xcb_delete_property(c, desktop.root(), conn.atom("_NET_CLIENT_LIST_STACKING"));
    xcb_delete_property(c, desktop.root(), conn.atom("_NET_ACTIVE_WINDOW"));
    for (xcb_window_t w : {a, dock, b, hidden}) desktop.destroy(w);
}

} // namespace
} // namespace vistrel
