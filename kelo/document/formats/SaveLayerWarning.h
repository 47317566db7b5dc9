#pragma once
// The warning before a single-picture save of an image with more than one
// layer: the layers will be combined, and the native format keeps them.
#include "kelo/document/FileDispatch.h"

#include <string>

namespace kelo {

class Reporter;

enum class LayerWarningChoice {
    SaveFormat,  // save in the chosen format, layers combined
    SaveNative,  // write the native file instead (same name, ".kel")
    Cancel,
};

// Asks (caption "KELO保存確認") when `doc` has more than one layer and the
// save is interactive; Yes is the chosen format, No the native one. Batch
// saves and single-layer images go on without asking.
LayerWarningChoice askLayerWarning(const CKelodrawDoc& doc, const std::string& formatName, const SaveOptions& options,
                                   Reporter& reporter);

// The text of the question for the format `formatName` ("GIF", "PNG", ...).
std::string layerWarningText(const std::string& formatName);

// `path` with its extension replaced by ".kel".
std::string nativeCopyPath(const std::string& path);

} // namespace kelo
