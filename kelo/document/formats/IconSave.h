#pragma once
// Saving several open images into one icon file (the command
// ID_FILE_ICON_AS and its dialog "複数画像をアイコンとして保存　各種保存"). Each
// image is written flattened (every layer), with 256 or 16 colours and an
// optional transparent index, in the order chosen.
#include "kelo/document/KelodrawDoc.h"

#include <string>
#include <vector>

namespace kelo {

class Reporter;

inline constexpr const char* kNoIconImages =
    "アイコンに対応した画像がありませんでした\n（アイコン作成可能な画像は128 x 128 以下のものです）";

// Whether an image can become an icon image (at most 128 on a side).
bool fitsInIcon(const CKelodrawDoc& doc);

struct IconImageChoice {
    const CKelodrawDoc* doc = nullptr;
    bool sixteenColours = false;  // "16 色": 4 bits, indices of 16 and more written as 0
    int transparentIndex = -1;    // "無し" -1; "背景色" the background colour; "指定" the index given
};

// Writes the icon file (through AtomicFile). The documents do not change.
bool saveIconImages(const std::vector<IconImageChoice>& images, const std::string& path, Reporter& reporter);

} // namespace kelo
