// Writer of GIF streams. The whole file is built in memory first, then written
// through AtomicFile: an error never leaves a half-written file behind, and a
// failed write keeps the old file.
#include "kelo/animation/gif/GifErrors.h"
#include "kelo/animation/gif/GifImage.h"
#include "kelo/animation/gif/GifInterlace.h"
#include "kelo/animation/gif/GifLzw.h"
#include "kelo/animation/gif/GifMessages.h"
#include "kelo/base/Allocation.h"
#include "kelo/base/AtomicFile.h"
#include "kelo/base/Progress.h"
#include "kelo/base/Reporter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>

namespace kelo {
namespace {

using gif::TextError;

// Thrown when the progress says cancel.
struct Cancelled {};

class Output {
public:
    explicit Output(std::vector<std::uint8_t>& out) : out_(out) {}
    void byte(unsigned v) { out_.push_back(std::uint8_t(v)); }
    void u16(unsigned v) {
        byte(v & 0xFF);
        byte((v >> 8) & 0xFF);
    }
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        out_.insert(out_.end(), b, b + n);
    }
    void table(const std::vector<PaletteEntry>& t) {
        for (const PaletteEntry& e : t) {
            byte(e.red);
            byte(e.green);
            byte(e.blue);
        }
    }
    // Data in sub-blocks of at most 255 bytes, then the 0 terminator.
    void subBlocks(const std::uint8_t* p, std::size_t n) {
        out_.reserve(out_.size() + n + n / 255 + 2);
        while (n > 0) {
            const std::size_t k = std::min<std::size_t>(n, 255);
            byte(unsigned(k));
            bytes(p, k);
            p += k;
            n -= k;
        }
        byte(0);
    }

private:
    std::vector<std::uint8_t>& out_;
};

// The size field b − 1 of a table of `count` entries, or -1 when the count is
// not a power of two from 2 to 256.
int sizeField(std::size_t count) {
    for (int b = 1; b <= 8; ++b)
        if (count == (std::size_t(1) << b)) return b - 1;
    return -1;
}

// The largest pixel value, scanned in blocks the compiler can vectorise.
std::uint8_t largestValue(const std::uint8_t* p, std::size_t n) {
    std::uint8_t largest = 0;
    for (std::size_t i = 0; i < n && largest != 255; i += 4096) {
        const std::size_t end = std::min(n, i + 4096);
        std::uint8_t block = 0;
        for (std::size_t k = i; k < end; ++k) block = p[k] > block ? p[k] : block;
        largest = std::max(largest, block);
    }
    return largest;
}

void build(const CGifImage& gif, std::vector<std::uint8_t>& bytes, Progress* progress) {
    Output out(bytes);
    out.bytes("GIF", 3);
    out.bytes(gif.version == 1 ? "87a" : "89a", 3);

    int screenWidth = gif.screenWidth;
    int screenHeight = gif.screenHeight;
    if (screenWidth == 0 && screenHeight == 0) {
        for (const auto& f : gif.frames) {
            screenWidth = std::max(screenWidth, f->right);
            screenHeight = std::max(screenHeight, f->bottom);
        }
    }
    if (screenWidth < 1 || screenWidth > 65535 || screenHeight < 1 || screenHeight > 65535)
        throw TextError{gif::format(gif::kBadScreenSize, screenWidth, screenHeight)};

    int resolution = gif.colourResolution;
    if (resolution == 0) {
        std::size_t largest = gif.globalTable.size();
        for (const auto& f : gif.frames) largest = std::max(largest, f->localTable.size());
        if (largest == 0 || largest > 256) throw TextError{gif::format(gif::kBadBitCount, int(largest))};
        resolution = 1;
        while ((std::size_t(1) << resolution) < largest) ++resolution;
    }
    unsigned packed = unsigned((resolution - 1) & 7) << 4;
    if (gif.sortFlag) packed |= 0x08;
    if (gif.hasGlobalTable()) {
        const int field = sizeField(gif.globalTable.size());
        if (field < 0) throw TextError{gif::format(gif::kBadGlobalCount, int(gif.globalTable.size()))};
        packed |= 0x80 | unsigned(field);
    }
    out.u16(unsigned(screenWidth));
    out.u16(unsigned(screenHeight));
    out.byte(packed);
    out.byte(gif.backgroundIndex);
    out.byte(gif.aspectRatio);
    out.table(gif.globalTable);

    const bool animated = gif.frames.size() > 1;
    if (animated && gif.loopCount != 1) {
        out.byte(0x21);
        out.byte(0xFF);
        out.byte(11);
        out.bytes("NETSCAPE2.0", 11);
        out.byte(3);
        out.byte(1);
        out.u16(gif.loopCount == 0 ? 0u : unsigned(gif.loopCount - 1));
        out.byte(0);
    }
    if (!gif.comment.empty()) {
        out.byte(0x21);
        out.byte(0xFE);
        out.subBlocks(reinterpret_cast<const std::uint8_t*>(gif.comment.data()), gif.comment.size());
    }

    Plane stored;
    std::vector<std::uint8_t> codes;
    const int total = int(gif.frames.size());
    int done = 0;
    for (const auto& framePtr : gif.frames) {
        const CGifFrame& f = *framePtr;
        const int width = f.width(), height = f.height();
        if (f.left < 0 || f.top < 0 || width < 0 || height < 0 || f.right > 65535 || f.bottom > 65535)
            throw std::invalid_argument("frame rectangle");
        const std::size_t count = std::size_t(width) * std::size_t(height);
        if (f.pixels.size() < count) throw std::invalid_argument("frame pixels");

        if (animated || f.transparent) {
            out.byte(0x21);
            out.byte(0xF9);
            out.byte(4);
            out.byte(unsigned(f.disposal & 7) << 2 | unsigned(f.userInput) << 1 | unsigned(f.transparent));
            out.u16(f.delay);
            out.byte(f.transparentIndex);
            out.byte(0);
        }
        unsigned imagePacked = 0;
        if (f.hasLocalTable()) {
            const int field = sizeField(f.localTable.size());
            if (field < 0) throw TextError{gif::format(gif::kBadLocalCount, int(f.localTable.size()))};
            imagePacked |= 0x80 | unsigned(field);
        }
        if (f.interlaced) imagePacked |= 0x40;
        if (f.sortFlag) imagePacked |= 0x20;
        out.byte(0x2C);
        out.u16(unsigned(f.left));
        out.u16(unsigned(f.top));
        out.u16(unsigned(width));
        out.u16(unsigned(height));
        out.byte(imagePacked);
        out.table(f.localTable);

        const std::uint8_t* pixels = f.pixels.data();
        if (f.interlaced && height > 1 && width > 0) {
            stored.resize(count);
            gif::interlace(pixels, stored.data(), std::size_t(width), std::size_t(height));
            pixels = stored.data();
        }
        const std::uint8_t largest = largestValue(pixels, count);
        const int m = gif::minimumCodeSize(largest);
        codes.clear();
        gif::encodeLzw(pixels, count, m, codes);
        out.byte(unsigned(m));
        out.subBlocks(codes.data(), codes.size());
        if (!reportProgress(progress, ++done, total)) throw Cancelled{};
    }
    out.byte(0x3B);
}

} // namespace

bool CGifImage::WriteMemory(std::vector<std::uint8_t>& out, const std::string& name, Reporter& reporter,
                            Progress* progress) const {
    out.clear();
    if (frames.empty()) {
        reporter.message(gif::kNoImage, name, MessageIcon::Error);
        return false;
    }
    try {
        build(*this, out, progress);
    } catch (const Cancelled&) {
        out.clear();
        return false;
    } catch (const TextError& e) {
        reporter.message(gif::format(gif::kWriteTextError, e.text, name), name, MessageIcon::Error);
        out.clear();
        return false;
    } catch (const std::bad_alloc&) {
        reportAllocationFailure("CGifImage::Write()");
        out.clear();
        return false;
    } catch (...) {
        reporter.message(gif::format(gif::kWriteUnknownError, name), name, MessageIcon::Error);
        out.clear();
        return false;
    }
    return true;
}

bool CGifImage::Write(const std::string& path, Reporter& reporter, Progress* progress) const {
    std::vector<std::uint8_t> bytes;
    if (!WriteMemory(bytes, path, reporter, progress)) return false;
    AtomicFile file(path);
    if (!file.open()) {
        reporter.message(std::string(gif::kOpenFailed) + path, path, MessageIcon::Error);
        return false;
    }
    if (!file.write(bytes.data(), bytes.size()) || !file.commit()) {
        reporter.message(gif::format(gif::kWriteFileError, path), path, MessageIcon::Error);
        return false;
    }
    return true;
}

} // namespace kelo
