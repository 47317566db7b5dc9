// Reaching the running vistrel on a real X server: a second start with
// functions on its command line, a hotkey pressed through xdotool, and a
// function chosen from a menu file's popup.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "ProgramOnPattern.h"

namespace vistrel {
namespace {

using namespace std::chrono_literals;
using test::patternPixel;
using test::XDesktop;

// The loupe's picture of the pattern at a zoom (both axes), no offset.
std::function<std::uint32_t(int, int)> zoomed(int zoom) {
    const int c = 200 * 100 / zoom;
    const int origin = (200 - c) / 2;
    return [=](int x, int y) { return patternPixel(300 + origin + x * c / 200, 200 + origin + y * c / 200); };
}

class LupeControl : public test::ProgramOnPattern {
protected:
    void start(const std::string& lupeKeys = "Flag=0x1\r\n") { startWith(lupeKeys); }
    void writeFile(const std::string& name, const std::string& text) {
        std::ofstream(program.dir() / name, std::ios::binary) << text;
    }
    std::string iniAfterStop() {
        program.stop();
        return program.readIni();
    }
};

TEST_F(LupeControl, ASecondStartRunsItsFunctionsInOrder) {
    start("Flag=0x801\r\n");  // auto-hide on
    ASSERT_TRUE(loupeShows(zoomed(200)));
    EXPECT_EQ(program.runAgain({"/ZOOM:=300", "/AUTOHIDE:OFF"}), 0);
    EXPECT_TRUE(loupeShows(zoomed(300)));
    EXPECT_TRUE(program.running());  // the second start did not take over
    const std::string ini = iniAfterStop();
    EXPECT_NE(ini.find("Zoom-X=300"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Zoom-Y=300"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Flag=0x1\r\n"), std::string::npos) << ini;
}

TEST_F(LupeControl, ASecondStartWithoutFunctionsShowsTheLoupe) {
    start("Flag=0x0\r\n");
    ASSERT_TRUE(XDesktop::waitUntil([&] { return program.running(); }, 2s));
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(desktop.findWindow("vistrel"), 0u);
    EXPECT_EQ(program.runAgain({}), 0);
    EXPECT_TRUE(loupeShows(zoomed(200)));
}

TEST_F(LupeControl, AHotkeyRunsItsFunction) {
    writeFile("KeyData.dat",
              "[Key001]\r\nFuncType=ZOOM\r\nFuncOption==400\r\nKeyCode=0x5A\r\nKeyMod=0x3\r\n"
              "[Key002]\r\nFuncType=ZOOMX\r\nFuncOption=+100\r\nKeyCode=0x70\r\nKeyMod_Shift=ON\r\n"
              "[Key003]\r\nFuncType=\r\n");
    start();
    ASSERT_TRUE(loupeShows(zoomed(200)));
    ASSERT_EQ(std::system("xdotool key --clearmodifiers ctrl+alt+z"), 0);
    EXPECT_TRUE(loupeShows(zoomed(400)));
    ASSERT_EQ(std::system("xdotool key --clearmodifiers shift+F1"), 0);
    const std::string ini = [&] {
        XDesktop::waitUntil([&] { return !loupeShows(zoomed(400), 100ms); }, 5s);
        return iniAfterStop();
    }();
    EXPECT_NE(ini.find("Zoom-X=500"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Zoom-Y=400"), std::string::npos) << ini;
}

TEST_F(LupeControl, AMenuFilesFunctionRunsFromThePopup) {
    writeFile("MenuData/Default.mnu",
              "[Main]\r\nType=MENU\r\nMenu=Test\r\n"
              "[Test]\r\nCaption001=Zoom 400\r\nFuncType001=ZOOM\r\nFuncOption001==400\r\n"
              "Caption002=Quit\r\nFuncType002=QUIT\r\n");
    start();
    ASSERT_TRUE(loupeShows(zoomed(200)));
    // Right button on the loupe: the popup; the first item chosen with the keyboard.
    ASSERT_EQ(std::system("xdotool mousemove 400 300 click 3"), 0);
    ASSERT_TRUE(XDesktop::waitUntil(
        [&] {
            // The popup is a second mapped window of the program.
            int mapped = 0;
            auto tree = x11::reply(xcb_query_tree_reply(desktop.c(), xcb_query_tree(desktop.c(), desktop.root()), nullptr));
            const xcb_window_t* w = xcb_query_tree_children(tree.get());
            for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
                auto a = x11::reply(xcb_get_window_attributes_reply(desktop.c(), xcb_get_window_attributes(desktop.c(), w[i]), nullptr));
                if (a && a->map_state == XCB_MAP_STATE_VIEWABLE && a->override_redirect && w[i] != pattern) ++mapped;
            }
            return mapped > 0;
        },
        5s));
    ASSERT_EQ(std::system("xdotool key Down Return"), 0);
    desktop.warpPointer(Point{1100, 900});
    EXPECT_TRUE(loupeShows(zoomed(400)));
    // The second item ends the program.
    ASSERT_EQ(std::system("xdotool mousemove 400 300 click 3"), 0);
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(std::system("xdotool key Down Down Return"), 0);
    EXPECT_TRUE(XDesktop::waitUntil([&] { return !program.running(); }, 5s));
    EXPECT_EQ(program.exitStatus(), 0);
}

} // namespace
} // namespace vistrel
