// Block-by-block reader of GIF87a / GIF89a streams.
#include "kelo/animation/gif/GifErrors.h"
#include "kelo/animation/gif/GifImage.h"
#include "kelo/animation/gif/GifInterlace.h"
#include "kelo/animation/gif/GifLzw.h"
#include "kelo/animation/gif/GifMessages.h"
#include "kelo/animation/gif/GifSplitDecode.h"
#include "kelo/document/KelodrawDoc.h"
#include "kelo/base/Allocation.h"
#include "kelo/base/InputFile.h"
#include "kelo/base/Reporter.h"

#include <algorithm>
#include <cstdint>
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

// A cursor over the file's bytes, held in memory whole or read from the file
// piece by piece through a window; every short read is a file error.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    // At most `size` bytes of `file` (its size when it was opened), through a
    // window of `capacity` bytes (at least a few kilobytes).
    Input(std::FILE* file, std::uint64_t size, std::uint8_t* window, std::size_t capacity)
        : data_(window), file_(file), fileSize_(size), fileLeft_(size), window_(window), capacity_(capacity) {}

    // The file offset of the next byte.
    std::uint64_t offset() const {
        return file_ ? fileSize_ - fileLeft_ - (size_ - pos_) : std::uint64_t(pos_);
    }
    // Goes on reading at `offset` (one that lies within the file).
    void seek(std::uint64_t offset) {
        if (!file_) {
            pos_ = std::size_t(std::min<std::uint64_t>(offset, size_));
            return;
        }
        const std::uint64_t windowStart = fileSize_ - fileLeft_ - size_;
        if (offset >= windowStart && offset <= windowStart + size_) {
            pos_ = std::size_t(offset - windowStart);
            return;
        }
        if (offset > fileSize_ || std::fseek(file_, long(offset), SEEK_SET) != 0) throw FileError{};
        pos_ = size_ = 0;
        fileLeft_ = fileSize_ - offset;
    }
    // Where other threads can read the same bytes.
    gif::CodeSource source() const {
        if (!file_) return {data_, size_, -1};
        return {nullptr, fileSize_, ::fileno(file_)};
    }

    bool atEnd() { return pos_ >= size_ && !refill(1); }
    std::uint8_t byte() {
        if (pos_ >= size_ && !refill(1)) throw FileError{};
        return data_[pos_++];
    }
    std::uint16_t u16() {
        const std::uint8_t lo = byte();
        return std::uint16_t(lo | (byte() << 8));
    }
    // n is at most a few kilobytes (a table or a sub-block).
    const std::uint8_t* take(std::size_t n) {
        if (size_ - pos_ < n && !refill(n)) throw FileError{};
        const std::uint8_t* p = data_ + pos_;
        pos_ += n;
        return p;
    }
    // The bytes not read yet.
    std::uint64_t remaining() const { return (size_ - pos_) + fileLeft_; }
    // Skips data sub-blocks up to and including the 0 terminator.
    void skipSubBlocks() {
        for (std::uint8_t n = byte(); n != 0; n = byte()) take(n);
    }
private:
    // Makes at least `need` bytes available; false when the file has fewer.
    bool refill(std::size_t need) {
        if (!file_) return false;
        const std::size_t kept = size_ - pos_;
        std::memmove(window_, window_ + pos_, kept);
        pos_ = 0;
        size_ = kept;
        const std::size_t want = std::size_t(std::min<std::uint64_t>(capacity_ - kept, fileLeft_));
        const std::size_t got = want ? std::fread(window_ + kept, 1, want, file_) : 0;
        if (got < want) throw FileError{};  // shorter than when it was opened, or unreadable
        size_ += got;
        fileLeft_ -= want;
        return size_ >= need;
    }

    const std::uint8_t* data_;
    std::size_t size_ = 0;
    std::size_t pos_ = 0;
    std::FILE* file_ = nullptr;
    std::uint64_t fileSize_ = 0;
    std::uint64_t fileLeft_ = 0;
    std::uint8_t* window_ = nullptr;
    std::size_t capacity_ = 0;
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
        const std::size_t count = width * height;
        // The codes lie in what is left of the file: a frame they cannot fill
        // beyond what the file may leave unreached is refused before its
        // pixels are allocated.
        const std::size_t most = mostPixelsFrom(std::size_t(std::min<std::uint64_t>(in_.remaining(), SIZE_MAX)), m);
        if (count > most && count - most > kUnreachedBudget - unreached_) throw FileError{};
        if (!allocate(frame.pixels, count, "CGifImage::Read()", true)) throw gif::Abandoned{};
        // The sub-blocks go to the decoder as they are read, gathered into
        // pieces of a few kilobytes; a large frame's later parts may be
        // decoded by helper threads meanwhile.
        std::uint8_t* const pixels = frame.pixels.data();
        gif::LzwDecoder decoder(m, pixels, count);
        gif::SplitDecode split(in_.source(), m, count, in_.offset());
        std::size_t decoded;
        if (readCodes(decoder, 0, &split)) {
            const gif::SplitOutcome outcome = split.finish(decoder, pixels);
            decoded = outcome.produced;
            if (outcome.decodeOn) {
                // From the last place the helpers' work was confirmed to.
                in_.seek(outcome.resume.subBlock);
                gif::LzwDecoder rest(m, pixels + decoded, count - decoded);
                rest.skipBits(int(outcome.resumeBit % 8));
                readCodes(rest, std::size_t(outcome.resumeBit / 8 - outcome.resume.firstByte), nullptr);
                decoded += rest.produced();
            } else {
                in_.seek(outcome.after);
            }
        } else {
            decoded = decoder.produced();
        }
        if (count - decoded > kUnreachedBudget - unreached_) throw FileError{};
        unreached_ += count - decoded;
        // Pixels a short code stream does not reach are 0 (the decoder's
        // wide moves may have left bytes just past its end).
        std::fill(frame.pixels.begin() + std::ptrdiff_t(decoded), frame.pixels.end(), std::uint8_t(0));
        if (frame.interlaced && height > 1 && width > 0) gif::deinterlace(frame.pixels.data(), width, height);
    }

    // Feeds the code bytes of the sub-blocks up to the terminator to
    // `decoder`, but the first `skip` of them. With `split`, stops early and
    // returns true when the split decode has the rest (the file is then
    // somewhere inside the sub-blocks).
    bool readCodes(gif::LzwDecoder& decoder, std::size_t skip, gif::SplitDecode* split) {
        gif::CodeStaging staging;  // what is left when the split decode takes over is not needed
        for (;;) {
            const std::uint64_t at = split ? in_.offset() : 0;
            const std::uint8_t n = in_.byte();
            if (n == 0) break;
            const std::uint8_t* bytes = in_.take(n);
            if (split) split->sawSubBlock(at, n);
            if (decoder.finished()) continue;
            const std::size_t from = std::min<std::size_t>(skip, n);
            skip -= from;
            if (staging.add(decoder, bytes + from, n - from) && split && split->afterFeed(decoder)) return true;
        }
        staging.flush(decoder);
        return false;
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
        // A block that is not NETSCAPE 2.0 animation data is skipped from its
        // start, sub-block by sub-block: after the sub-block of `size` bytes
        // of which `read` have been taken, the rest of the sub-blocks.
        auto skipFrom = [&](std::uint8_t size, std::size_t read) {
            if (size == 0) return;  // that was the terminator
            in_.take(size - read);
            in_.skipSubBlocks();
        };
        const std::uint8_t size = in_.byte();
        bool netscape = false;
        if (size == 11) {
            const std::uint8_t* id = in_.take(11);
            netscape = std::memcmp(id, "NETSCAPE", 8) == 0 && std::memcmp(id + 8, "2.0", 3) == 0;
        }
        if (!netscape) {
            reporter_.message(gif::kForeignApplication, name_, MessageIcon::Warning);
            skipFrom(size, size == 11 ? 11 : 0);
            return;
        }
        // A sub-block of 3 bytes (1, the loop count), then the terminator.
        // Where the bytes differ, the sub-block being read and how much of
        // it was taken.
        std::uint8_t at = in_.byte();
        std::size_t read = 0;
        bool good = at == 3;
        if (good) {
            good = in_.byte() == 1;
            read = 1;
        }
        std::uint16_t loops = 0;
        if (good) {
            loops = in_.u16();
            at = in_.byte();
            read = 0;
            good = at == 0;
        }
        if (!good) {
            reporter_.message(gif::kBadAnimationData, name_, MessageIcon::Warning);
            skipFrom(at, read);
            return;
        }
        gif_.loopCount = loops;
    }

    CGifImage& gif_;
    Input& in_;
    const std::string& name_;
    Reporter& reporter_;
    bool pending_ = false;
    std::size_t unreached_ = 0;    // pixels of the frames so far that no code reached
};

} // namespace

CGifFrame& CGifImage::addFrame() {
    frames.push_back(std::make_unique<CGifFrame>());
    return *frames.back();
}

namespace {

// The reading of one stream, whatever holds its bytes; every failure is shown
// once through the reporter.
bool parse(CGifImage& gif, Input& in, const std::string& name, Reporter& reporter) {
    gif = CGifImage{};
    gif::clearSplitDecodeReport();
    try {
        Parser(gif, in, name, reporter).run();
    } catch (const FileError&) {
        reporter.message(gif::format(gif::kReadFileError, name), name, MessageIcon::Error);
        gif.frames.clear();
        return false;
    } catch (const TextError& e) {
        reporter.message(gif::format(gif::kReadTextError, e.text, name), name, MessageIcon::Error);
        gif.frames.clear();
        return false;
    } catch (const gif::Refused& e) {
        reporter.message(e.text, name, MessageIcon::Error);
        gif.frames.clear();
        return false;
    } catch (const gif::Abandoned&) {
        gif.frames.clear();
        return false;
    } catch (const std::bad_alloc&) {
        gif.frames.clear();
        reportAllocationFailure("CGifImage::Read()");
        return false;
    } catch (...) {
        reporter.message(gif::format(gif::kReadUnknownError, name), name, MessageIcon::Error);
        gif.frames.clear();
        return false;
    }
    if (gif.frames.empty()) {
        reporter.message(gif::format(gif::kReadTextError, std::string(gif::kNoImage), name), name,
                         MessageIcon::Error);
        return false;
    }
    return true;
}

// The window a file is read through.
constexpr std::size_t kWindowBytes = std::size_t(256) << 10;

} // namespace

bool CGifImage::ReadMemory(const std::uint8_t* data, std::size_t size, const std::string& name,
                           Reporter& reporter) {
    Input in(data, size);
    return parse(*this, in, name, reporter);
}

bool CGifImage::Read(const std::string& path, Reporter& reporter) {
    InputFile file(path);
    if (!file.isOpen()) {
        reporter.message(std::string(gif::kOpenFailed) + path, path, MessageIcon::Error);
        return false;
    }
    // The file is read piece by piece as the blocks need it, never beyond the
    // size it had when opened; a file cut short is a file error as in memory.
    Scratch window = allocateScratch(kWindowBytes, "CGifImage::Read()");
    if (!window) return false;
    Input in(file.stream(), file.size(), window.get(), kWindowBytes);
    return parse(*this, in, path, reporter);
}

} // namespace kelo
