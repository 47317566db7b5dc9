#pragma once
// Pictures and text on the desktop clipboard (QClipboard). This file only
// moves data between the clipboard and the plain records of
// kelo/editing/clipboard; the rules are there.
//
// A copy offers its picture as an image (Qt hands it out as image/png,
// image/bmp and the other picture types it writes; the PNG is an indexed
// one, so another program or another editor gets the indices and the
// palette) together with the private record of the shape. A paste takes the
// picture any program offers: the encoded bytes of one of its picture types
// are read, the size is checked from the header before anything is decoded,
// and an indexed picture (palette PNG, 8-bit BMP, grey levels) keeps its
// indices.
#include "kelo/editing/clipboard/ClipboardPicture.h"

#include <string>

namespace kelo {

class Reporter;
struct SelectionCopy;

// Replaces the clipboard's content. False when there is no clipboard.
bool putSelectionCopy(const SelectionCopy& copy);
bool putClipboardText(const std::string& utf8);

enum class PictureTake {
    None,     // no picture on the clipboard (nothing shown)
    Refused,  // a picture, refused after its message (size, undecodable)
    Taken,
};
PictureTake takeClipboardPicture(ClipboardPicture& out, Reporter& reporter);

} // namespace kelo
