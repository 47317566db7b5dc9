#include "kelo/document/Kelo2Import.h"

#include "kelo/document/KelodrawDoc.h"
#include "kelo/base/TextCodec.h"
#include "kelo/base/Allocation.h"
#include "kelo/base/Reporter.h"

#include "kelo/base/InputFile.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

namespace kelo {
namespace {

namespace msg = kelo2_messages;

constexpr std::size_t kInflatePiece = 10240;
// Deflate cannot expand its input by more than about 1032 to 1; a stated
// size beyond that can never be reached and is refused before allocating.
constexpr std::uint64_t kMaxInflateRatio = 1032;

enum Tag : std::uint16_t {
    // top level
    kBitsPerPixel = 1000,
    kPalettePerImage = 2002,
    kImage = 2003,
    kColourCount = 3001,
    kPalette = 3003,
    kCurrentPalette = 3004,
    kTransparentIndex = 3006,
    // image
    kName = 1000,
    kIdentifier = 1001,
    kWidth = 1005,
    kHeight = 1006,
    kImagePalette = 1007,
    kLayer = 2003,
    // palette
    kColours = 1005,
    // layer
    kVisible = 1005,
    kPixels = 1006,
};

struct Chunk {
    std::uint16_t tag = 0;
    const std::uint8_t* data = nullptr;
    std::uint32_t size = 0;
};

// Walks one chunk sequence; a chunk whose header or data reach past the end of
// the sequence is an error.
class ChunkSequence {
public:
    ChunkSequence(const std::uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}
    ChunkSequence(const Chunk& c) : ChunkSequence(c.data, c.size) {}
    // false at the end (ok) or on damage (error set).
    bool next(Chunk& c) {
        if (p_ == end_) return false;
        if (std::size_t(end_ - p_) < 6) return broken(0);
        c.tag = std::uint16_t(p_[0] | (p_[1] << 8));
        c.size = std::uint32_t(p_[2]) | (std::uint32_t(p_[3]) << 8) | (std::uint32_t(p_[4]) << 16) |
                 (std::uint32_t(p_[5]) << 24);
        if (c.size > std::size_t(end_ - p_) - 6) return broken(c.tag);
        c.data = p_ + 6;
        p_ += 6 + std::size_t(c.size);
        return true;
    }
    bool damaged() const { return damagedTag_.has_value(); }
    int damagedTag() const { return damagedTag_.value_or(0); }

private:
    bool broken(int tag) {
        damagedTag_ = tag;
        p_ = end_;
        return false;
    }
    const std::uint8_t* p_;
    const std::uint8_t* end_;
    std::optional<int> damagedTag_;
};

// Little-endian integer of `bytes` bytes from a chunk that must hold them.
bool integer(const Chunk& c, int bytes, std::uint32_t& out) {
    if (c.size < std::uint32_t(bytes)) return false;
    out = 0;
    for (int i = 0; i < bytes; ++i) out |= std::uint32_t(c.data[i]) << (8 * i);
    return true;
}

struct Kelo2Layer {
    std::string_view name;
    std::uint8_t visible = 1;
    const std::uint8_t* pixels = nullptr;
    std::size_t pixelBytes = 0;
};

struct Kelo2Image {
    std::uint32_t width = 0, height = 0;
    std::uint32_t paletteId = 0;
    std::vector<Kelo2Layer> layers;  // the first 128: the rest are dropped
};

struct Kelo2Palette {
    std::uint32_t id = 0;
    const std::uint8_t* colours = nullptr;  // blue, green, red
    std::size_t colourBytes = 0;
};

// The parsed file: views into the inflated chunk stream. Only what can be
// used is collected, so memory follows what is kept, not what the file
// claims: at most `imageRoom` images of at most 128 layers, and the palettes
// those images take.
struct Kelo2File {
    std::optional<std::uint32_t> bitsPerPixel;
    bool palettePerImage = false;
    std::vector<Kelo2Image> images;
    bool moreImages = false;  // images beyond those were found
    std::optional<std::uint32_t> colourCount;
    std::uint32_t currentPalette = 0;  // number of the current palette; 0 without tag 3004
    std::uint8_t transparentIndex = 0;
    std::optional<Kelo2Palette> current;  // the palette of that number
    std::vector<Kelo2Palette> named;      // the first palette with each identifier an image names
};

class Parser {
public:
    // The collected text on failure, empty on success. Every chunk is
    // checked, also those of images and layers that are not kept.
    std::string parse(const Plane& stream, std::size_t imageRoom, Kelo2File& file) {
        ChunkSequence top(stream.data(), stream.size());
        Chunk c;
        std::uint32_t v = 0;
        while (top.next(c)) {
            switch (c.tag) {
            case kBitsPerPixel:
                if (!integer(c, 1, v)) return broken(c.tag);
                file.bitsPerPixel = v;
                break;
            case kPalettePerImage:
                if (!integer(c, 1, v)) return broken(c.tag);
                file.palettePerImage = v != 0;
                break;
            case kImage: {
                Kelo2Image image;
                if (!parseImage(c, image)) return error_;
                if (file.images.size() < imageRoom)
                    file.images.push_back(std::move(image));
                else
                    file.moreImages = true;
                break;
            }
            case kColourCount:
                if (!integer(c, 2, v)) return broken(c.tag);
                file.colourCount = v;
                break;
            case kPalette: {
                Kelo2Palette palette;
                if (!parsePalette(c, palette)) return error_;
                break;
            }
            case kCurrentPalette:
                if (!integer(c, 4, v)) return broken(c.tag);
                file.currentPalette = v;
                break;
            case kTransparentIndex:
                if (!integer(c, 4, v)) return broken(c.tag);
                file.transparentIndex = std::uint8_t(v);
                break;
            default: break;  // read past by its length
            }
        }
        if (top.damaged()) return broken(top.damagedTag());
        collectPalettes(stream, file);
        return {};
    }

private:
    // Second walk, once the current palette's number and the images are
    // known: keeps the palettes that can be chosen.
    void collectPalettes(const Plane& stream, Kelo2File& file) {
        ChunkSequence top(stream.data(), stream.size());
        Chunk c;
        std::uint32_t number = 0;
        while (top.next(c)) {
            if (c.tag != kPalette) continue;
            Kelo2Palette palette;
            parsePalette(c, palette);  // checked in the first walk
            if (number++ == file.currentPalette) file.current = palette;
            if (!file.palettePerImage) continue;
            const auto named = [&](const Kelo2Palette& p) { return p.id == palette.id; };
            const auto wants = [&](const Kelo2Image& i) { return i.paletteId == palette.id; };
            if (std::none_of(file.named.begin(), file.named.end(), named) &&
                std::any_of(file.images.begin(), file.images.end(), wants))
                file.named.push_back(palette);
        }
    }

    bool parseImage(const Chunk& chunk, Kelo2Image& image) {
        ChunkSequence seq(chunk);
        Chunk c;
        std::uint32_t v = 0;
        while (seq.next(c)) {
            switch (c.tag) {
            case kWidth:
                if (!integer(c, 2, image.width)) return brokenAt(c.tag);
                break;
            case kHeight:
                if (!integer(c, 2, image.height)) return brokenAt(c.tag);
                break;
            case kImagePalette:
                if (!integer(c, 4, image.paletteId)) return brokenAt(c.tag);
                break;
            case kLayer: {
                Kelo2Layer layer;
                ChunkSequence ls(c);
                Chunk lc;
                while (ls.next(lc)) {
                    if (lc.tag == kName) {
                        layer.name = std::string_view(reinterpret_cast<const char*>(lc.data), lc.size);
                    } else if (lc.tag == kVisible) {
                        if (!integer(lc, 1, v)) return brokenAt(lc.tag);
                        layer.visible = v ? 1 : 0;
                    } else if (lc.tag == kPixels) {
                        layer.pixels = lc.data;
                        layer.pixelBytes = lc.size;
                    }
                }
                if (ls.damaged()) return brokenAt(ls.damagedTag());
                if (image.layers.size() < std::size_t(kMaxLayers)) image.layers.push_back(layer);
                break;
            }
            default: break;
            }
        }
        if (seq.damaged()) return brokenAt(seq.damagedTag());
        return true;
    }

    bool parsePalette(const Chunk& chunk, Kelo2Palette& palette) {
        ChunkSequence seq(chunk);
        Chunk c;
        while (seq.next(c)) {
            if (c.tag == kIdentifier) {
                if (!integer(c, 4, palette.id)) return brokenAt(c.tag);
            } else if (c.tag == kColours) {
                palette.colours = c.data;
                palette.colourBytes = c.size;
            }
        }
        if (seq.damaged()) return brokenAt(seq.damagedTag());
        return true;
    }

    std::string broken(int tag) {
        brokenAt(tag);
        return error_;
    }
    bool brokenAt(int tag) {
        char text[160];
        std::snprintf(text, sizeof text, msg::kBrokenChunk, tag);
        if (!error_.empty()) error_ += "\n";
        error_ += text;
        return false;
    }
    std::string error_;
};

std::string formatted(const char* pattern, int a, int b = 0) {
    char text[256];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

class Importer {
public:
    Importer(const std::string& path, Reporter& reporter, int windowRoom)
        : path_(path), reporter_(reporter), imageRoom_(std::size_t(std::clamp(windowRoom, 0, kWindowLimit))) {}

    bool run(OpenResult& result) {
        Plane stream;
        if (!inflateFile(stream)) return false;
        Kelo2File file;
        const std::string error = Parser().parse(stream, imageRoom_, file);
        if (!error.empty()) return fail(error);
        if (!check(file)) return false;

        std::vector<std::unique_ptr<CKelodrawDoc>> documents;
        for (std::size_t k = 0; k < file.images.size(); ++k) {
            auto doc = build(file, k);
            if (!doc) return false;  // allocation message shown
            documents.push_back(std::move(doc));
        }
        for (auto& doc : documents) result.documents.push_back(std::move(doc));
        // The images that found no window are not opened, as when a window
        // cannot be had for a new document.
        if (file.moreImages) reportWindowLimit(reporter_);
        return true;
    }

private:
    bool fail(const std::string& text, MessageIcon icon = MessageIcon::Error) {
        reporter_.message(text, path_, icon);
        return false;
    }

    bool inflateFile(Plane& stream) {
        InputFile file(path_);
        if (!file.isOpen()) return fail(msg::kOpenFailed);
        std::FILE* f = file.stream();

        std::uint8_t head[12];
        const std::size_t got = std::fread(head, 1, sizeof head, f);
        if (got < 5 || std::memcmp(head, "KELO2", 5) != 0) return fail(msg::kNotKelo2);
        if (got < 7) return fail(msg::kTruncatedHeader);
        const int version = head[5] | (head[6] << 8);
        if (version > 0) reporter_.message(msg::kNewerVersion, path_, MessageIcon::Warning);
        if (got < 8) return fail(msg::kTruncatedHeader);
        if (head[7] != 1) return fail(msg::kUnknownCompression);
        if (got < 12) return fail(msg::kTruncatedHeader);
        const std::uint32_t size = std::uint32_t(head[8]) | (std::uint32_t(head[9]) << 8) |
                                   (std::uint32_t(head[10]) << 16) | (std::uint32_t(head[11]) << 24);
        const std::uint64_t compressed = file.size() - sizeof head;
        if (size > compressed * kMaxInflateRatio + 64) return fail(msg::kInflateError);
        if (!allocate(stream, size, "KELO2読み込みテンポラリメモリ", false)) return false;

        z_stream z{};
        if (inflateInit(&z) != Z_OK) return fail(msg::kZlibInit);
        std::uint8_t piece[kInflatePiece];
        std::uint8_t none = 0;  // zlib wants an output pointer even for S = 0
        z.next_out = size ? stream.data() : &none;
        z.avail_out = size;
        int ret = Z_OK;
        while (ret != Z_STREAM_END) {
            if (z.avail_in == 0) {
                const std::size_t n = std::fread(piece, 1, sizeof piece, f);
                if (n == 0) break;  // the stream ended before its end marker
                z.next_in = piece;
                z.avail_in = uInt(n);
            }
            ret = inflate(&z, Z_NO_FLUSH);
            if (ret != Z_OK && ret != Z_STREAM_END) break;  // damaged data, or more than S bytes
        }
        const bool complete = ret == Z_STREAM_END && z.total_out == size;
        inflateEnd(&z);
        if (!complete) return fail(msg::kInflateError);
        return true;
    }

    // Everything this program cannot take is refused before any document is made.
    bool check(const Kelo2File& file) {
        const std::uint32_t bpp = file.bitsPerPixel.value_or(0);
        if (bpp > 8) return fail(msg::kTooManyColours);
        if (bpp != 1 && bpp != 4 && bpp != 8) return fail(formatted(msg::kUnsupportedDepth, int(bpp)));
        if (file.images.empty()) {
            if (!file.moreImages) return fail(msg::kNoImage);
            reportWindowLimit(reporter_);  // no window left for even one
            return false;
        }
        for (std::size_t k = 0; k < file.images.size(); ++k) {
            const Kelo2Image& image = file.images[k];
            const int number = int(k) + 1;
            if (image.width == 0 || image.height == 0 || image.width > std::uint32_t(kMaxImageSide) ||
                image.height > std::uint32_t(kMaxImageSide))
                return fail(formatted(msg::kBadImageSize, int(image.width), int(image.height)));
            if (image.layers.empty()) return fail(formatted(msg::kNoLayer, number));
            if (colourCount(file, paletteFor(file, image)) == 0) return fail(formatted(msg::kNoPalette, number));
            const std::size_t planeSize = std::size_t(image.width) * image.height;
            for (const Kelo2Layer& layer : image.layers)
                if (layer.pixelBytes < planeSize) return fail(formatted(msg::kShortPlane, number));
        }
        return true;
    }

    // The image's own palette when the file gives each image one (tag 2002)
    // and one carries its identifier, else the current palette (tag 3004,
    // palette 0 when the file has no such tag); null when neither exists.
    static const Kelo2Palette* paletteFor(const Kelo2File& file, const Kelo2Image& image) {
        if (file.palettePerImage)
            for (const auto& p : file.named)
                if (p.id == image.paletteId) return &p;
        return file.current ? &*file.current : nullptr;
    }

    static std::size_t colourCount(const Kelo2File& file, const Kelo2Palette* palette) {
        if (!palette) return 0;
        std::size_t n = palette->colourBytes / 3;
        if (file.colourCount && *file.colourCount < n) n = *file.colourCount;
        return n < 256 ? n : 256;
    }

    std::unique_ptr<CKelodrawDoc> build(const Kelo2File& file, std::size_t k) {
        const Kelo2Image& image = file.images[k];
        auto doc = std::make_unique<CKelodrawDoc>();
        doc->width = std::int32_t(image.width);
        doc->height = std::int32_t(image.height);
        doc->transparentIndex = file.transparentIndex;
        const Kelo2Palette* palette = paletteFor(file, image);
        const std::size_t colours = colourCount(file, palette);
        for (std::size_t i = 0; i < colours; ++i) {
            const std::uint8_t* bgr = palette->colours + 3 * i;
            doc->palette[i] = PaletteEntry{bgr[0], bgr[1], bgr[2], 0};
        }
        for (std::size_t i = 0; i < image.layers.size(); ++i) {
            const Kelo2Layer& source = image.layers[i];
            std::unique_ptr<LayerRecord> layer = doc->CreateLayer();
            if (!layer) return nullptr;
            const std::string name = cutCp932(source.name, kLayerNameBytes - 1);
            std::fill(layer->name.begin(), layer->name.end(), '\0');
            std::memcpy(layer->name.data(), name.data(), name.size());
            layer->visible = source.visible;
            std::memcpy(layer->plane.data(), source.pixels, layer->plane.size());
            doc->layers[i] = std::move(layer);
            doc->layerCount = std::uint16_t(i + 1);
        }
        doc->editLayer = 0;
        doc->nextLayerNumber = doc->layerCount;
        doc->contentValid = true;
        if (k > 0) {
            // A further image opens like a new document of its own.
            doc->modified = true;
            std::string base = path_;
            const auto slash = base.find_last_of('/');
            if (slash != std::string::npos) base.erase(0, slash + 1);
            const auto dot = base.find_last_of('.');
            if (dot != std::string::npos && dot > 0) base.erase(dot);
            char suffix[16];
            std::snprintf(suffix, sizeof suffix, "_%03d", int(k));
            doc->suggestedName = base + suffix;
        }
        return doc;
    }

    const std::string& path_;
    Reporter& reporter_;
    std::size_t imageRoom_;
};

} // namespace

bool importKelo2(const std::string& path, OpenResult& result, Reporter& reporter, int windowRoom) {
    return Importer(path, reporter, windowRoom).run(result);
}

} // namespace kelo
