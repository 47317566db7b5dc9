#include "kelo/animation/gif/GifSave.h"

#include "kelo/animation/gif/GifImport.h"
#include "kelo/base/Reporter.h"
#include "kelo/document/formats/FlatSave.h"

#include <algorithm>

namespace kelo {

void gifFromPlane(const CKelodrawDoc& doc, const Plane& plane, bool sixteenColours, CGifImage& gif) {
    gif = CGifImage{};
    const std::size_t count = sixteenColours ? 16 : 256;
    gif.colourResolution = sixteenColours ? 4 : 8;
    gif.globalTable.assign(doc.palette.begin(), doc.palette.begin() + count);
    for (auto& e : gif.globalTable) e.reserved = 0;
    CGifFrame& frame = gif.addFrame();
    frame.right = doc.width;
    frame.bottom = doc.height;
    frame.pixels = plane;
    if (doc.colourKeyEnabled && doc.colourKey < count) {
        frame.transparent = true;
        frame.transparentIndex = doc.colourKey;
    }
}

bool saveGifDocument(CKelodrawDoc& doc, const std::string& path, const SaveOptions& options, Reporter& reporter) {
    FlatSave how;
    how.layerWarningName = "GIF";
    return saveFlattened(doc, path, options, reporter, how, [&](const Plane& flat) {
        CGifImage gif;
        gifFromPlane(doc, flat, doc.sixteenColour, gif);
        return gif.Write(path, reporter);
    });
}

void registerGifFormat() {
    registerFileFormat(FileFormat{{".gif"}, readGifDocument, saveGifDocument});
}

} // namespace kelo
