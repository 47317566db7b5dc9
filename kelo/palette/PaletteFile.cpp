#include "kelo/palette/PaletteFile.h"

#include "kelo/base/AtomicFile.h"
#include "kelo/base/InputFile.h"
#include "kelo/base/Reporter.h"

#include <cstdio>
#include <cstring>

namespace kelo {
namespace {
constexpr std::size_t kHeaderBytes = 10;
} // namespace

std::string paletteFileBytes(const Palette& palette) {
    std::string data("KELO PAL\0\0", kHeaderBytes);
    data.reserve(kPaletteFileBytes);
    for (const PaletteEntry& e : palette) {
        data.push_back(char(e.red));
        data.push_back(char(e.green));
        data.push_back(char(e.blue));
    }
    return data;
}

bool savePaletteFile(const std::string& path, const Palette& palette, Reporter& reporter) {
    if (writeFileAtomically(path, paletteFileBytes(palette))) return true;
    reporter.message("ファイルを作成出来ませんでした。", path, MessageIcon::Warning);
    return false;
}

PaletteFileRead readPaletteFile(const std::string& path, Palette& palette) {
    InputFile file(path);
    std::FILE* f = file.stream();
    if (!f) return PaletteFileRead::NotOpened;
    unsigned char data[kPaletteFileBytes];
    const std::size_t got = std::fread(data, 1, sizeof data, f);
    if (got < kHeaderBytes || std::memcmp(data, "KELO PAL", 8) != 0 || data[8] != 0) return PaletteFileRead::Broken;
    const std::size_t entries = (got - kHeaderBytes) / 3;
    for (std::size_t i = 0; i < entries; ++i) {
        const unsigned char* t = data + kHeaderBytes + 3 * i;
        palette[i].red = t[0];
        palette[i].green = t[1];
        palette[i].blue = t[2];
    }
    return PaletteFileRead::Read;
}

} // namespace kelo
