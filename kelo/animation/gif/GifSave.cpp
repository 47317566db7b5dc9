#include "kelo/animation/gif/GifSave.h"

#include "kelo/animation/gif/GifImport.h"
#include "kelo/base/Reporter.h"
#include "kelo/document/formats/FlatSave.h"

#include <algorithm>

namespace kelo {

void gifPicture(const Palette& palette, int width, int height, const Plane& plane, bool sixteenColours,
                int transparentIndex, CGifImage& gif) {
    gif = CGifImage{};
    const int count = sixteenColours ? 16 : 256;
    gif.colourResolution = sixteenColours ? 4 : 8;
    gif.globalTable.assign(palette.begin(), palette.begin() + count);
    for (auto& e : gif.globalTable) e.reserved = 0;
    CGifFrame& frame = gif.addFrame();
    frame.right = width;
    frame.bottom = height;
    frame.pixels = plane;
    if (transparentIndex >= 0 && transparentIndex < count) {
        frame.transparent = true;
        frame.transparentIndex = std::uint8_t(transparentIndex);
    }
}

void gifFromPlane(const CKelodrawDoc& doc, const Plane& plane, bool sixteenColours, CGifImage& gif) {
    gifPicture(doc.palette, doc.width, doc.height, plane, sixteenColours, doc.colourKeyEnabled ? doc.colourKey : -1,
               gif);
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
