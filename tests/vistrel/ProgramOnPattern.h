#pragma once
// A fixture for end-to-end tests of the vistrel program: a window showing the
// pattern over the whole screen, the pointer out of the way, and the program
// in a folder of its own with its loupe 200 × 200 at (300, 200).
#include <gtest/gtest.h>

#include <functional>

#include "VistrelProcess.h"
#include "XDesktop.h"

namespace vistrel::test {

class ProgramOnPattern : public ::testing::Test {
protected:
    static constexpr Rect kLupe = Rect::fromSize(300, 200, 200, 200);
    using Picture = std::function<std::uint32_t(int, int)>;

    void SetUp() override {
        ASSERT_TRUE(desktop.ok()) << "no X server";
        pattern = desktop.window(Rect{0, 0, 1280, 1024});
        desktop.warpPointer(Point{1100, 900});
    }
    void TearDown() override {
        program.stop();
        if (desktop.ok() && pattern) desktop.destroy(pattern);
    }
    // Starts the program with these keys of section Lupe besides the place.
    void startWith(const std::string& lupeKeys) {
        program.writeIni("[Lupe]\r\nLeft=300\r\nTop=200\r\nWidth=200\r\nHeight=200\r\n" + lupeKeys);
        program.start();
    }
    // Whether the loupe comes to show `expected` within `limit`; `step` 1
    // compares every pixel, a larger step a grid of them.
    bool loupeShows(const Picture& expected, std::chrono::milliseconds limit = std::chrono::seconds(10),
                    int step = 7) {
        return XDesktop::waitUntil(
            [&] { return wrongPixels(desktop.read(kLupe), expected, step) == 0; }, limit);
    }
    // As loupeShows with every pixel; on a timeout reports the first that differ.
    void expectLoupe(const Picture& expected) {
        if (loupeShows(expected, std::chrono::seconds(10), 1)) return;
        const PixelImage shot = desktop.read(kLupe);
        int shown = 0;
        for (int y = 0; y < 200 && shown < 5; ++y)
            for (int x = 0; x < 200 && shown < 5; ++x)
                if (shot.at(x, y) != expected(x, y)) {
                    ++shown;
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << shot.at(x, y) << " instead of "
                                  << expected(x, y);
                }
        ADD_FAILURE() << wrongPixels(shot, expected, 1) << " pixels differ";
    }

    XDesktop desktop;
    xcb_window_t pattern = 0;
    VistrelProcess program;

private:
    static int wrongPixels(const PixelImage& shot, const Picture& expected, int step) {
        int wrong = 0;
        for (int y = 0; y < shot.height; y += step)
            for (int x = 0; x < shot.width; x += step) wrong += shot.at(x, y) != expected(x, y);
        return wrong;
    }
};

} // namespace vistrel::test
