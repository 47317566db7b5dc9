#pragma once
// Icon files (".ico"): a directory of images, each a bitmap of the picture
// and its 1-bit transparency mask (or, in newer files, a PNG stream).
//
// Reading: every image of 8 bits per pixel or fewer is usable (1, 4 or 8 bit
// bitmaps, and palette PNG streams); others (truecolour, compressed) are
// passed over. In a 4-bit image each pixel whose mask bit is set becomes
// index 16, and palette entry 16 becomes red 0, green 127, blue 127. Every
// offset and size of the file is checked against the bytes that are there;
// an image that does not fit is not usable.
//
// Writing: header (reserved 0, type 1, count), one 16-byte directory entry
// per image (width, height, colour count 0, reserved 0, planes 1, bit count,
// data size, data offset), then each image: information header with the
// height doubled, 16 or 256 palette entries, the colour bits bottom-up and
// the 1-bit mask. Pixels of the transparent index get mask bit 1 and the
// colour of the first black palette entry (0 when there is none).
#include "kelo/document/formats/FileBytes.h"
#include "kelo/document/formats/IndexedImage.h"

#include <string>
#include <vector>

namespace kelo {

class Reporter;

// The usable images of an icon file in directory order, at most `maxImages`.
// Failures (and a file without usable images) show their message captioned
// with `path` and return false.
bool decodeIcon(const std::uint8_t* data, std::size_t size, std::vector<IndexedImage>& out, const std::string& path,
                Reporter& reporter, std::size_t maxImages = SIZE_MAX);
bool readIconFile(const std::string& path, std::vector<IndexedImage>& out, Reporter& reporter,
                  std::size_t maxImages = SIZE_MAX);

// One image to write: width × height indices, rows top to bottom.
struct IconEntry {
    const std::uint8_t* pixels = nullptr;
    int width = 0, height = 0;
    const Palette* palette = nullptr;
    int bitsPerPixel = 8;       // 8 (256 entries) or 4 (16 entries; a pixel of 16 or more is written as 0)
    int transparentIndex = -1;  // -1: nothing transparent
};

// The file bytes. `missingBlack` tells whether a transparent image had no
// black palette entry (its transparent pixels then take index 0).
bool encodeIcon(const std::vector<IconEntry>& images, Bytes& out, bool& missingBlack);

// Writes the file through AtomicFile. A missing black entry is reported once
// ("パレットの中に黒色が存在しないため、正しく透過されません。…") and the file is
// written all the same.
bool writeIconFile(const std::string& path, const std::vector<IconEntry>& images, Reporter& reporter);

// The largest side an icon image may have.
inline constexpr int kMaxIconSide = 128;

// Registers ".ico" with the open and save dispatch. Opening gives one
// document per usable image (at most OpenOptions::windowRoom; the further
// ones are marked modified and named "<name>_%03d"). The save refuses a
// picture larger than 128 on a side, flattens the layers, applies the
// 16-colour rule (pixels of the background colour pass while the colour key
// is on) and writes one image of 4 or 8 bits, the background colour
// transparent while the colour key is on.
void registerIconFormat();

} // namespace kelo
