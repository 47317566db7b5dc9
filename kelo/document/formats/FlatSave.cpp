#include "kelo/document/formats/FlatSave.h"

#include "kelo/document/NativeFile.h"
#include "kelo/document/formats/SaveLayerWarning.h"
#include "kelo/document/formats/SixteenColourRule.h"

namespace kelo {

bool saveFlattened(CKelodrawDoc& doc, const std::string& path, const SaveOptions& options, Reporter& reporter,
                   const FlatSave& how, const FlatWriter& write) {
    if (how.layerWarningName) {
        switch (askLayerWarning(doc, how.layerWarningName, options, reporter)) {
        case LayerWarningChoice::Cancel: return false;
        case LayerWarningChoice::SaveNative: return saveByExtension(doc, nativeCopyPath(path), options, reporter);
        case LayerWarningChoice::SaveFormat: break;
        }
    }
    Plane flat;
    if (!doc.LayerAllToOne(flat, false)) return false;
    if (how.sixteenColourRule &&
        !applySixteenColourRule(doc, flat, options.interactive, reporter, how.keepIndex))
        return false;
    if (!write(flat)) return false;
    finishSave(doc, path, reporter, options.keepKelPath);
    return true;
}

} // namespace kelo
