// The vistrel program on a real X server: a window shows a known pattern,
// the loupe magnifies it, and what the screen shows where the loupe stands
// is compared with the pattern, zoomed, mirrored and inverted.
#include <gtest/gtest.h>

#include <xcb/shape.h>

#include "ProgramOnPattern.h"

namespace vistrel {
namespace {

using namespace std::chrono_literals;
using test::patternPixel;
using test::XDesktop;

class LupeProgram : public test::ProgramOnPattern {};

TEST_F(LupeProgram, Zoom200ShowsTheCentreHalfEnlarged) {
    startWith("Flag=0x1\r\n");
    expectLoupe([](int x, int y) { return patternPixel(350 + x / 2, 250 + y / 2); });
}

TEST_F(LupeProgram, Zoom100ShowsTheScreenUnchanged) {
    startWith("Flag=0x1\r\nZoom-X=100\r\nZoom-Y=100\r\n");
    expectLoupe([](int x, int y) { return patternPixel(300 + x, 200 + y); });
}

TEST_F(LupeProgram, MirroredAndInverted) {
    startWith("Flag=0x381\r\nZoom-X=400\r\nZoom-Y=200\r\n");
    expectLoupe([](int x, int y) { return ~patternPixel(375 + (199 - x) / 4, 250 + (199 - y) / 2) | kOpaque; });
}

TEST_F(LupeProgram, AnEllipseWithABorderAroundThePointer) {
    // MOUSEPURSUIT: the area around the pointer at (800, 600); a red line of width 3.
    desktop.warpPointer(Point{800, 600});
    startWith("Flag=0x15\r\nShapeType=1\r\nLineWidth=3\r\nLineColor=0x0000FF\r\n");
    const std::uint32_t red = 0xFFFF0000;
    expectLoupe([&](int x, int y) {
        const double dx = (x + 0.5 - 100) / 100, dy = (y + 0.5 - 100) / 100;
        const double r = dx * dx + dy * dy;
        if (r > 1.0) return patternPixel(300 + x, 200 + y);  // outside the window's ellipse
        const double bx = (x + 0.5 - 99) / 99, by = (y + 0.5 - 99) / 99;  // the line's box (0, 0, 198, 198)
        const double ix = (x + 0.5 - 99) / 96, iy = (y + 0.5 - 99) / 96;
        const bool onLine = bx * bx + by * by <= 1.0 && ix * ix + iy * iy > 1.0;
        // Pixels close to an edge may round either way; only clear ones are compared.
        if (std::abs(r - 1.0) < 0.03 || std::abs(bx * bx + by * by - 1.0) < 0.03 || std::abs(ix * ix + iy * iy - 1.0) < 0.03)
            return desktop.read(Rect::fromSize(300 + x, 200 + y, 1, 1)).at(0, 0);
        return onLine ? red : patternPixel(750 + x / 2, 550 + y / 2);
    });
}

TEST_F(LupeProgram, AnEllipseShowsTheWindowsBeneathAroundIt) {
    // The pointer rests on the loupe, which magnifies what lies under itself.
    desktop.warpPointer(Point{400, 300});
    startWith("Flag=0x1\r\nShapeType=1\r\nZoom-X=100\r\nZoom-Y=100\r\n");
    expectLoupe([](int x, int y) { return patternPixel(300 + x, 200 + y); });
}

TEST_F(LupeProgram, TransparencyAndClickThroughReachTheWindow) {
    startWith("Flag=0x41\r\nTransparency=100\r\n");
    xcb_window_t lupe = 0;
    ASSERT_TRUE(XDesktop::waitUntil([&] { return (lupe = desktop.findWindow("vistrel")) != 0; }, 10s));
    xcb_connection_t* c = desktop.c();
    const xcb_atom_t opacityAtom = desktop.connection().atom("_NET_WM_WINDOW_OPACITY");
    std::vector<std::uint32_t> opacity;
    int inputRects = -1;
    ASSERT_TRUE(XDesktop::waitUntil(
        [&] {
            opacity = desktop.connection().property32(lupe, opacityAtom, XCB_ATOM_CARDINAL);
            auto r = x11::reply(
                xcb_shape_get_rectangles_reply(c, xcb_shape_get_rectangles(c, lupe, XCB_SHAPE_SK_INPUT), nullptr));
            inputRects = r ? xcb_shape_get_rectangles_rectangles_length(r.get()) : -1;
            return !opacity.empty() && inputRects == 0;
        },
        10s))
        << "input rectangles: " << inputRects;
    // 255 − 100 of 255.
    EXPECT_NEAR(opacity[0] / 4294967295.0, 155 / 255.0, 1e-6);
}

TEST_F(LupeProgram, EndingTheProgramSavesItsPlace) {
    startWith("Flag=0x1\r\n");
    expectLoupe([](int x, int y) { return patternPixel(350 + x / 2, 250 + y / 2); });
    program.stop();
    EXPECT_EQ(program.exitStatus(), 0);
    const std::string ini = program.readIni();
    EXPECT_NE(ini.find("Left=300"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Top=200"), std::string::npos) << ini;
    EXPECT_EQ(ini.find("Zoom-X"), std::string::npos) << ini;
}

} // namespace
} // namespace vistrel
