#include "kelo/document/formats/BmpFile.h"

#include "kelo/base/Allocation.h"
#include "kelo/base/Reporter.h"
#include "kelo/document/formats/BitmapRows.h"
#include "kelo/document/formats/FlatSave.h"
#include "kelo/document/formats/FormatMessages.h"
#include "kelo/base/LittleEndian.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace kelo {
namespace {

namespace msg = format_messages;

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2;
// Enough for the longest information header and a 256-entry colour table.
constexpr std::size_t kHeadBytes = kFileHeaderBytes + 124 + 256 * 4;
// The most of a compressed file that is read: far more than any RLE stream of
// a 4000 × 4000 picture needs.
constexpr std::size_t kCompressedReadLimit = std::size_t(64) << 20;

bool windowsInfoHeader(std::uint32_t size) {
    return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

std::string formatted(const char* pattern, int a, int b = 0) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// Where the parts of a bitmap lie, checked against the bytes at hand.
struct Layout {
    int width = 0, height = 0;  // height positive; topDown tells the row order
    bool topDown = false;
    int bits = 0;
    std::uint32_t compression = kRgb;
    std::uint64_t tableStart = 0;
    std::uint64_t colourCount = 0;  // entries the file says it holds
    std::uint64_t dataStart = 0;
    std::uint64_t dataBytes = 0;  // uncompressed: stride × height; compressed: what is there
};

class BmpDecoder {
public:
    BmpDecoder(const std::uint8_t* data, std::size_t size, const std::string& path, Reporter& reporter)
        : data_(data), size_(size), path_(path), reporter_(reporter) {}

    // Reads the headers. `fileSize` is the size of the whole file, of which
    // `data` may hold only the start: then the layout names the bytes needed.
    bool parse(std::uint64_t fileSize, Layout& l) {
        if (size_ < kFileHeaderBytes || data_[0] != 'B' || data_[1] != 'M') return fail(msg::kNotBitmap);
        if (size_ < kFileHeaderBytes + 4) return fail(msg::kNoImageData);
        const std::uint32_t infoSize = le::get32(data_ + 14);
        if (!windowsInfoHeader(infoSize)) return fail(msg::kOs2Bitmap);
        if (size_ < kFileHeaderBytes + kInfoHeaderBytes) return fail(msg::kNoImageData);
        const std::uint8_t* h = data_ + kFileHeaderBytes;
        const std::int32_t width = std::int32_t(le::get32(h + 4));
        const std::int32_t height = std::int32_t(le::get32(h + 8));
        l.bits = le::get16(h + 14);
        l.compression = le::get32(h + 16);
        const std::uint32_t imageSize = le::get32(h + 20);
        const std::uint32_t used = le::get32(h + 32);
        if (l.bits > 8) return fail(msg::kTooManyColours);
        if (l.bits != 1 && l.bits != 4 && l.bits != 8)
            return fail(formatted("%dビットの画像には対応していません。", l.bits));
        const bool rle = l.compression == kRle8 || l.compression == kRle4;
        if ((l.compression != kRgb && !rle) || (l.compression == kRle8 && l.bits != 8) ||
            (l.compression == kRle4 && l.bits != 4))
            return fail(msg::kUnknownCompression);
        if (width <= 0 || height == 0 || height == INT32_MIN)
            return fail(formatted("画像サイズが正しくありません（%d x %d）。\n読み込みを中止しました。", width, height));
        l.width = width;
        l.topDown = height < 0;
        l.height = l.topDown ? -height : height;
        if (rle && (l.width > kMaxImageSide || l.height > kMaxImageSide)) return fail(msg::kTooLarge);

        l.tableStart = kFileHeaderBytes + infoSize;
        l.colourCount = used ? used : (1u << l.bits);
        const std::uint64_t tableEnd = l.tableStart + 4 * l.colourCount;
        const std::uint64_t offset = le::get32(data_ + 10);
        if (!rle) {
            l.dataBytes = bitmapStride(std::uint64_t(l.width), l.bits) * std::uint64_t(l.height);
            // The data offset when it is sound, else the rows directly after the table.
            if (offset >= l.tableStart && offset + l.dataBytes <= fileSize)
                l.dataStart = offset;
            else if (tableEnd + l.dataBytes <= fileSize)
                l.dataStart = tableEnd;
            else
                return fail(msg::kNoImageData);
        } else {
            l.dataStart = offset >= l.tableStart && offset < fileSize ? offset : tableEnd;
            if (l.dataStart >= fileSize) return fail(msg::kNoImageData);
            l.dataBytes = fileSize - l.dataStart;
            if (imageSize && imageSize < l.dataBytes) l.dataBytes = imageSize;
            l.dataBytes = std::min<std::uint64_t>(l.dataBytes, kCompressedReadLimit);
        }
        return true;
    }

    bool decode(const Layout& l, IndexedImage& out) {
        if (l.dataStart + l.dataBytes > size_) return fail(msg::kNoImageData);
        out = IndexedImage{};
        out.width = l.width;
        out.height = l.height;
        out.bitsPerPixel = l.bits;
        // The table ends where the pixels start, and the palette holds 256.
        const std::uint64_t room = l.dataStart > l.tableStart ? (l.dataStart - l.tableStart) / 4 : 0;
        const int entries = int(std::min<std::uint64_t>({l.colourCount, 256, room}));
        out.colourCount = entries;
        readColourTable(data_ + l.tableStart, std::size_t(entries), out.palette);
        if (!allocate(out.pixels, std::size_t(l.width) * std::size_t(l.height), "bmp reading", l.compression != kRgb))
            return false;
        const std::uint8_t* src = data_ + l.dataStart;
        if (l.compression == kRgb) {
            unpackBitmapRows(src, l.width, l.height, l.bits, l.topDown, out.pixels.data());
            return true;
        }
        if (!decodeRle(l, src, std::size_t(l.dataBytes), out.pixels.data())) {
            out.pixels.clear();
            return fail(msg::kNoImageData);
        }
        return true;
    }

private:
    static std::uint8_t* rowOf(const Layout& l, std::uint8_t* plane, std::uint64_t stored) {
        const std::uint64_t y = l.topDown ? stored : std::uint64_t(l.height) - 1 - stored;
        return plane + y * std::uint64_t(l.width);
    }

    // RLE8 and RLE4: pairs (count, value) give runs; (0, 0) ends a row,
    // (0, 1) the picture, (0, 2, dx, dy) moves, (0, n ≥ 3) is followed by n
    // literal pixels padded to a 16-bit boundary. Pixels past the row's end
    // are dropped; a stream that ends before the last row is refused.
    static bool decodeRle(const Layout& l, const std::uint8_t* src, std::size_t size, std::uint8_t* plane) {
        const bool four = l.compression == kRle4;
        const std::uint64_t w = std::uint64_t(l.width), h = std::uint64_t(l.height);
        std::uint64_t x = 0, y = 0;
        std::size_t at = 0;
        auto put = [&](std::uint8_t v) {
            if (x < w && y < h) rowOf(l, plane, y)[x] = v;
            ++x;
        };
        while (y < h) {
            if (at + 2 > size) return false;
            const std::uint8_t count = src[at], value = src[at + 1];
            at += 2;
            if (count > 0) {
                for (int i = 0; i < count; ++i)
                    put(four ? std::uint8_t(i % 2 ? value & 0x0F : value >> 4) : value);
                continue;
            }
            if (value == 0) {
                x = 0;
                ++y;
            } else if (value == 1) {
                return true;
            } else if (value == 2) {
                if (at + 2 > size) return false;
                x += src[at];
                y += src[at + 1];
                at += 2;
            } else {
                const std::size_t bytes = four ? (std::size_t(value) + 1) / 2 : value;
                if (at + bytes > size) return false;
                for (int i = 0; i < value; ++i) {
                    const std::uint8_t b = src[at + (four ? std::size_t(i) / 2 : std::size_t(i))];
                    put(four ? std::uint8_t(i % 2 ? b & 0x0F : b >> 4) : b);
                }
                at += (bytes + 1) & ~std::size_t(1);
            }
        }
        return true;  // every row is there (the end mark may be missing)
    }

    bool fail(const std::string& text) {
        reporter_.message(text, path_, MessageIcon::Error);
        return false;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    const std::string& path_;
    Reporter& reporter_;
};

} // namespace

bool decodeBmp(const std::uint8_t* data, std::size_t size, IndexedImage& out, const std::string& path,
               Reporter& reporter) {
    BmpDecoder decoder(data, size, path, reporter);
    Layout layout;
    return decoder.parse(size, layout) && decoder.decode(layout, out);
}

bool readBmpFile(const std::string& path, IndexedImage& out, Reporter& reporter) {
    Bytes bytes;
    std::uint64_t fileSize = 0;
    // The headers first; then as much of the file as their picture needs.
    if (!readFileBytes(path, kHeadBytes, bytes, reporter, "bmp reading", &fileSize)) return false;
    fileSize = std::max<std::uint64_t>(fileSize, bytes.size());
    BmpDecoder head(bytes.data(), bytes.size(), path, reporter);
    Layout layout;
    if (!head.parse(fileSize, layout)) return false;
    const std::uint64_t needed = layout.dataStart + layout.dataBytes;
    if (needed > bytes.size() && !readFileBytes(path, std::size_t(needed), bytes, reporter, "bmp reading"))
        return false;
    BmpDecoder whole(bytes.data(), bytes.size(), path, reporter);
    if (!whole.parse(bytes.size(), layout)) return false;  // the file changed meanwhile
    return whole.decode(layout, out);
}

bool encodeBmp(const std::uint8_t* pixels, int width, int height, const Palette& palette, int bitsPerPixel,
               Bytes& out) {
    const bool four = bitsPerPixel == 4;
    const std::size_t colours = four ? 16 : 256;
    const std::size_t offset = kFileHeaderBytes + kInfoHeaderBytes + 4 * colours;  // 118 or 1078
    const std::size_t stride = std::size_t(bitmapStride(std::uint64_t(width), bitsPerPixel));
    if (!allocate(out, offset + stride * std::size_t(height), "bmp save", false)) return false;
    std::uint8_t* p = out.data();
    std::memset(p, 0, offset);  // the rows are written whole below
    p[0] = 'B';
    p[1] = 'M';
    le::put32(p + 2, std::uint32_t(out.size()));
    le::put32(p + 10, std::uint32_t(offset));
    std::uint8_t* info = p + kFileHeaderBytes;
    le::put32(info, kInfoHeaderBytes);
    le::put32(info + 4, std::uint32_t(width));
    le::put32(info + 8, std::uint32_t(height));
    le::put16(info + 12, 1);
    le::put16(info + 14, std::uint32_t(bitsPerPixel));
    writeColourTable(palette, colours, info + kInfoHeaderBytes);
    packBitmapRows(pixels, width, height, bitsPerPixel, p + offset);
    return true;
}

bool writeBmpFile(const std::string& path, const std::uint8_t* pixels, int width, int height, const Palette& palette,
                  int bitsPerPixel, Reporter& reporter) {
    Bytes bytes;
    return encodeBmp(pixels, width, height, palette, bitsPerPixel, bytes) && saveFileBytes(path, bytes, reporter);
}

void registerBmpFormat() {
    FileFormat format;
    format.extensions = {".bmp"};
    format.read = singlePictureReader(readBmpFile);
    format.write = [](CKelodrawDoc& doc, const std::string& path, const SaveOptions& options, Reporter& reporter) {
        FlatSave how;
        how.layerWarningName = "ﾋﾞｯﾄﾏｯﾌﾟ";
        return saveFlattened(doc, path, options, reporter, how, [&](const Plane& flat) {
            return writeBmpFile(path, flat.data(), doc.width, doc.height, doc.palette, doc.sixteenColour ? 4 : 8,
                                reporter);
        });
    };
    registerFileFormat(std::move(format));
}

} // namespace kelo
