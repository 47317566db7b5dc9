// Block-by-block reader of GIF87a / GIF89a streams.
#include "kelo/animation/gif/GifErrors.h"
#include "kelo/animation/gif/GifImage.h"
#include "kelo/animation/gif/GifInterlace.h"
#include "kelo/animation/gif/GifLzw.h"
#include "kelo/animation/gif/GifMessages.h"
#include "kelo/document/KelodrawDoc.h"
#include "kelo/base/Allocation.h"
#include "kelo/base/InputFile.h"
#include "kelo/base/Reporter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace kelo {
namespace {

using gif::FileError;
using gif::TextError;

// Pixels that the code streams of a file leave unreached (they read as 0) are
// memory the file does not pay for; a file whose frames claim more than this
// many such pixels in all is refused as damaged before they are allocated.
constexpr std::size_t kUnreachedBudget = std::size_t(64) << 20;

// The most pixels `bytes` bytes of codes can produce: every code takes at
// least m + 1 bits and no string is longer than 4096 bytes.
std::size_t mostPixelsFrom(std::size_t bytes, int m) {
    const std::size_t codes = bytes / std::size_t(m + 1) * 8 + 8;
    return codes > (std::size_t(-1) >> 13) ? std::size_t(-1) : codes * 4096;
}

// A cursor over the file's bytes; every short read is a file error.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool atEnd() const { return pos_ >= size_; }
    std::uint8_t byte() {
        if (pos_ >= size_) throw FileError{};
        return data_[pos_++];
    }
    std::uint16_t u16() {
        const std::uint8_t lo = byte();
        return std::uint16_t(lo | (byte() << 8));
    }
    const std::uint8_t* take(std::size_t n) {
        if (size_ - pos_ < n) throw FileError{};
        const std::uint8_t* p = data_ + pos_;
        pos_ += n;
        return p;
    }
    std::size_t position() const { return pos_; }
    void seek(std::size_t pos) { pos_ = pos; }
    // Skips data sub-blocks up to and including the 0 terminator.
    void skipSubBlocks() {
        for (std::uint8_t n = byte(); n != 0; n = byte()) take(n);
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

std::vector<PaletteEntry> readTable(Input& in, int sizeField) {
    const std::size_t count = std::size_t(1) << (sizeField + 1);
    const std::uint8_t* p = in.take(count * 3);
    std::vector<PaletteEntry> table(count);
    for (std::size_t i = 0; i < count; ++i) table[i] = rgb(p[3 * i], p[3 * i + 1], p[3 * i + 2]);
    return table;
}

class Parser {
public:
    Parser(CGifImage& gif, Input& in, const std::string& name, Reporter& reporter)
        : gif_(gif), in_(in), name_(name), reporter_(reporter) {}

    void run() {
        header();
        screen();
        for (;;) {
            if (in_.atEnd()) break;
            const std::uint8_t introducer = in_.byte();
            if (introducer == 0x3B) break;
            if (introducer == 0x2C)
                image();
            else if (introducer == 0x21)
                extension();
            else
                throw FileError{};
        }
        // A graphic control extension that no image followed describes nothing.
        if (pending_) gif_.frames.pop_back();
    }

private:
    void header() {
        const std::uint8_t* sig = in_.take(3);
        if (std::memcmp(sig, "GIF", 3) != 0) throw TextError{gif::kNotGif};
        const std::uint8_t* ver = in_.take(3);
        if (std::memcmp(ver, "87a", 3) == 0)
            gif_.version = 1;
        else if (std::memcmp(ver, "89a", 3) == 0)
            gif_.version = 2;
        else
            throw TextError{gif::format(gif::kBadVersion, std::string(reinterpret_cast<const char*>(ver), 3))};
    }

    void screen() {
        gif_.screenWidth = in_.u16();
        gif_.screenHeight = in_.u16();
        const std::uint8_t packed = in_.byte();
        gif_.backgroundIndex = in_.byte();
        gif_.aspectRatio = in_.byte();
        gif_.colourResolution = std::uint8_t(((packed >> 4) & 7) + 1);
        if (packed & 0x80) {
            gif_.globalTable = readTable(in_, packed & 7);
            gif_.sortFlag = (packed & 0x08) != 0;
        }
    }

    void image() {
        CGifFrame* frame;
        if (pending_) {
            frame = gif_.frames.back().get();
            pending_ = false;
        } else {
            frame = &gif_.addFrame();
        }
        frame->left = in_.u16();
        frame->top = in_.u16();
        const int width = in_.u16();
        const int height = in_.u16();
        // Nothing can use a frame above 4000 on a side; refuse it before its
        // pixels are allocated.
        if (width > kMaxImageSide || height > kMaxImageSide)
            throw gif::Refused{gif::format(gif::kImageTooLarge, width, height)};
        frame->right = frame->left + width;
        frame->bottom = frame->top + height;
        const std::uint8_t packed = in_.byte();
        frame->interlaced = (packed & 0x40) != 0;
        if (packed & 0x80) {
            frame->localTable = readTable(in_, packed & 7);
            frame->sortFlag = (packed & 0x20) != 0;
        }
        imageData(*frame, std::size_t(width), std::size_t(height));
    }

    void imageData(CGifFrame& frame, std::size_t width, std::size_t height) {
        const int m = in_.byte();
        if (m == 0 || m > 8) throw TextError{gif::format(gif::kBadCodeSize, m)};
        // Measure the sub-blocks, then gather them into one buffer.
        const std::size_t start = in_.position();
        std::size_t total = 0;
        for (std::uint8_t n = in_.byte(); n != 0; n = in_.byte()) {
            in_.take(n);
            total += n;
        }
        const std::size_t end = in_.position();
        codes_.resize(total);
        in_.seek(start);
        std::size_t at = 0;
        for (std::uint8_t n = in_.byte(); n != 0; n = in_.byte()) {
            std::memcpy(codes_.data() + at, in_.take(n), n);
            at += n;
        }
        in_.seek(end);

        const std::size_t count = width * height;
        const std::size_t most = mostPixelsFrom(codes_.size(), m);
        if (count > most && count - most > kUnreachedBudget - unreached_) throw FileError{};
        if (!allocate(frame.pixels, count, "CGifImage::Read()", true)) throw gif::Abandoned{};
        const std::size_t decoded = gif::decodeLzw(codes_.data(), codes_.size(), m, frame.pixels.data(), count);
        if (count - decoded > kUnreachedBudget - unreached_) throw FileError{};
        unreached_ += count - decoded;
        // Pixels a short code stream does not reach are 0.
        std::fill(frame.pixels.begin() + std::ptrdiff_t(decoded), frame.pixels.end(), std::uint8_t(0));
        if (frame.interlaced && height > 1 && width > 0) {
            Plane temp;
            if (!allocate(temp, count, "CGifImage::Read()", false)) throw gif::Abandoned{};
            gif::deinterlace(frame.pixels.data(), temp.data(), width, height);
        }
    }

    void extension() {
        const std::uint8_t label = in_.byte();
        switch (label) {
        case 0xF9: graphicControl(); break;
        case 0x01:
            reporter_.message(gif::kPlainTextSkipped, name_, MessageIcon::Information);
            in_.skipSubBlocks();
            break;
        case 0xFE: {
            std::string text;
            for (std::uint8_t n = in_.byte(); n != 0; n = in_.byte())
                text.append(reinterpret_cast<const char*>(in_.take(n)), n);
            gif_.comment = std::move(text);
            break;
        }
        case 0xFF: application(); break;
        default: throw FileError{};
        }
    }

    void graphicControl() {
        // A second control block before any image replaces the first.
        CGifFrame* frame = pending_ ? gif_.frames.back().get() : &gif_.addFrame();
        pending_ = true;
        if (in_.byte() != 4) throw TextError{gif::kBadGraphicControl};
        const std::uint8_t packed = in_.byte();
        frame->delay = in_.u16();
        frame->transparentIndex = in_.byte();
        if (in_.byte() != 0) throw TextError{gif::kBadGraphicControl};
        frame->transparent = (packed & 1) != 0;
        frame->userInput = (packed & 2) != 0;
        frame->disposal = std::uint8_t((packed >> 2) & 7);
    }

    void application() {
        const std::size_t mark = in_.position();
        const std::uint8_t size = in_.byte();
        bool netscape = false;
        if (size == 11) {
            const std::uint8_t* id = in_.take(11);
            netscape = std::memcmp(id, "NETSCAPE", 8) == 0 && std::memcmp(id + 8, "2.0", 3) == 0;
        }
        if (!netscape) {
            reporter_.message(gif::kForeignApplication, name_, MessageIcon::Warning);
            in_.seek(mark);
            in_.skipSubBlocks();
            return;
        }
        bool good = in_.byte() == 3 && in_.byte() == 1;
        std::uint16_t loops = 0;
        if (good) {
            loops = in_.u16();
            good = in_.byte() == 0;
        }
        if (!good) {
            reporter_.message(gif::kBadAnimationData, name_, MessageIcon::Warning);
            in_.seek(mark);
            in_.skipSubBlocks();
            return;
        }
        gif_.loopCount = loops;
    }

    CGifImage& gif_;
    Input& in_;
    const std::string& name_;
    Reporter& reporter_;
    bool pending_ = false;
    std::vector<std::uint8_t> codes_;
    std::size_t unreached_ = 0;  // pixels of the frames so far that no code reached
};

} // namespace

CGifFrame& CGifImage::addFrame() {
    frames.push_back(std::make_unique<CGifFrame>());
    return *frames.back();
}

bool CGifImage::ReadMemory(const std::uint8_t* data, std::size_t size, const std::string& name,
                           Reporter& reporter) {
    *this = CGifImage{};
    Input in(data, size);
    try {
        Parser(*this, in, name, reporter).run();
    } catch (const FileError&) {
        reporter.message(gif::format(gif::kReadFileError, name), name, MessageIcon::Error);
        frames.clear();
        return false;
    } catch (const TextError& e) {
        reporter.message(gif::format(gif::kReadTextError, e.text, name), name, MessageIcon::Error);
        frames.clear();
        return false;
    } catch (const gif::Refused& e) {
        reporter.message(e.text, name, MessageIcon::Error);
        frames.clear();
        return false;
    } catch (const gif::Abandoned&) {
        frames.clear();
        return false;
    } catch (const std::bad_alloc&) {
        frames.clear();
        reportAllocationFailure("CGifImage::Read()");
        return false;
    } catch (...) {
        reporter.message(gif::format(gif::kReadUnknownError, name), name, MessageIcon::Error);
        frames.clear();
        return false;
    }
    if (frames.empty()) {
        reporter.message(gif::format(gif::kReadTextError, std::string(gif::kNoImage), name), name,
                         MessageIcon::Error);
        return false;
    }
    return true;
}

bool CGifImage::Read(const std::string& path, Reporter& reporter) {
    InputFile file(path);
    if (!file.isOpen()) {
        reporter.message(std::string(gif::kOpenFailed) + path, path, MessageIcon::Error);
        return false;
    }
    // The whole file and nothing beyond the size it had when opened.
    Plane bytes;
    if (!allocate(bytes, std::size_t(file.size()), "CGifImage::Read()", false)) return false;
    if (std::fread(bytes.data(), 1, bytes.size(), file.stream()) != bytes.size()) {
        reporter.message(gif::format(gif::kReadFileError, path), path, MessageIcon::Error);
        return false;
    }
    return ReadMemory(bytes.data(), bytes.size(), path, reporter);
}

} // namespace kelo
