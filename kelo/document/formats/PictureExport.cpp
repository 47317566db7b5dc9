#include "kelo/document/formats/PictureExport.h"

#include "kelo/base/Reporter.h"
#include "kelo/base/SettingsStore.h"
#include "kelo/document/FileDispatch.h"
#include "kelo/document/formats/FormatMessages.h"
#include "kelo/document/formats/PngFile.h"

#include <algorithm>
#include <cstdio>

namespace kelo {
namespace {

int choice(SettingsStore* store, const char* key, int count) {
    const int v = store ? store->readInt(kExportSection, key, 0) : 0;
    return v >= 0 && v < count ? v : 0;
}

void put(SettingsStore* store, const char* key, int value) {
    if (store) store->writeInt(kExportSection, key, value);
}

int transparentIndexFor(const CKelodrawDoc& doc, const ExportSettings& s, int backgroundIndex) {
    switch (s.transparency) {
    case 1: return doc.transparentIndex;
    case 2: return std::clamp(backgroundIndex, 0, 255);
    case 3: return doc.planeSize() ? doc.layer(doc.editLayer).plane[0] : 0;
    default: return -1;
    }
}

// The plane of one picture: a layer as it is, or layers combined. A 16-colour
// picture has its indices of 16 and more made 0.
bool pictureOf(const CKelodrawDoc& doc, const ExportSettings& s, int layer, Plane& out) {
    switch (s.saveType) {
    case 0: if (!doc.LayerAllToOne(out, false)) return false; break;
    case 2: if (!doc.LayerAllToOne(out, true)) return false; break;
    default:
        if (!allocate(out, doc.planeSize(), "export", false)) return false;
        std::copy(doc.layer(layer).plane.begin(), doc.layer(layer).plane.end(), out.begin());
        break;
    }
    if (s.colours == 1)
        for (auto& v : out)
            if (v >= 16) v = 0;
    return true;
}

} // namespace

ExportSettings loadPngExportSettings(SettingsStore* store) {
    return ExportSettings{choice(store, "m_iSaveType", 4), choice(store, "m_iTransType", 4),
                          choice(store, "m_iColorType", 2), choice(store, "m_iInterType", 2)};
}

void storePngExportSettings(SettingsStore* store, const ExportSettings& s) {
    put(store, "m_iSaveType", s.saveType);
    put(store, "m_iTransType", s.transparency);
    put(store, "m_iColorType", s.colours);
    put(store, "m_iInterType", s.interlace);
}

ExportSettings loadGifExportSettings(SettingsStore* store) {
    return ExportSettings{choice(store, "m_nSaveType", 4), choice(store, "m_nTransType", 4),
                          choice(store, "m_nColorType", 2), 0};
}

void storeGifExportSettings(SettingsStore* store, const ExportSettings& s) {
    put(store, "m_nSaveType", s.saveType);
    put(store, "m_nTransType", s.transparency);
    put(store, "m_nColorType", s.colours);
}

std::string numberedExportPath(const std::string& path, int index, const std::string& extension) {
    const std::string ext = fileExtension(path);
    char number[16];
    std::snprintf(number, sizeof number, "_%03d", index);
    return path.substr(0, path.size() - ext.size()) + number + extension;
}

bool exportPictures(const CKelodrawDoc& doc, const std::string& path, const ExportSettings& settings,
                    int backgroundIndex, const std::string& extension, const ExportWriter& write, Reporter& reporter) {
    ExportPicture picture;
    picture.transparentIndex = transparentIndexFor(doc, settings, backgroundIndex);
    picture.sixteenColours = settings.colours == 1;
    picture.interlace = settings.interlace == 1;
    const bool series = settings.saveType == 3;
    const int count = series ? doc.layerCount : 1;
    std::string last = path;
    for (int i = 0; i < count; ++i) {
        Plane plane;
        if (!pictureOf(doc, settings, series ? i : doc.editLayer, plane)) return false;
        picture.plane = &plane;
        last = series ? numberedExportPath(path, i, extension) : path;
        if (!write(last, picture)) return false;
    }
    reporter.status(format_messages::savedStatus(last));
    return true;
}

bool exportPng(const CKelodrawDoc& doc, const std::string& path, const ExportSettings& settings, int backgroundIndex,
               Reporter& reporter) {
    const ExportWriter write = [&](const std::string& file, const ExportPicture& p) {
        PngWriteSettings png;
        png.interlace = p.interlace;
        png.transparent = p.transparentIndex >= 0;
        png.transparentIndex = std::max(p.transparentIndex, 0);
        png.sixteenColours = p.sixteenColours;
        return writePngFile(file, p.plane->data(), doc.width, doc.height, doc.palette, png, reporter);
    };
    return exportPictures(doc, path, settings, backgroundIndex, ".png", write, reporter);
}

} // namespace kelo
