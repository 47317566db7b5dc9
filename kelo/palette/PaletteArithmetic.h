#pragma once
// The colour arithmetic of the palette commands. Each function changes the
// entries of one range walk and nothing else; recording the history entry and
// telling the windows is the caller's business.
#include "kelo/document/palette/CPaletteSelected.h"
#include "kelo/document/palette/ChannelArithmetic.h"
#include "kelo/document/palette/Palette.h"

#include <array>
#include <cstdint>

namespace kelo {

inline std::uint8_t clampChannel(int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

// Channel c of entry start + i·d = trunc((Z.c − A.c) / n · i + A.c) in double
// precision, A and Z the two end entries, which keep their colours. False
// (nothing changed) when n = 0.
bool linearGradient(Palette& p, const PaletteWalk& w);

// Step i: channel = clamp(trunc(i · step + initial)) in single precision.
// Channels in the order red, green, blue.
void stepGradient(Palette& p, const PaletteWalk& w, const std::array<float, 3>& initial,
                  const std::array<float, 3>& step);

void invertColours(Palette& p, const PaletteWalk& w);
// Y = trunc(G · 0.59 + R · 0.3 + B · 0.11); R = G = B = Y.
void grayscale(Palette& p, const PaletteWalk& w);
std::uint8_t grayscaleValue(const PaletteEntry& e);
// Y = trunc(B · 0.11 + G · 0.59 + R · 0.3); c := min(255, (c >> 1) + Y).
void lighten(Palette& p, const PaletteWalk& w);

// delta = trunc(percent · 2.55), c := clamp(c + delta). percent −100 … 100.
int brightnessDelta(int percent);
void brightness(Palette& p, const PaletteWalk& w, int percent);

// Each entry of the walk through applyChannelOperations (ChannelArithmetic.h).
void channelArithmetic(Palette& p, const PaletteWalk& w, const ChannelOperations& ops);

// 0: red ↔ green, 1: blue ↔ red, 2: green ↔ blue.
void channelSwap(Palette& p, const PaletteWalk& w, int pair);

// The colour a 5:5:5 bitmap keeps of an entry: the top five bits of each channel.
PaletteEntry fifteenBitColour(const PaletteEntry& e);
void fifteenBit(Palette& p, const PaletteWalk& w);

// One scroll-bar step of `channel` (0 red, 1 green, 2 blue) of `e` by `delta`
// (±1 line, ±10 page), stopping at 0 and 255.
PaletteEntry stepChannel(const PaletteEntry& e, int channel, int delta);
// The same step in 15-bit levels: the entry's 15-bit form when that differs
// from it; otherwise the channel moves by 1 in the step's direction until the
// 15-bit form changes (never past 0 or 255), and that form is taken.
PaletteEntry stepChannel15(const PaletteEntry& e, int channel, int delta);

std::uint8_t channelValue(const PaletteEntry& e, int channel);
void setChannelValue(PaletteEntry& e, int channel, std::uint8_t v);
inline bool sameRgb(const PaletteEntry& a, const PaletteEntry& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

} // namespace kelo
