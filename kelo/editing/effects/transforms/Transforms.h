#pragma once
// The transforms of the floating selection as plain functions over its
// enable and front planes (EffectPixels). The command layer
// (kelo/editing/effects/TransformCommands.h) gives the result to the
// selection, which places it and stamps it into the edit layer.
//
// Sampling rules shared by stretch and rotation:
// - nearest: a destination cell takes the front and enable value of one
//   source cell;
// - linear: the enable value is the nearest one; a selected destination cell
//   blends the palette colours of the four source cells (ix, iy), (ix + 1, iy),
//   (ix, iy + 1), (ix + 1, iy + 1) with the fractions tx, ty (a neighbour
//   outside the plane or not selected counts as (ix, iy)), per channel
//   top = c00 (1 − tx) + c10 tx, bottom = c01 (1 − tx) + c11 tx,
//   value = trunc(bottom ty + top (1 − ty)) in double precision, and the
//   colour goes through the exact nearest-colour lookup.
// Cells outside the result are not selected. A RowProgress hears of every
// finished destination row.
#include "kelo/base/Allocation.h"
#include "kelo/editing/effects/EffectPixels.h"

namespace kelo {

struct TransformedPlanes {
    int width = 0, height = 0;
    Plane enable, front;
    // With `match` false (the benchmarks), the linear modes leave the blended
    // colour of every selected cell here and its front cell unmatched.
    TruePicture colours;
};

// Mirrors the front and enable planes in place: column x ↔ width − 1 − x
// (left-right) or row y ↔ height − 1 − y (up-down).
void flipLeftRight(EffectPixels& px, std::uint8_t* enable);
void flipUpDown(EffectPixels& px, std::uint8_t* enable);

// "拡大縮小" to W × H. Nearest: source (trunc(w x / W), trunc(h y / H)) in
// double precision, clamped to the last column and row. Linear: the source
// position fx = x (w − 1) / (W − 1), fy = y (h − 1) / (H − 1), accumulated
// step by step in double precision (a side of 1 steps by 0), ix, iy its
// truncation and tx, ty the rest. False after the allocation message.
bool stretchPlanes(const EffectPixels& src, int W, int H, bool linear, const Palette& palette,
                   NearestColour& nearest, TransformedPlanes& out, bool match = true,
                   const RowProgress& progress = {});

// The result size of "回転" by `degrees`: the bounding box of the
// (w + 15) × (h + 15) rectangle turned by a = degrees × π / 180 (double
// precision), each side truncated.
void rotatedSize(int w, int h, float degrees, int& W2, int& H2);

// "回転": a W2 × H2 picture (rotatedSize). For every destination (x, y), in
// single precision, dx = x − (W2 − 1) / 2, dy = y − (H2 − 1) / 2, b = −a,
// sx = dx cos b + dy sin b + (w − 1) / 2, sy = dy cos b − dx sin b + (h − 1) / 2;
// the source cell is (trunc(sx), trunc(sy)), truncated toward zero, and
// copied when inside the source; linear blends with tx = sx − trunc(sx),
// ty = sy − trunc(sy), each at least 0. A positive angle turns the picture
// counter-clockwise on screen.
bool rotatePlanes(const EffectPixels& src, float degrees, bool linear, const Palette& palette,
                  NearestColour& nearest, TransformedPlanes& out, bool match = true,
                   const RowProgress& progress = {});

// "連続回転": `count` cells of S × S, S = max(w, h), side by side; cell i
// holds the source turned by start + i × step (single precision) about the
// centres of cell and source, by the formulas of rotatePlanes.
bool rotateStrip(const EffectPixels& src, float start, float step, int count, bool linear, const Palette& palette,
                 NearestColour& nearest, TransformedPlanes& out, bool match = true,
                   const RowProgress& progress = {});

// "画像のシフト": every selected cell takes the pixel of the n-th selected
// cell met by walking from it in steps of (dx, dy) (one of them ±1, the other
// 0), wrapping around the rectangle. With (1, 0) the picture moves left.
void shiftPixels(EffectPixels& px, int dx, int dy, int n);

} // namespace kelo
