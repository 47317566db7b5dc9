#pragma once
// The steps every single-picture save of the dispatch shares (BMP, PNG,
// icon, GIF): the layer warning, the flattening of every layer, the
// 16-colour rule, the format's writer, and the after-save steps.
//
// How a format uses it (see BmpFile.cpp):
//
//     FlatSave how;
//     how.layerWarningName = "ﾋﾞｯﾄﾏｯﾌﾟ";
//     return saveFlattened(doc, path, options, reporter, how, [&](const Plane& flat) {
//         return writeBmpFile(path, flat.data(), doc.width, doc.height, doc.palette,
//                             doc.sixteenColour ? 4 : 8, reporter);
//     });
#include "kelo/document/FileDispatch.h"

#include <functional>
#include <string>

namespace kelo {

class Reporter;

struct FlatSave {
    // The format's name in the layer warning ("ﾋﾞｯﾄﾏｯﾌﾟ", "PNG", "GIF"); null:
    // no warning.
    const char* layerWarningName = nullptr;
    bool sixteenColourRule = true;
    // The icon variant of the 16-colour rule: pixels of this index pass and
    // stay; -1 the plain rule.
    int keepIndex = -1;
};

// Writes the flattened plane (after the 16-colour rule, so the document's
// 16-colour flag says 4 or 8 bits); true when the file is in place.
using FlatWriter = std::function<bool(const Plane& flat)>;

// The layer warning first (Cancel fails; the native choice writes the
// document as "<name>.kel" beside the chosen file and ends there), then the
// combination of every layer, the 16-colour rule (Cancel fails) and `write`.
// After a successful write the after-save steps run: the document takes the
// new path (unless SaveOptions::keepKelPath keeps a ".kel" one), its modified
// flag is cleared and the status shows "保存しました - %s". A failed save
// leaves path and modified flag as they were.
bool saveFlattened(CKelodrawDoc& doc, const std::string& path, const SaveOptions& options, Reporter& reporter,
                   const FlatSave& how, const FlatWriter& write);

} // namespace kelo
