#include "kelo/animation/gif/GifSave.h"

#include "kelo/animation/gif/GifImport.h"
#include "kelo/animation/gif/SaveLayerWarning.h"
#include "kelo/animation/gif/SixteenColourRule.h"
#include "kelo/base/Reporter.h"
#include "kelo/base/SettingsStore.h"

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
    switch (askLayerWarning(doc, "GIF", options, reporter)) {
    case LayerWarningChoice::Cancel: return false;
    case LayerWarningChoice::SaveNative: return saveByExtension(doc, nativeCopyPath(path), options, reporter);
    case LayerWarningChoice::SaveFormat: break;
    }
    Plane flat;
    if (!doc.LayerAllToOne(flat, false)) return false;
    if (!gif::applySixteenColourRule(doc, flat, options.interactive, reporter)) return false;
    CGifImage gif;
    gifFromPlane(doc, flat, doc.sixteenColour, gif);
    if (!gif.Write(path, reporter)) return false;

    // After a save the document names the new file, unless a native file is
    // kept as the working file by the option "enable_kel_nochange".
    bool keepPath = false;
    if (SettingsStore* store = options.settings)
        keepPath = store->readInt("Option", "enable_kel_nochange", 0) != 0 && fileExtension(doc.path) == ".kel" &&
                   fileExtension(path) != ".kel";
    if (!keepPath) doc.path = path;
    doc.modified = false;
    reporter.status("保存しました - " + path);
    return true;
}

void registerGifFormat() {
    registerFileFormat(FileFormat{{".gif"}, readGifDocument, saveGifDocument});
}

} // namespace kelo
