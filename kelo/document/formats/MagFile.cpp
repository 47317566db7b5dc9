#include "kelo/document/formats/MagFile.h"

#include "kelo/base/Allocation.h"
#include "kelo/base/Reporter.h"
#include "kelo/document/formats/FileBytes.h"
#include "kelo/document/formats/FormatMessages.h"
#include "kelo/base/LittleEndian.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace kelo {

const MagCopyOffset kMagCopyOffsets[16] = {
    {0, 0}, {1, 0}, {2, 0}, {4, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2},
    {2, 2}, {0, 4}, {1, 4}, {2, 4}, {0, 8}, {1, 8}, {2, 8}, {0, 16},
};

namespace {

namespace msg = format_messages;

constexpr std::size_t kHeaderBytes = 32;
// Far more than the streams of any 4000 × 4000 picture take.
constexpr std::size_t kReadLimit = std::size_t(128) << 20;

// A part of the file, read front to back; reading past its end fails.
class Stream {
public:
    Stream(const std::uint8_t* begin, std::size_t size) : at_(begin), end_(begin + size) {}
    bool byte(std::uint8_t& v) {
        if (at_ == end_) return false;
        v = *at_++;
        return true;
    }
    bool bytes(std::uint8_t* out, std::size_t n) {
        if (std::size_t(end_ - at_) < n) return false;
        std::memcpy(out, at_, n);
        at_ += n;
        return true;
    }

private:
    const std::uint8_t* at_;
    const std::uint8_t* end_;
};

class BitStream {
public:
    explicit BitStream(Stream s) : bytes_(s) {}
    bool bit(bool& v) {
        if (mask_ == 0) {
            if (!bytes_.byte(current_)) return false;
            mask_ = 0x80;
        }
        v = (current_ & mask_) != 0;
        mask_ >>= 1;
        return true;
    }

private:
    Stream bytes_;
    std::uint8_t current_ = 0;
    std::uint8_t mask_ = 0;
};

// The part [offset, offset + size) of the data after the header start,
// clipped to the file.
Stream part(const std::uint8_t* data, std::size_t size, std::size_t headerAt, std::uint64_t offset,
            std::uint64_t length) {
    const std::uint64_t begin = std::min<std::uint64_t>(headerAt + offset, size);
    const std::uint64_t end = std::min<std::uint64_t>(begin + length, size);
    return Stream(data + begin, std::size_t(end - begin));
}

} // namespace

bool decodeMag(const std::uint8_t* data, std::size_t size, IndexedImage& out, const std::string& path,
               Reporter& reporter) {
    auto fail = [&](const char* text) {
        out.pixels.clear();
        reporter.message(text, path, MessageIcon::Error);
        return false;
    };
    if (size < 8 || std::memcmp(data, "MAKI02  ", 8) != 0) return fail(msg::kMagUnsupported);
    const std::uint8_t* mark = static_cast<const std::uint8_t*>(std::memchr(data + 8, 0x1A, size - 8));
    if (!mark) return fail(msg::kReadInexact);
    const std::size_t headerAt = std::size_t(mark - data) + 1;
    if (size - headerAt < kHeaderBytes) return fail(msg::kReadInexact);
    const std::uint8_t* h = data + headerAt;
    const bool colours256 = (h[3] & 0x80) != 0;
    const int unit = colours256 ? 4 : 8;  // pixels per flag byte
    const int startX = le::get16(h + 4), startY = le::get16(h + 6);
    const int endX = le::get16(h + 8), endY = le::get16(h + 10);
    if (endX < startX || endY < startY) return fail(msg::kReadInexact);
    const int units = endX / unit - startX / unit + 1;
    const int width = units * unit, height = endY - startY + 1;
    if (width > kMaxImageSide || height > kMaxImageSide) return fail(msg::kTooLarge);
    const std::uint32_t flagA = le::get32(h + 12), flagB = le::get32(h + 16), flagBSize = le::get32(h + 20);
    const std::uint32_t pixelAt = le::get32(h + 24), pixelSize = le::get32(h + 28);

    const int colours = colours256 ? 256 : 16;
    if (size - headerAt - kHeaderBytes < std::size_t(colours) * 3) return fail(msg::kReadInexact);
    out = IndexedImage{};
    out.width = width;
    out.height = height;
    out.bitsPerPixel = colours256 ? 8 : 4;
    out.colourCount = colours;
    const std::uint8_t* table = h + kHeaderBytes;
    for (int i = 0; i < colours; ++i)
        out.palette[std::size_t(i)] = rgb(table[3 * i + 1], table[3 * i], table[3 * i + 2]);

    // Flag A runs up to flag B (or to the end of the file when flag B lies before it).
    BitStream bitsA(part(data, size, headerAt, flagA, flagB > flagA ? flagB - flagA : size));
    Stream bytesB = part(data, size, headerAt, flagB, flagBSize);
    Stream cellsP = part(data, size, headerAt, pixelAt, pixelSize);

    // The picture as stored: rows of cells of two bytes, two cells (four
    // bytes) per flag byte in both modes.
    const std::size_t rowBytes = std::size_t(units) * 4;
    const std::size_t cellsPerRow = rowBytes / 2;
    Plane stored;
    if (!allocate(stored, rowBytes * std::size_t(height), "mag reading", false)) return false;
    std::vector<std::uint8_t> flags(std::size_t(units), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < units; ++x) {
            bool changed = false;
            if (!bitsA.bit(changed)) return fail(msg::kReadInexact);
            std::uint8_t b = 0;
            if (changed && !bytesB.byte(b)) return fail(msg::kReadInexact);
            flags[std::size_t(x)] ^= b;
        }
        std::uint8_t* row = stored.data() + std::size_t(y) * rowBytes;
        for (std::size_t c = 0; c < cellsPerRow; ++c) {
            const std::uint8_t f = flags[c / 2];
            const int flag = c % 2 ? f & 0x0F : f >> 4;
            std::uint8_t* cell = row + 2 * c;
            if (flag == 0) {
                if (!cellsP.bytes(cell, 2)) return fail(msg::kReadInexact);
                continue;
            }
            const MagCopyOffset& o = kMagCopyOffsets[flag];
            if (std::size_t(o.cells) > c || o.rows > y) return fail(msg::kReadInexact);
            std::memcpy(cell, cell - 2 * std::size_t(o.cells) - std::size_t(o.rows) * rowBytes, 2);
        }
    }

    if (!allocate(out.pixels, std::size_t(width) * std::size_t(height), "mag reading", false)) return false;
    if (colours256) {
        std::memcpy(out.pixels.data(), stored.data(), out.pixels.size());
    } else {
        const std::size_t n = out.pixels.size();
        for (std::size_t i = 0; i < n; ++i) out.pixels[i] = (stored[i / 2] >> (i % 2 ? 0 : 4)) & 0x0F;
    }
    return true;
}

bool readMagFile(const std::string& path, IndexedImage& out, Reporter& reporter) {
    Bytes bytes;
    return readFileBytes(path, kReadLimit, bytes, reporter, "mag reading") &&
           decodeMag(bytes.data(), bytes.size(), out, path, reporter);
}

void registerMagFormat() { registerFileFormat(FileFormat{{".mag"}, singlePictureReader(readMagFile), {}}); }

} // namespace kelo
