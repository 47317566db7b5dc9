#pragma once
// ID_MENU_PASTE_FILE: a BMP or PNG file read as when it is opened, then
// pasted like a picture of the clipboard (kind 63, every colour matched to
// the document palette, at the top-left the window shows, fully selected).
// Another extension is "このファイルタイプには対応していません（拡張子不明）";
// a file the reader refuses has had its message. Either way nothing changes.
#include <string>

namespace kelo {

class CKelodrawView;

inline constexpr const char* kPasteFileFilter = "*.bmp;*.png|*.bmp;*.png||";

bool pasteImageFile(CKelodrawView& view, const std::string& path);

} // namespace kelo
