#pragma once
// "他の画像からｲﾝﾎﾟｰﾄ(&I)...": the palette of a BMP or PNG file (kind 22). The
// extension chooses the reader; any other extension, or none, is
// "このファイルタイプには対応していません（拡張子不明）".
//
// BMP: the file header must start with "BM" and the information header be
// the 40-byte one; the entry count is the header's used-colour count or, when
// that is 0, 2, 16 or 256 for 1, 4 or 8 bits per pixel (none for any other
// depth). The palette becomes black and takes the colour table's entries
// from entry 0, as many as the count says and the file holds (at most 256);
// the pixels are not read, so pictures of any depth give their table.
// PNG: read by the PNG reader (palette pictures only); its palette replaces
// the entries from 0, the rest black.
#include <string>

namespace kelo {

class PaletteOperations;
class Reporter;

inline constexpr const char* kPaletteImageFilter = "*.bmp;*.png|*.bmp;*.png||";

bool importPaletteFromImage(PaletteOperations& ops, const std::string& path, Reporter& reporter);

} // namespace kelo
