#include "kelo/palette/PaletteImageImport.h"

#include "kelo/base/InputFile.h"
#include "kelo/base/Reporter.h"
#include "kelo/document/FileDispatch.h"
#include "kelo/document/formats/BitmapRows.h"
#include "kelo/document/formats/FormatMessages.h"
#include "kelo/base/LittleEndian.h"
#include "kelo/document/formats/PngFile.h"
#include "kelo/palette/PaletteOperations.h"

#include <algorithm>
#include <cstdio>

namespace kelo {
namespace {

namespace msg = format_messages;

constexpr std::size_t kFileHeader = 14, kInfoHeader = 40, kMaxEntries = 256;

bool importBmp(PaletteOperations& ops, const std::string& path, Reporter& reporter) {
    InputFile file(path);
    if (!file.isOpen()) {
        reporter.message(std::string(msg::kOpenFailed) + " - " + path, "エラー", MessageIcon::Error);
        return false;
    }
    std::uint8_t data[kFileHeader + kInfoHeader + 4 * kMaxEntries];
    const std::size_t got = std::fread(data, 1, sizeof data, file.stream());
    const auto refuse = [&](const char* text) {
        reporter.message(text, path, MessageIcon::Warning);
        return false;
    };
    if (got < kFileHeader || data[0] != 'B' || data[1] != 'M') return refuse(msg::kNotBitmap);
    if (got < kFileHeader + 4) return refuse(msg::kNoImageData);
    if (le::get32(data + kFileHeader) != kInfoHeader) return refuse(msg::kOs2Bitmap);
    if (got < kFileHeader + kInfoHeader) return refuse(msg::kNoImageData);
    const int bits = le::get16(data + kFileHeader + 14);
    const std::uint32_t used = le::get32(data + kFileHeader + 32);
    const std::size_t count = used ? used : bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
    // The entries the file holds, 4 bytes each, at most 256.
    const std::size_t present = (got - kFileHeader - kInfoHeader) / 4;
    Palette palette{};
    readColourTable(data + kFileHeader + kInfoHeader, std::min({count, present, kMaxEntries}), palette);
    return ops.replacePalette(22, palette);
}

bool importPng(PaletteOperations& ops, const std::string& path, Reporter& reporter) {
    IndexedImage image;
    if (!readPngFile(path, image, reporter)) return false;
    return ops.replacePalette(22, image.palette);
}

} // namespace

bool importPaletteFromImage(PaletteOperations& ops, const std::string& path, Reporter& reporter) {
    if (!ops.document()) return false;
    const std::string ext = fileExtension(path);
    if (ext == ".bmp") return importBmp(ops, path, reporter);
    if (ext == ".png") return importPng(ops, path, reporter);
    reporter.message("このファイルタイプには対応していません（拡張子不明）", path, MessageIcon::Warning);
    return false;
}

} // namespace kelo
