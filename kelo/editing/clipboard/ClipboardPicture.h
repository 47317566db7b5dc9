#pragma once
// A picture on its way to or from the desktop clipboard, as plain data: an
// indexed picture (one byte per pixel and the 256-entry colour table the
// bytes refer to) or a true-colour one (one 0xRRGGBB word per pixel). What
// is copied is always indexed; what another program offers is whatever it
// offers. The desktop side (kelo/editing/gui/DesktopClipboard.h) only moves
// pictures in and out; every rule about them is here.
#include "kelo/document/KelodrawDoc.h"
#include "kelo/document/palette/NearestColour.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kelo {

class Reporter;

struct ClipboardPicture {
    int width = 0;
    int height = 0;
    bool indexed = false;
    Palette palette{};                   // indexed: the colour table
    Plane indices;                       // indexed: width × height, rows top to bottom
    std::vector<std::uint32_t> colours;  // true colour: 0x00RRGGBB, width × height, rows top to bottom

    bool valid() const;
};

// The size check every paste makes before it takes memory for a picture:
// a size that could not be read ("ビットマップオブジェクトの取得に失敗しました。",
// known false), a side of 0 or less ("ビットマップサイズが異常です。") or above
// 4000 ("画像サイズが大き過ぎます。") is refused after its message.
bool acceptPictureSize(bool known, long long width, long long height, Reporter& reporter);

// The picture's pixels as indices of `nearest`'s palette: every colour
// becomes the nearest entry (an indexed picture's through its colour table).
// False after the allocation message.
bool matchPicture(const ClipboardPicture& picture, NearestColour& nearest, Plane& out);

// A new document of one layer from a picture pasted as a new image: an
// indexed picture brings its colour table and its indices; any other picture
// is matched to `chosen` (the palette picked in the dialog
// "新しいウィンドウへ貼り付け"). Transparent colour index 0, edit layer 0,
// modified. Null after the allocation message (or when a true-colour picture
// comes without a palette).
std::unique_ptr<CKelodrawDoc> documentFromPicture(const ClipboardPicture& picture, const Palette* chosen);

} // namespace kelo
