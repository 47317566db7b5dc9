#include "kelo/document/formats/PngFile.h"

#include "kelo/base/Allocation.h"
#include "kelo/base/Reporter.h"
#include "kelo/document/formats/FlatSave.h"
#include "kelo/document/formats/FormatMessages.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>
#include <vector>

namespace kelo {
namespace {

namespace msg = format_messages;

// The most of a file the reader takes in: a 4000 × 4000 picture stored
// without any compression is about 16 MB.
constexpr std::size_t kReadLimit = std::size_t(256) << 20;

void ignoreWarning(png_structp, png_const_charp) {}
void failOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

struct MemorySource {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    if (count > source->size - source->at) png_error(png, "unexpected end of file");
    std::memcpy(out, source->data + source->at, count);
    source->at += count;
}

void writeToBytes(png_structp png, png_bytep data, png_size_t count) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    bool grown = true;
    try {
        out->insert(out->end(), data, data + count);
    } catch (const std::bad_alloc&) {
        grown = false;
    }
    if (!grown) png_error(png, "out of memory");
}

void flushNothing(png_structp) {}

enum class ReadStatus { Ok, Damaged, TooLarge, TooDeep, ColourType, OutOfMemory };

// Everything the reading steps share. The steps run under libpng's setjmp:
// they keep no object with a destructor on their own stack.
struct ReadJob {
    png_structp png = nullptr;
    png_infop info = nullptr;
    IndexedImage* image = nullptr;
    std::vector<png_bytep>* rows = nullptr;
};

ReadStatus readSteps(ReadJob& job) {
    if (setjmp(png_jmpbuf(job.png))) return ReadStatus::Damaged;
    png_structp png = job.png;
    png_infop info = job.info;
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colourType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr);
    if (width > png_uint_32(kMaxImageSide) || height > png_uint_32(kMaxImageSide)) return ReadStatus::TooLarge;
    if (depth > 8) return ReadStatus::TooDeep;
    if (colourType != PNG_COLOR_TYPE_PALETTE) return ReadStatus::ColourType;

    IndexedImage& image = *job.image;
    image.width = int(width);
    image.height = int(height);
    image.bitsPerPixel = depth;
    png_colorp plte = nullptr;
    int entries = 0;
    if (png_get_PLTE(png, info, &plte, &entries) & PNG_INFO_PLTE) {
        entries = entries < 256 ? entries : 256;
        for (int i = 0; i < entries; ++i) image.palette[std::size_t(i)] = rgb(plte[i].red, plte[i].green, plte[i].blue);
        image.colourCount = entries;
    }
    png_bytep alpha = nullptr;
    int alphaCount = 0;
    if (png_get_tRNS(png, info, &alpha, &alphaCount, nullptr) & PNG_INFO_tRNS) {
        for (int i = 0; i < alphaCount && i < 256; ++i)
            if (alpha[i] == 0) {
                image.transparentIndex = i;
                break;
            }
    }
    if (depth < 8) png_set_packing(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (!allocate(image.pixels, std::size_t(width) * height, "png", false)) return ReadStatus::OutOfMemory;
    job.rows->resize(height);
    for (png_uint_32 y = 0; y < height; ++y) (*job.rows)[y] = image.pixels.data() + std::size_t(y) * width;
    png_read_image(png, job.rows->data());
    return ReadStatus::Ok;
}

struct WriteJob {
    png_structp png = nullptr;
    png_infop info = nullptr;
    int width = 0, height = 0;
    const PngWriteSettings* settings = nullptr;
    png_color* palette = nullptr;
    int entries = 0;
    png_byte* alpha = nullptr;
    int alphaCount = 0;
    png_bytepp rows = nullptr;
};

bool writeSteps(WriteJob& job) {
    if (setjmp(png_jmpbuf(job.png))) return false;
    png_structp png = job.png;
    png_set_IHDR(png, job.info, png_uint_32(job.width), png_uint_32(job.height), job.settings->sixteenColours ? 4 : 8,
                 PNG_COLOR_TYPE_PALETTE, job.settings->interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, job.info, job.palette, job.entries);
    if (job.alphaCount > 0) png_set_tRNS(png, job.info, job.alpha, job.alphaCount, nullptr);
    // Indexed pictures compress best unfiltered; zlib level 7 (one above
    // libpng's default) makes files about 2 % smaller for a third more time,
    // and no larger than those of the other common tools.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 7);
    png_write_info(png, job.info);
    png_write_image(png, job.rows);
    png_write_end(png, job.info);
    return true;
}

class PngReadStructs {
public:
    explicit PngReadStructs(png_structp png) : png_(png) {}
    ~PngReadStructs() { png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr); }
    png_infop& info() { return info_; }

private:
    png_structp png_;
    png_infop info_ = nullptr;
};

} // namespace

bool decodePng(const std::uint8_t* data, std::size_t size, IndexedImage& out, const std::string& path,
               Reporter& reporter) {
    auto fail = [&](const char* text) {
        out.pixels.clear();
        reporter.message(text, path, MessageIcon::Error);
        return false;
    };
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failOnError, ignoreWarning);
    if (!png) return fail(msg::kPngCreate);
    PngReadStructs structs(png);
    structs.info() = png_create_info_struct(png);
    if (!structs.info()) return fail(msg::kPngInit);
    png_set_chunk_malloc_max(png, 16u << 20);
    MemorySource source{data, size, 0};
    png_set_read_fn(png, &source, readFromMemory);

    out = IndexedImage{};
    std::vector<png_bytep> rows;
    rows.reserve(kMaxImageSide);  // no allocation once libpng runs
    ReadJob job{png, structs.info(), &out, &rows};
    switch (readSteps(job)) {
    case ReadStatus::Ok: return true;
    case ReadStatus::Damaged: return fail(msg::kReadInexact);
    case ReadStatus::TooLarge: return fail(msg::kTooLarge);
    case ReadStatus::TooDeep: return fail(msg::kTooManyColours);
    case ReadStatus::ColourType: return fail(msg::kPngColourType);
    case ReadStatus::OutOfMemory: out.pixels.clear(); return false;  // the allocation routine has said so
    }
    return false;
}

bool readPngFile(const std::string& path, IndexedImage& out, Reporter& reporter) {
    Bytes bytes;
    return readFileBytes(path, kReadLimit, bytes, reporter, "png") &&
           decodePng(bytes.data(), bytes.size(), out, path, reporter);
}

bool encodePng(const std::uint8_t* pixels, int width, int height, const Palette& palette,
               const PngWriteSettings& settings, Bytes& out, const std::string& path, Reporter& reporter) {
    const int entries = settings.sixteenColours ? 16 : 256;
    png_color plte[256];
    for (int i = 0; i < entries; ++i) plte[i] = png_color{palette[std::size_t(i)].red, palette[std::size_t(i)].green,
                                                          palette[std::size_t(i)].blue};
    png_byte alpha[256];
    int alphaCount = 0;
    if (settings.transparent && settings.transparentIndex >= 0 && settings.transparentIndex < entries) {
        alphaCount = settings.transparentIndex + 1;
        std::memset(alpha, 255, sizeof alpha);
        alpha[settings.transparentIndex] = 0;
    }

    // Row pointers into the plane (8 bits) or into packed rows (4 bits).
    const std::size_t w = std::size_t(width);
    Plane packed;
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    if (settings.sixteenColours) {
        const std::size_t stride = (w + 1) / 2;
        if (!allocate(packed, stride * std::size_t(height), "png save", true)) return false;
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* src = pixels + std::size_t(y) * w;
            std::uint8_t* dst = packed.data() + std::size_t(y) * stride;
            for (std::size_t x = 0; x < w; ++x) {
                const std::uint8_t v = src[x] < 16 ? src[x] : 0;
                dst[x / 2] |= std::uint8_t(x % 2 ? v : v << 4);
            }
            rows[std::size_t(y)] = dst;
        }
    } else {
        for (int y = 0; y < height; ++y) rows[std::size_t(y)] = const_cast<png_bytep>(pixels + std::size_t(y) * w);
    }

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failOnError, ignoreWarning);
    if (!png) {
        reporter.message(msg::kPngCreate, path, MessageIcon::Error);
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        reporter.message(msg::kPngInit, path, MessageIcon::Error);
        return false;
    }
    out.clear();
    out.reserve(w * std::size_t(height) / 4 + 4096);
    png_set_write_fn(png, &out, writeToBytes, flushNothing);
    WriteJob job{png, info, width, height, &settings, plte, entries, alpha, alphaCount, rows.data()};
    const bool written = writeSteps(job);
    png_destroy_write_struct(&png, &info);
    if (!written) reporter.message(msg::kWriteFailed, path, MessageIcon::Error);
    return written;
}

std::string pngPathFor(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    return path.find('.', nameStart) == std::string::npos ? path + ".png" : path;
}

bool writePngFile(const std::string& path, const std::uint8_t* pixels, int width, int height,
                  const Palette& palette, const PngWriteSettings& settings, Reporter& reporter) {
    const std::string target = pngPathFor(path);
    Bytes bytes;
    return encodePng(pixels, width, height, palette, settings, bytes, target, reporter) &&
           saveFileBytes(target, bytes, reporter);
}

void registerPngFormat() {
    FileFormat format;
    format.extensions = {".png"};
    format.read = singlePictureReader(readPngFile);
    format.write = [](CKelodrawDoc& doc, const std::string& path, const SaveOptions& options, Reporter& reporter) {
        FlatSave how;
        how.layerWarningName = "PNG";
        return saveFlattened(doc, path, options, reporter, how, [&](const Plane& flat) {
            PngWriteSettings settings;
            settings.transparent = doc.colourKeyEnabled;
            settings.transparentIndex = saveBackgroundIndex(doc, options);
            settings.sixteenColours = doc.sixteenColour;
            return writePngFile(path, flat.data(), doc.width, doc.height, doc.palette, settings, reporter);
        });
    };
    registerFileFormat(std::move(format));
}

} // namespace kelo
