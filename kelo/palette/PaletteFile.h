#pragma once
// The palette file (.pal), 778 bytes:
//
//   offset 0   8 bytes    "KELO PAL"
//   offset 8   2 bytes    0, 0
//   offset 10  768 bytes  256 entries of red, green, blue, entry 0 first
//
// A file is taken when bytes 0–7 are "KELO PAL" and byte 8 is 0 (byte 9 is
// not looked at). Its entries are read in order as far as the file goes:
// a shorter file leaves the entries after the last whole triplet as they
// were; bytes after the 256th entry are ignored.
#include "kelo/document/palette/Palette.h"

#include <string>

namespace kelo {

class Reporter;

inline constexpr const char* kPaletteFileFilter = "KELO専用ｶﾗｰﾊﾟﾚｯﾄ形式 (*.pal)|*.pal|All Files (*.*)|*.*||";
inline constexpr std::size_t kPaletteFileBytes = 778;

// The 778 bytes of the file.
std::string paletteFileBytes(const Palette& palette);

// False after "ファイルを作成出来ませんでした。" (an existing file stays as it was).
bool savePaletteFile(const std::string& path, const Palette& palette, Reporter& reporter);

enum class PaletteFileRead {
    NotOpened,  // missing, unreadable or not a regular file
    Broken,     // no palette file header
    Read,       // the entries that the file holds are in the palette
};

// Reads the file's entries into `palette` (see above); the caller shows the messages.
PaletteFileRead readPaletteFile(const std::string& path, Palette& palette);

} // namespace kelo
