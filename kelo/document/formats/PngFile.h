#pragma once
// PNG files through the system libpng.
//
// Reading: palette images of 1, 2, 4 or 8 bits (any other colour type is
// refused), at most 4000 on a side, interlaced or not. The palette fills
// entries 0 … n − 1; with transparency values, the first entry whose alpha is
// 0 becomes the transparent colour. A damaged stream (bad checksum of a
// critical chunk, broken compressed data, a file that ends inside the image)
// is refused with "ファイルを正確に読み込めませんでした。".
//
// Writing: a palette image of 8 bits (256 entries) or 4 bits (16 entries,
// two pixels per byte, a pixel of 16 or more written as 0), optionally
// Adam7-interlaced, optionally with a transparency chunk that makes one
// index transparent.
#include "kelo/document/formats/FileBytes.h"
#include "kelo/document/formats/IndexedImage.h"

#include <string>

namespace kelo {

class Reporter;

bool decodePng(const std::uint8_t* data, std::size_t size, IndexedImage& out, const std::string& path,
               Reporter& reporter);
bool readPngFile(const std::string& path, IndexedImage& out, Reporter& reporter);

struct PngWriteSettings {
    bool interlace = false;
    // A transparency chunk of transparentIndex + 1 alpha values, all 255
    // but 0 at the index; left out when the index is outside the palette.
    bool transparent = false;
    int transparentIndex = 0;
    bool sixteenColours = false;  // 4 bits and 16 palette entries, else 8 and 256
};

// The PNG bytes of a picture of width × height indices (rows top to bottom).
// False after a message when libpng or memory fails.
bool encodePng(const std::uint8_t* pixels, int width, int height, const Palette& palette,
               const PngWriteSettings& settings, Bytes& out, const std::string& path, Reporter& reporter);

// Writes the file through AtomicFile (an existing file stays as it was when
// the save fails). A file name without "." gets ".png" appended.
bool writePngFile(const std::string& path, const std::uint8_t* pixels, int width, int height,
                  const Palette& palette, const PngWriteSettings& settings, Reporter& reporter);

// `path` with ".png" appended when its file name has no ".".
std::string pngPathFor(const std::string& path);

// Registers ".png" with the open and save dispatch. The save flattens the
// layers (after the layer warning "PNG"), applies the 16-colour rule and
// writes without interlace, the background colour transparent while the
// document's colour key is on.
void registerPngFormat();

} // namespace kelo
