#pragma once
// "8Bit - 256色(&8)" and "4Bit - 16色(&4)": one Windows bitmap per frame of
// the pattern. For the chosen name "walk.bmp", frame i (from 1, its place in
// the pattern) becomes "walk_001.bmp", "walk_002.bmp", …: the frame's width ×
// height pixels from its layer or its visible layers, with its image's
// palette (the first 16 entries in a 4-bit file). Frames that are not valid
// get no file. The files are put in place together when all are written; a
// cancel or a failure leaves none of them (and older files as they were).
#include "kelo/animation/export/ExportFrames.h"

#include <string>

namespace kelo {

class Progress;
class Reporter;

// The name ends in ".bmp", in any case.
bool hasBmpExtension(const std::string& name);
// "%s_%03d.bmp" with the name less its ".bmp".
std::string frameBitmapName(const std::string& chosen, int number);

// False-like results after the message: a name without ".bmp" gives
// "ファイル名に拡張子が付いていません"; the bitmap writer reports its own failures.
// One progress step per frame written.
ExportResult exportFrameBitmaps(const std::string& chosen, const AnmPattern& pattern, const OpenImageWindows& windows,
                                int bitsPerPixel, Reporter& reporter, Progress* progress = nullptr);

} // namespace kelo
