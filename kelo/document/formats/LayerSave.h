#pragma once
// Saving single layers (the canvas commands ID_FILE_NOWLAYER_SAVE_AS and
// ID_FILE_EVERYLAYER_SAVE_AS): a layer's plane as it is, with the document
// palette, as an 8-bit bitmap or a plain 8-bit PNG (256 entries, no
// interlace, no transparency), chosen by the last four characters of the
// name in lower case. The document's path and modified flag do not change.
#include "kelo/document/KelodrawDoc.h"

#include <string>

namespace kelo {

class Reporter;

// Writes layer `index` to `path`. Another ending than ".bmp" or ".png" gives
// "拡張子不明 - 保存出来ませんでした" (captioned "KELO") and writes nothing.
bool saveLayerPicture(const CKelodrawDoc& doc, int index, const std::string& path, Reporter& reporter);

// The file of layer `index` in the every-layer save: the name without its
// last four characters, "_%03d", and the ending as typed ("a.PNG", 1 → "a_001.PNG").
std::string everyLayerPath(const std::string& path, int index);

// The edit layer to `path`; then the status "保存しました - %s".
bool saveEditLayerPicture(const CKelodrawDoc& doc, const std::string& path, Reporter& reporter);

// Every layer, top first, to everyLayerPath(path, i); stops at the first
// failure. Then the status "保存しました - %s" with `path`.
bool saveEveryLayerPicture(const CKelodrawDoc& doc, const std::string& path, Reporter& reporter);

} // namespace kelo
