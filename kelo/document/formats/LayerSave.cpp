#include "kelo/document/formats/LayerSave.h"

#include "kelo/base/Reporter.h"
#include "kelo/document/formats/BmpFile.h"
#include "kelo/document/formats/FormatMessages.h"
#include "kelo/document/formats/PngFile.h"

#include <cstdio>

namespace kelo {
namespace {

// The last four characters in lower case.
std::string ending(const std::string& path) {
    std::string e = path.size() >= 4 ? path.substr(path.size() - 4) : path;
    for (char& c : e) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return e;
}

} // namespace

bool saveLayerPicture(const CKelodrawDoc& doc, int index, const std::string& path, Reporter& reporter) {
    const std::string e = ending(path);
    const Plane& plane = doc.layer(index).plane;
    if (e == ".bmp") return writeBmpFile(path, plane.data(), doc.width, doc.height, doc.palette, 8, reporter);
    if (e == ".png") return writePngFile(path, plane.data(), doc.width, doc.height, doc.palette, {}, reporter);
    reporter.message("拡張子不明 - 保存出来ませんでした", "KELO", MessageIcon::Error);
    return false;
}

std::string everyLayerPath(const std::string& path, int index) {
    const std::size_t cut = path.size() >= 4 ? path.size() - 4 : 0;
    char number[16];
    std::snprintf(number, sizeof number, "_%03d", index);
    return path.substr(0, cut) + number + path.substr(cut);
}

bool saveEditLayerPicture(const CKelodrawDoc& doc, const std::string& path, Reporter& reporter) {
    if (!saveLayerPicture(doc, doc.editLayer, path, reporter)) return false;
    reporter.status(format_messages::savedStatus(path));
    return true;
}

bool saveEveryLayerPicture(const CKelodrawDoc& doc, const std::string& path, Reporter& reporter) {
    for (int i = 0; i < doc.layerCount; ++i)
        if (!saveLayerPicture(doc, i, everyLayerPath(path, i), reporter)) return false;
    reporter.status(format_messages::savedStatus(path));
    return true;
}

} // namespace kelo
