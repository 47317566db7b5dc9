#pragma once
// Windows bitmaps (".bmp") of 1, 4 and 8 bits per pixel.
//
// Reading: the 14-byte file header ("BM"), an information header of 40 bytes
// or one of its longer Windows forms (52, 56, 108, 124; the OS/2 forms are
// refused), the colour table (the used-colour count, or 2, 16, 256 entries
// when that is 0; at most the first 256 are kept), then the rows: bottom-up
// (top-down for a negative height), each padded to 4 bytes. The rows start
// at the header's data offset when that lies past the headers and leaves room
// for every row, else directly after the colour table. Uncompressed, RLE8 and
// RLE4 data are read; any other compression is refused. Every count in the
// file is checked against the bytes that are there: nothing is read past the
// file, nothing written past the 256-entry palette or the plane. The stored
// size is taken as it is for uncompressed data (its rows must be in the file);
// a compressed picture may be at most 4000 on a side.
//
// Writing: uncompressed 8-bit (256 colours, data offset 1078) or 4-bit (16
// colours, data offset 118, two pixels per byte, the left one in the high
// nibble), rows bottom-up padded to 4 bytes, resolutions and colour counts 0.
#include "kelo/document/formats/FileBytes.h"
#include "kelo/document/formats/IndexedImage.h"

#include <string>

namespace kelo {

class Reporter;

// Decodes the bitmap in `data`. On failure the message has been shown
// (captioned with `path`) and false is returned.
bool decodeBmp(const std::uint8_t* data, std::size_t size, IndexedImage& out, const std::string& path,
               Reporter& reporter);

// Reads the bitmap file at `path` (only as much of it as the picture needs).
bool readBmpFile(const std::string& path, IndexedImage& out, Reporter& reporter);

// The file bytes of a picture of width × height indices (rows top to bottom)
// with 8 or 4 bits per pixel and the first 256 or 16 entries of `palette`.
// In 4-bit files a pixel of 16 or more is written as 0. False (after the
// allocation routine's message, label "bmp save") when memory runs out.
bool encodeBmp(const std::uint8_t* pixels, int width, int height, const Palette& palette, int bitsPerPixel,
               Bytes& out);

// Writes such a file through AtomicFile: "ファイルを作成出来ませんでした。" when
// it cannot be created, "ファイルの書き込みに失敗しました。" when writing fails;
// either way an existing file at `path` stays as it was.
bool writeBmpFile(const std::string& path, const std::uint8_t* pixels, int width, int height, const Palette& palette,
                  int bitsPerPixel, Reporter& reporter);

// Registers ".bmp" with the open and save dispatch. The save flattens the
// layers (after the layer warning "ﾋﾞｯﾄﾏｯﾌﾟ"), applies the 16-colour rule and
// writes 4 bits while the document's 16-colour flag is set, else 8.
void registerBmpFormat();

} // namespace kelo
