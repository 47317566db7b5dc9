#pragma once
// MAG pictures ("MAKI02", the public Maki-chan format of 16 or 256 colours).
//
// Layout: the signature "MAKI02  ", machine code, user name and comment up to
// and including the byte 0x1A; then a 32-byte header (screen mode at +3;
// start x, start y, end x, end y as 16-bit values at +4 … +10; the offsets
// of flag A, flag B and the pixel data and the sizes of flag B and the pixel
// data as 32-bit values at +12 … +28, every offset counted from the header),
// then the palette: 16 or 256 entries of green, red, blue.
//
// Screen mode bit 7 set: 256 colours, one byte per pixel, flag units of 4
// pixels; clear: 16 colours, two pixels per byte (high nibble first), flag
// units of 8 pixels. The stored width is rounded out to whole units.
//
// Decoding: each row has one flag byte per unit, holding two 4-bit flags
// (high nibble first) for its two 2-byte pixel cells. A row's flag bytes are
// those of the row above, each XORed with the next byte of flag B where the
// next bit of flag A (most significant first) is 1. Flag 0 takes the next
// two bytes of the pixel data; flags 1–15 copy the cell at a fixed distance
// to the left and above (kMagCopyOffsets).
//
// Every stream is read within its own part of the file: a stream that ends
// early, or a copy from outside the picture, refuses the file with
// "ファイルを正確に読み込めませんでした。". Pictures larger than 4000 on a side
// are refused before anything is allocated.
#include "kelo/document/formats/IndexedImage.h"

#include <string>

namespace kelo {

class Reporter;

// The distance (cells to the left, rows up) that flags 1–15 copy from.
struct MagCopyOffset {
    int cells, rows;
};
extern const MagCopyOffset kMagCopyOffsets[16];

bool decodeMag(const std::uint8_t* data, std::size_t size, IndexedImage& out, const std::string& path,
               Reporter& reporter);
bool readMagFile(const std::string& path, IndexedImage& out, Reporter& reporter);

// Registers ".mag" with the open dispatch (read only).
void registerMagFormat();

} // namespace kelo
