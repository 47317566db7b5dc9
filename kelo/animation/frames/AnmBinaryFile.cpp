// The older binary form of the animation file, and reading a file in either form.
#include "kelo/animation/frames/AnmFile.h"

#include "kelo/base/InputFile.h"
#include "kelo/base/TextCodec.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace kelo {
namespace {

template <class T>
bool readLittle(std::istream& in, T& value) {
    unsigned char bytes[sizeof(T)];
    if (!in.read(reinterpret_cast<char*>(bytes), sizeof bytes)) return false;
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) v |= std::uint64_t(bytes[i]) << (8 * i);
    value = T(v);
    return true;
}

} // namespace

bool readAnimationBinary(std::istream& in, std::vector<AnmPattern>& patterns) {
    patterns.clear();
    char magic[10];
    if (!in.read(magic, sizeof magic) || std::memcmp(magic, "KELO ANM", 8) != 0 || magic[8] != 0) return false;
    std::uint32_t width = 0, height = 0;
    std::uint16_t count = 0;
    if (!readLittle(in, width) || !readLittle(in, height) || !readLittle(in, count)) return false;
    AnmPattern pattern;
    pattern.name = "noname000";
    // At most 512 frames are kept; the file is not read past them.
    const int kept = std::min<int>(count, kMaxFramesPerPattern);
    for (int i = 0; i < kept; ++i) {
        std::uint32_t x = 0, y = 0;
        std::uint16_t layer = 0, length = 0;
        if (!readLittle(in, x) || !readLittle(in, y) || !readLittle(in, layer) || !readLittle(in, length)) return false;
        std::string title(length, '\0');  // at most 65535 bytes
        if (length > 0 && !in.read(title.data(), length)) return false;
        AnmFrame f;
        f.srcX = std::int32_t(x);
        f.srcY = std::int32_t(y);
        f.width = std::int32_t(width);
        f.height = std::int32_t(height);
        f.delay = kBinaryFormDelay;
        f.layer = layer;
        f.windowTitle = cp932ToUtf8(title);
        pattern.frames.push_back(std::move(f));
    }
    patterns.push_back(std::move(pattern));
    return true;
}

bool readAnimationFile(const std::string& path, std::vector<AnmPattern>& patterns) {
    // Only a regular file: from a device the text form would read for ever.
    if (!InputFile(path).isOpen()) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    if (readAnimationBinary(in, patterns)) return true;
    in.clear();
    in.seekg(0);
    return readAnimationText(in, patterns);
}

} // namespace kelo
