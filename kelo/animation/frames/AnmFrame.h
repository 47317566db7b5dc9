#pragma once
// The animation data. An animation is not stored in the images: it is a list
// of frames, each a rectangle cut from an open image window (from one layer
// or from all visible layers combined), shown at an offset for a delay.
// Frames are grouped into named patterns (AnmPattern.h); the frame window
// holds all patterns of the running program (AnmPatternSet.h).
//
// For the player and the exports: take the frames of the current pattern in
// order and skip every frame that frameSource() (OpenImageWindows.h) does not
// give a document for. The frame is composed onto the canvas of the pattern's
// animation size (AnmPattern::width × height) at (destX, destY): its pixels
// are frameIndex() / frameSourcePixels() (FramePixels.h) in the colours of
// the source document's own palette; with the colour key enabled, pixels equal
// to colourKey are not drawn.
#include <cstdint>
#include <string>

namespace kelo {

inline constexpr int kMaxPatterns = 512;
inline constexpr int kMaxFramesPerPattern = 512;
// The largest animation size across and down.
inline constexpr int kMaxAnimationSide = 4000;

// An open image window as the animation layer knows it: a number the
// application gives each image window when it opens and never gives again
// during the run. A frame whose window has closed keeps the number, which
// then names no window.
using ImageWindowId = std::uint64_t;
inline constexpr ImageWindowId kNoWindow = 0;

enum FrameLayerMode : std::uint8_t {
    kFrameLayerSingle = 0,   // "単独": the frame's own layer
    kFrameLayerVisible = 1,  // "可視ﾚｲﾔ": all visible layers of the image combined
};

struct AnmFrame {
    std::int32_t srcX = 0, srcY = 0;    // top-left of the rectangle in the source image
    std::int32_t width = 0, height = 0;
    std::int32_t destX = 0, destY = 0;  // where the frame is shown on the animation canvas
    std::int32_t delay = 0;             // display time, milliseconds
    std::uint8_t layerMode = kFrameLayerSingle;
    bool colourKeyEnabled = false;      // pixels equal to colourKey are transparent
    std::uint8_t colourKey = 0;
    ImageWindowId window = kNoWindow;   // source window
    std::uint16_t layer = 0;            // layer of the source image (layer mode 0)
    bool selected = false;              // selected in the frame list

    // The source as an animation file named it (UTF-8): the image's full path
    // and the window's title. Kept for a frame whose window is not open, so
    // that saving the file again writes the same reference.
    std::string fileName;
    std::string windowTitle;

    friend bool operator==(const AnmFrame&, const AnmFrame&) = default;
};

// The values newly captured frames get (the frame window's defaults).
struct FrameDefaults {
    std::int32_t delay = 100;
    std::uint8_t layerMode = kFrameLayerSingle;
    bool colourKeyEnabled = false;
    std::uint8_t colourKey = 0;
};

} // namespace kelo
