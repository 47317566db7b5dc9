#pragma once
// The export dialogs' saves (PNG, and GIF through the animation layer): which
// plane is written, which index is transparent, 16 or 256 colours, and the
// numbered files of the per-layer choice. The document itself is not changed:
// its path and modified flag stay as they are.
#include "kelo/document/KelodrawDoc.h"

#include <functional>
#include <string>

namespace kelo {

class Reporter;
class SettingsStore;

struct ExportSettings {
    // 0 every layer combined ("全レイヤを重ねた画像を保存(&A)"), 1 the edit layer
    // ("編集レイヤのみを保存(&E)"), 2 the visible layers combined
    // ("全可視レイヤを重ねた画像を保存(&V)"), 3 every layer into a file of its
    // own "<name>_%03d.<ext>" ("レイヤ毎に連続した番号を付けて保存(&O)").
    int saveType = 0;
    // 0 nothing transparent, 1 the document's transparent colour index, 2 the
    // background colour, 3 the colour of the edit layer's pixel (0, 0).
    int transparency = 0;
    int colours = 0;    // 0 256 colours, 1 16 colours (indices of 16 and more become 0)
    int interlace = 0;  // 0 none, 1 Adam7 (PNG only)
};

// Section "Dialog\SaveAsPng": "m_iSaveType", "m_iTransType", "m_iColorType",
// "m_iInterType" for the PNG export; "m_nSaveType", "m_nTransType",
// "m_nColorType" for the GIF export. All default 0; out-of-range values read
// as 0. No store: the defaults.
inline constexpr const char* kExportSection = "Dialog\\SaveAsPng";
ExportSettings loadPngExportSettings(SettingsStore* store);
void storePngExportSettings(SettingsStore* store, const ExportSettings& settings);
ExportSettings loadGifExportSettings(SettingsStore* store);
void storeGifExportSettings(SettingsStore* store, const ExportSettings& settings);

// One picture as the writer gets it.
struct ExportPicture {
    const Plane* plane = nullptr;  // width × height of the document
    int transparentIndex = -1;     // -1: nothing transparent
    bool sixteenColours = false;
    bool interlace = false;
};
using ExportWriter = std::function<bool(const std::string& path, const ExportPicture& picture)>;

// The file of layer `index` in a numbered series: "<path without its
// extension>_%03d<extension>" ("a.png", 2, ".png" → "a_002.png").
std::string numberedExportPath(const std::string& path, int index, const std::string& extension);

// Writes what the settings ask for under `path` (save types 0–2) or as the
// numbered series (type 3, stopping at the first failure), through `write`.
// `backgroundIndex` is the view's background colour. True when every file
// was written; the status then shows "保存しました - %s".
bool exportPictures(const CKelodrawDoc& doc, const std::string& path, const ExportSettings& settings,
                    int backgroundIndex, const std::string& extension, const ExportWriter& write, Reporter& reporter);

// The PNG export: exportPictures with the PNG writer and ".png".
bool exportPng(const CKelodrawDoc& doc, const std::string& path, const ExportSettings& settings, int backgroundIndex,
               Reporter& reporter);

} // namespace kelo
