#pragma once
// The GIF export (command ID_FILE_GIF_AS): the export choices of
// kelo/document/formats/PictureExport.h, each file one GIF picture.
#include "kelo/document/formats/PictureExport.h"

namespace kelo {

// Writes what `settings` ask for under `path` (numbered "<name>_%03d.gif"
// for the per-layer choice): one frame at (0, 0) with the image's size, the
// palette as global table of 256 entries (resolution 8) or 16 (resolution 4),
// transparent with the chosen index.
bool exportGif(const CKelodrawDoc& doc, const std::string& path, const ExportSettings& settings, int backgroundIndex,
               Reporter& reporter);

} // namespace kelo
