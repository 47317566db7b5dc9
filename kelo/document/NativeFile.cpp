#include "kelo/document/NativeFile.h"

#include "kelo/base/LittleEndian.h"
#include "kelo/document/Kelo2Import.h"
#include "kelo/document/KeloCompList.h"
#include "kelo/base/Allocation.h"
#include "kelo/base/AtomicFile.h"
#include "kelo/base/InputFile.h"
#include "kelo/base/Reporter.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

namespace kelo {
namespace {

namespace msg = native_messages;

constexpr std::size_t kMagicBytes = 10;
constexpr std::size_t kHeaderBytes = kMagicBytes + 4 + 4 + 2 + 1 + 256 * 3;  // 789
// The least a layer takes in the file: name, flag, two empty counts.
constexpr std::size_t kMinLayerBytes = kLayerNameBytes + 1 + 8;

std::string format(const char* pattern, int a, int b = 0) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, a, b);
    return buffer;
}

std::string withPath(const char* pattern, const std::string& path) {
    std::string text = pattern;
    const auto at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, path);
    return text;
}

// Whether `count` planes of `planeBytes` fit the machine's memory (the system
// would promise more and fail the process when the zero-filled planes are
// touched). Otherwise the allocation routine's message for the plane that does
// not fit, and false.
bool planesFit(std::uint64_t planeBytes, std::uint64_t count) {
    static const std::uint64_t memory = [] {
        const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
        return pages > 0 && pageSize > 0 ? std::uint64_t(pages) * std::uint64_t(pageSize)
                                         : std::numeric_limits<std::uint64_t>::max();
    }();
    const bool fits = planeBytes * count <= memory;
    if (!fits) reportAllocationFailure(std::size_t(planeBytes), "CreateLayer()");
    return fits;
}

class NativeReader {
public:
    NativeReader(const std::string& path, Reporter& reporter) : path_(path), reporter_(reporter) {}

    // 1 read, 0 failed (message shown), -1 not a native file.
    int read(std::unique_ptr<CKelodrawDoc>& out) {
        InputFile file(path_);
        if (!file.isOpen()) return fail(msg::kOpenFailed);
        std::FILE* f = file.stream();
        std::setvbuf(f, nullptr, _IOFBF, 1 << 20);
        std::uint64_t remaining = file.size();

        std::uint8_t head[kHeaderBytes];
        const std::size_t got = std::fread(head, 1, kHeaderBytes, f);
        if (got < 5 || std::memcmp(head, "KELO", 5) != 0) return -1;
        if (got < kHeaderBytes) return fail(msg::kTruncated);
        remaining -= kHeaderBytes;

        const std::int32_t width = std::int32_t(le::get32(head + 10));
        const std::int32_t height = std::int32_t(le::get32(head + 14));
        const int layerCount = head[18] | (head[19] << 8);
        if (layerCount < 1 || layerCount > kMaxLayers) return fail(format(msg::kBadLayerCount, layerCount));
        // No image is larger than 4000 on a side anywhere in the editor.
        if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide)
            return fail(format(msg::kBadSize, width, height));
        const std::uint64_t planeBytes = std::uint64_t(width) * std::uint64_t(height);
        // Every layer takes some bytes: a file too short for its layers is
        // refused before any plane is allocated.
        if (remaining < std::uint64_t(layerCount) * kMinLayerBytes) return fail(msg::kTruncated);

        auto doc = std::make_unique<CKelodrawDoc>();
        doc->width = width;
        doc->height = height;
        doc->transparentIndex = head[20];
        for (int i = 0; i < 256; ++i) {
            const std::uint8_t* rgb = head + 21 + 3 * i;
            doc->palette[i] = PaletteEntry{rgb[2], rgb[1], rgb[0], 0};
        }
        for (int i = 0; i < layerCount; ++i) {
            if (!planesFit(planeBytes, std::uint64_t(i) + 1)) return 0;
            std::unique_ptr<LayerRecord> layer = doc->CreateLayer();
            if (!layer) return 0;  // the allocation routine has said why
            std::uint8_t block[kLayerNameBytes + 1];
            if (remaining < sizeof block || std::fread(block, 1, sizeof block, f) != sizeof block)
                return fail(msg::kTruncated);
            remaining -= sizeof block;
            std::memcpy(layer->name.data(), block, kLayerNameBytes);
            layer->name[kLayerNameBytes - 1] = '\0';  // at most 79 bytes, always terminated
            layer->visible = block[kLayerNameBytes] ? 1 : 0;
            switch (decompressFromFile(f, layer->plane.data(), layer->plane.size(), remaining)) {
            case DecodeResult::Ok: break;
            case DecodeResult::OutOfMemory: return 0;
            case DecodeResult::Truncated:
            case DecodeResult::ReadError: return fail(msg::kTruncated);
            }
            doc->layers[i] = std::move(layer);
            doc->layerCount = std::uint16_t(i + 1);
        }
        doc->editLayer = 0;
        doc->nextLayerNumber = doc->layerCount;
        doc->contentValid = true;
        doc->modified = false;
        out = std::move(doc);
        return 1;
    }

private:
    int fail(const std::string& text) {
        reporter_.message(text, path_, MessageIcon::Error);
        return 0;
    }

    const std::string& path_;
    Reporter& reporter_;
};

} // namespace

bool readNativeFile(const std::string& path, OpenResult& result, Reporter& reporter, int windowRoom) {
    std::unique_ptr<CKelodrawDoc> doc;
    const int r = NativeReader(path, reporter).read(doc);
    if (r < 0) return importKelo2(path, result, reporter, windowRoom);
    if (r == 0) return false;
    result.documents.push_back(std::move(doc));
    return true;
}

bool writeNativeFile(CKelodrawDoc& doc, const std::string& path, bool backup, Reporter& reporter) {
    // The file is written beside the target and replaces it only when complete.
    AtomicFile file(path);
    if (!file.open()) {
        reporter.message(backup ? msg::kCreateFailed : msg::kOpenFailed, path, MessageIcon::Error);
        return false;
    }
    std::FILE* f = file.stream();

    std::uint8_t head[kHeaderBytes] = {};
    std::memcpy(head, "KELO", 4);
    le::put32(head + 10, std::uint32_t(doc.width));
    le::put32(head + 14, std::uint32_t(doc.height));
    head[18] = std::uint8_t(doc.layerCount);
    head[19] = std::uint8_t(doc.layerCount >> 8);
    head[20] = doc.transparentIndex;
    for (int i = 0; i < 256; ++i) {
        head[21 + 3 * i] = doc.palette[i].red;
        head[22 + 3 * i] = doc.palette[i].green;
        head[23 + 3 * i] = doc.palette[i].blue;
    }
    bool written = std::fwrite(head, 1, sizeof head, f) == sizeof head;

    CKeloCompList list;
    for (int i = 0; written && i < doc.layerCount; ++i) {
        const LayerRecord& layer = doc.layer(i);
        std::uint8_t block[kLayerNameBytes + 1];
        std::memcpy(block, layer.name.data(), kLayerNameBytes);
        block[kLayerNameBytes] = layer.visible;
        written = std::fwrite(block, 1, sizeof block, f) == sizeof block;
        if (!written) break;
        if (!list.compressRuns(layer.plane.data(), layer.plane.size())) return false;  // message shown
        written = list.writeFileForm(f, layer.plane.data());
        file.startWriteback();
    }
    if (!written || !file.commit()) {
        reporter.message(msg::kWriteFailed, path, MessageIcon::Error);
        return false;
    }
    if (backup)
        reporter.status(withPath(msg::kBackupStatus, path));
    else
        finishSave(doc, path, reporter);
    return true;
}

void finishSave(CKelodrawDoc& doc, const std::string& path, Reporter& reporter, bool keepKelPath) {
    const bool keep = keepKelPath && fileExtension(doc.path) == ".kel" && fileExtension(path) != ".kel";
    if (!keep) doc.path = path;
    doc.modified = false;
    reporter.status(withPath(msg::kSavedStatus, path));
}

void registerNativeFormat() {
    FileFormat format;
    format.extensions = {".kel"};
    format.read = [](const std::string& path, OpenResult& result, const OpenOptions& options, Reporter& reporter) {
        return readNativeFile(path, result, reporter, options.windowRoom);
    };
    format.write = [](CKelodrawDoc& doc, const std::string& path, const SaveOptions&, Reporter& reporter) {
        return writeNativeFile(doc, path, false, reporter);
    };
    registerFileFormat(std::move(format));
}

} // namespace kelo
