#pragma once
// Composing a frame onto an animation canvas (the pattern's animation size):
// the frame's pixels (FramePixels.h) go to its destination offset, clipped to
// the canvas; with the colour key enabled, pixels equal to the key index are
// not drawn and what the canvas held stays. The player and the exports share
// these; the frame must fit its document (frameSource gave it).
#include "kelo/animation/frames/AnmFrame.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kelo {

class CKelodrawDoc;

// The indices of `count` pixels of row y of the frame's rectangle, from column x on.
void frameRow(const AnmFrame& frame, const CKelodrawDoc& image, int y, int x, int count, std::uint8_t* out);

// The part of a frame that lies on a canvas of width × height: from column
// x0, row y0 of the frame's rectangle, width × height pixels (0 when none
// lies on it), placed at (left, top).
struct FrameClip {
    int x0 = 0, y0 = 0;
    int left = 0, top = 0;
    int width = 0, height = 0;
};
FrameClip frameOnCanvas(const AnmFrame& frame, int canvasWidth, int canvasHeight);

// A colour canvas, one 0x00RRGGBB word per pixel, rows top to bottom.
struct RgbCanvas {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    void resize(int w, int h, std::uint32_t fill);
    void fill(std::uint32_t colour);
};

// An index canvas, one palette index per pixel, rows top to bottom.
struct IndexCanvas {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;

    void resize(int w, int h, std::uint8_t fill);
    void fill(std::uint8_t index);
};

inline std::uint32_t packRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b;
}

// The frame in the colours of its document's palette.
void composeFrame(const AnmFrame& frame, const CKelodrawDoc& image, RgbCanvas& canvas);
// The frame's indices, through `map` when given (the colour key is tested on
// the frame's own indices, before the map).
void composeFrame(const AnmFrame& frame, const CKelodrawDoc& image, IndexCanvas& canvas,
                  const std::array<std::uint8_t, 256>* map = nullptr);

} // namespace kelo
