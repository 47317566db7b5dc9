#include "kelo/document/formats/IcoFile.h"

#include "kelo/base/Allocation.h"
#include "kelo/base/Reporter.h"
#include "kelo/document/formats/BitmapRows.h"
#include "kelo/document/formats/FlatSave.h"
#include "kelo/document/formats/FormatMessages.h"
#include "kelo/base/LittleEndian.h"
#include "kelo/document/formats/PngFile.h"
#include "kelo/document/formats/SixteenColourRule.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace kelo {
namespace {

namespace msg = format_messages;

constexpr std::size_t kHeaderBytes = 6, kEntryBytes = 16, kInfoBytes = 40;
constexpr std::size_t kReadLimit = std::size_t(64) << 20;
constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

enum class ImageRead { Usable, NotUsable, OutOfMemory };

// One bitmap image of the file at `at`.
ImageRead bitmapImage(const std::uint8_t* data, std::size_t size, std::size_t at, IndexedImage& out) {
    constexpr ImageRead no = ImageRead::NotUsable;
    if (size - at < kInfoBytes) return no;
    const std::uint8_t* h = data + at;
    const std::uint32_t infoSize = le::get32(h);
    const std::int32_t width = std::int32_t(le::get32(h + 4));
    const std::int32_t doubled = std::int32_t(le::get32(h + 8));
    const int bits = le::get16(h + 14);
    const std::uint32_t compression = le::get32(h + 16), used = le::get32(h + 32);
    if (infoSize < kInfoBytes || (bits != 1 && bits != 4 && bits != 8) || compression != 0) return no;
    if (width <= 0 || doubled < 2) return no;
    const int height = doubled / 2;
    const std::uint64_t colours = used > 0 && used <= (1u << bits) ? used : (1u << bits);
    const std::uint64_t tableAt = std::uint64_t(at) + infoSize;
    const std::uint64_t colourAt = tableAt + 4 * colours;
    const std::uint64_t colourBytes = bitmapStride(std::uint64_t(width), bits) * std::uint64_t(height);
    const std::uint64_t maskAt = colourAt + colourBytes;
    const std::uint64_t maskBytes = bitmapStride(std::uint64_t(width), 1) * std::uint64_t(height);
    if (maskAt > size) return no;

    IndexedImage image;
    image.width = width;
    image.height = height;
    image.bitsPerPixel = bits;
    image.colourCount = int(std::min<std::uint64_t>(colours, 256));
    readColourTable(data + tableAt, std::size_t(image.colourCount), image.palette);
    if (!allocate(image.pixels, std::size_t(width) * std::size_t(height), "icon file reading", false))
        return ImageRead::OutOfMemory;
    unpackBitmapRows(data + colourAt, width, height, bits, false, image.pixels.data());
    if (bits == 4 && maskAt + maskBytes <= size) {
        Plane mask;
        if (!allocate(mask, image.pixels.size(), "icon file reading", false)) return ImageRead::OutOfMemory;
        unpackBitmapRows(data + maskAt, width, height, 1, false, mask.data());
        for (std::size_t i = 0; i < mask.size(); ++i)
            if (mask[i]) image.pixels[i] = 16;
        image.palette[16] = rgb(0, 127, 127);
        image.colourCount = 17;
    }
    out = std::move(image);
    return ImageRead::Usable;
}

// One image of the directory: a bitmap, or a PNG stream of a palette picture.
ImageRead directoryImage(const std::uint8_t* data, std::size_t size, std::size_t at, std::size_t length,
                         IndexedImage& out) {
    if (length >= sizeof kPngSignature && std::memcmp(data + at, kPngSignature, sizeof kPngSignature) == 0) {
        SilentReporter quiet;  // a PNG that is not a palette picture is just not usable
        return decodePng(data + at, length, out, "", quiet) ? ImageRead::Usable : ImageRead::NotUsable;
    }
    return bitmapImage(data, size, at, out);
}

} // namespace

bool decodeIcon(const std::uint8_t* data, std::size_t size, std::vector<IndexedImage>& out, const std::string& path,
                Reporter& reporter, std::size_t maxImages) {
    out.clear();
    auto fail = [&](const char* text) {
        out.clear();
        reporter.message(text, path, MessageIcon::Error);
        return false;
    };
    if (size < kHeaderBytes || le::get16(data) != 0 || (le::get16(data + 2) != 1 && le::get16(data + 2) != 2))
        return fail(msg::kIconLoad);
    const std::size_t count = std::min<std::size_t>(le::get16(data + 4), (size - kHeaderBytes) / kEntryBytes);
    if (count == 0) return fail(msg::kIconEmpty);
    for (std::size_t i = 0; i < count && out.size() < maxImages; ++i) {
        const std::uint8_t* entry = data + kHeaderBytes + kEntryBytes * i;
        const std::uint32_t length = le::get32(entry + 8), at = le::get32(entry + 12);
        if (at >= size) continue;
        IndexedImage image;
        switch (directoryImage(data, size, at, std::min<std::size_t>(length, size - at), image)) {
        case ImageRead::Usable: out.push_back(std::move(image)); break;
        case ImageRead::NotUsable: break;
        case ImageRead::OutOfMemory: out.clear(); return false;  // the allocation routine has said why
        }
    }
    if (out.empty()) return fail(msg::kIconNoUsable);
    return true;
}

bool readIconFile(const std::string& path, std::vector<IndexedImage>& out, Reporter& reporter,
                  std::size_t maxImages) {
    Bytes bytes;
    return readFileBytes(path, kReadLimit, bytes, reporter, "icon file reading", nullptr, msg::kIconLoad) &&
           decodeIcon(bytes.data(), bytes.size(), out, path, reporter, maxImages);
}

bool encodeIcon(const std::vector<IconEntry>& images, Bytes& out, bool& missingBlack) {
    missingBlack = false;
    std::vector<std::size_t> sizes;
    std::size_t total = kHeaderBytes + kEntryBytes * images.size();
    for (const IconEntry& e : images) {
        const std::size_t colours = e.bitsPerPixel == 4 ? 16 : 256;
        const std::size_t n = kInfoBytes + 4 * colours +
                              std::size_t(bitmapStride(std::uint64_t(e.width), e.bitsPerPixel) +
                                          bitmapStride(std::uint64_t(e.width), 1)) *
                                  std::size_t(e.height);
        sizes.push_back(n);
        total += n;
    }
    if (!allocate(out, total, "icon file writing", true)) return false;
    std::uint8_t* p = out.data();
    le::put16(p + 2, 1);
    le::put16(p + 4, std::uint32_t(images.size()));
    std::size_t at = kHeaderBytes + kEntryBytes * images.size();
    for (std::size_t i = 0; i < images.size(); ++i) {
        const IconEntry& e = images[i];
        std::uint8_t* entry = p + kHeaderBytes + kEntryBytes * i;
        entry[0] = std::uint8_t(e.width >= 256 ? 0 : e.width);
        entry[1] = std::uint8_t(e.height >= 256 ? 0 : e.height);
        le::put16(entry + 4, 1);
        le::put16(entry + 6, std::uint32_t(e.bitsPerPixel));
        le::put32(entry + 8, std::uint32_t(sizes[i]));
        le::put32(entry + 12, std::uint32_t(at));

        const std::size_t colours = e.bitsPerPixel == 4 ? 16 : 256;
        const std::size_t colourBytes = std::size_t(bitmapStride(std::uint64_t(e.width), e.bitsPerPixel)) * std::size_t(e.height);
        std::uint8_t* info = p + at;
        le::put32(info, kInfoBytes);
        le::put32(info + 4, std::uint32_t(e.width));
        le::put32(info + 8, std::uint32_t(e.height) * 2);
        le::put16(info + 12, 1);
        le::put16(info + 14, std::uint32_t(e.bitsPerPixel));
        le::put32(info + 20, std::uint32_t(sizes[i] - kInfoBytes - 4 * colours));
        std::uint8_t* table = info + kInfoBytes;
        writeColourTable(*e.palette, colours, table);
        int black = -1;
        for (std::size_t c = 0; c < colours && black < 0; ++c)
            if ((*e.palette)[c].red == 0 && (*e.palette)[c].green == 0 && (*e.palette)[c].blue == 0) black = int(c);
        // The colour bits with the transparent pixels turned black, and the mask.
        const std::size_t n = std::size_t(e.width) * std::size_t(e.height);
        Plane colour(e.pixels, e.pixels + n), mask(n, 0);
        if (e.transparentIndex >= 0) {
            if (black < 0) missingBlack = true;
            for (std::size_t k = 0; k < n; ++k)
                if (e.pixels[k] == e.transparentIndex) {
                    mask[k] = 1;
                    colour[k] = std::uint8_t(black < 0 ? 0 : black);
                }
        }
        std::uint8_t* rows = table + 4 * colours;
        packBitmapRows(colour.data(), e.width, e.height, e.bitsPerPixel, rows);
        packBitmapRows(mask.data(), e.width, e.height, 1, rows + colourBytes);
        at += sizes[i];
    }
    return true;
}

bool writeIconFile(const std::string& path, const std::vector<IconEntry>& images, Reporter& reporter) {
    Bytes bytes;
    bool missingBlack = false;
    if (!encodeIcon(images, bytes, missingBlack)) return false;
    if (missingBlack) reporter.message(msg::kIconNoBlack, path, MessageIcon::Warning);
    return saveFileBytes(path, bytes, reporter);
}

namespace {

bool readIconDocuments(const std::string& path, OpenResult& result, const OpenOptions& options, Reporter& reporter) {
    std::vector<IndexedImage> images;
    if (!readIconFile(path, images, reporter, std::size_t(std::max(1, options.windowRoom)))) return false;
    for (std::size_t i = 0; i < images.size(); ++i) {
        auto doc = documentFromImage(std::move(images[i]));
        if (i > 0) {
            char suffix[16];
            std::snprintf(suffix, sizeof suffix, "_%03d", int(i));
            doc->suggestedName = fileBaseName(path) + suffix;
            doc->modified = true;
        }
        result.documents.push_back(std::move(doc));
    }
    return true;
}

bool saveIconDocument(CKelodrawDoc& doc, const std::string& path, const SaveOptions& options, Reporter& reporter) {
    if (doc.width > kMaxIconSide || doc.height > kMaxIconSide) {
        reporter.message(msg::kIconTooLarge, path, MessageIcon::Error);
        return false;
    }
    const int background = saveBackgroundIndex(doc, options);
    FlatSave how;
    how.keepIndex = doc.colourKeyEnabled ? background : -1;
    return saveFlattened(doc, path, options, reporter, how, [&](const Plane& flat) {
        IconEntry entry;
        entry.pixels = flat.data();
        entry.width = doc.width;
        entry.height = doc.height;
        entry.palette = &doc.palette;
        entry.bitsPerPixel = doc.sixteenColour ? 4 : 8;
        entry.transparentIndex = doc.colourKeyEnabled ? background : -1;
        return writeIconFile(path, {entry}, reporter);
    });
}

} // namespace

void registerIconFormat() { registerFileFormat(FileFormat{{".ico"}, readIconDocuments, saveIconDocument}); }

} // namespace kelo
