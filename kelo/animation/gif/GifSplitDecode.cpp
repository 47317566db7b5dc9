#include "kelo/animation/gif/GifSplitDecode.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace kelo::gif {
namespace {

constexpr std::uint64_t kNoEnd = std::numeric_limits<std::uint64_t>::max();
constexpr std::size_t kWindow = std::size_t(256) << 10;  // file bytes read at once
// Splitting pays for streams of short strings (noise, dither, photographs).
constexpr std::uint64_t kMostPixelsPerCodeByte = 4;

SplitDecodeSettings g_settings;
thread_local SplitDecodeReport t_report;

// Memory for a helper's pixels: reserved for the whole frame, taken from the
// system only where written (small pages, so that what is resident is what
// was written).
class Output {
public:
    explicit Output(std::size_t size) : size_(size ? size : 1) {
        void* p = ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p == MAP_FAILED) return;
#ifdef MADV_NOHUGEPAGE
        ::madvise(p, size_, MADV_NOHUGEPAGE);
#endif
        data_ = static_cast<std::uint8_t*>(p);
    }
    ~Output() {
        if (data_) ::munmap(data_, size_);
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    std::uint8_t* data() const { return data_; }

private:
    std::size_t size_;
    std::uint8_t* data_ = nullptr;
};

// Bytes of the file at offsets, for one helper.
class PartReader {
public:
    explicit PartReader(const CodeSource& source) : source_(source) {
        if (!source_.memory) window_.reset(new (std::nothrow) std::uint8_t[kWindow]);
    }
    // The `n` bytes at `offset`, or null when the file has fewer.
    const std::uint8_t* get(std::uint64_t offset, std::size_t n) {
        if (offset > source_.size || source_.size - offset < n) return nullptr;
        if (source_.memory) return source_.memory + offset;
        if (!window_) return nullptr;
        if (offset < start_ || offset + n > start_ + held_) {
            const std::size_t want = std::size_t(std::min<std::uint64_t>(kWindow, source_.size - offset));
            std::size_t got = 0;
            while (got < want) {
                const ssize_t r = ::pread(source_.fd, window_.get() + got, want - got, off_t(offset + got));
                if (r < 0 && errno == EINTR) continue;
                if (r <= 0) break;
                got += std::size_t(r);
            }
            start_ = offset;
            held_ = got;
            if (got < n) return nullptr;
        }
        return window_.get() + (offset - start_);
    }

private:
    CodeSource source_;
    std::unique_ptr<std::uint8_t[]> window_;
    std::uint64_t start_ = 0;
    std::size_t held_ = 0;
};

} // namespace

void setSplitDecodeSettings(const SplitDecodeSettings& settings) { g_settings = settings; }
SplitDecodeSettings splitDecodeSettings() { return g_settings; }
SplitDecodeReport lastSplitDecodeReport() { return t_report; }
void clearSplitDecodeReport() { t_report = {}; }

struct SplitDecode::Part {
    // The plan.
    std::uint64_t startBit = 0;   // just after a clear code (guessed)
    std::uint64_t endBit = kNoEnd;  // where the next part starts
    StreamPlace from;             // the guessed sub-block of startBit's byte

    // What the helper found (read by the reading thread after the join).
    std::unique_ptr<Output> output;
    std::size_t produced = 0;     // up to endBit when reachedEnd, else everything decoded
    bool reachedEnd = false;      // a clear code ended exactly at endBit
    bool broken = true;           // the part could not be read to its end
    StreamPlace endPlace;         // the sub-block of endBit's byte
    bool endPlaceKnown = false;
    std::uint64_t after = 0;      // just past the terminator, when the stream ended in this part
};

namespace {

// Decodes one helper part: from its start bit to a clear code ending exactly
// at its end bit, or, where that clear code is not there, to the end of the
// stream (walking on to the terminator).
void decodePartOf(SplitDecode::Part& part, const CodeSource& source, int m, std::size_t pixels,
                  const std::atomic<bool>& stop) {
    part.output = std::make_unique<Output>(pixels);
    if (!part.output->data()) return;
    PartReader reader(source);
    LzwDecoder decoder(m, part.output->data(), pixels);
    decoder.skipBits(int(part.startBit % 8));
    const std::uint64_t startByte = part.startBit / 8;
    const bool bounded = part.endBit != kNoEnd;
    const std::uint64_t endByte = bounded ? part.endBit / 8 : kNoEnd;
    if (bounded) decoder.watch(part.endBit - part.startBit);
    CodeStaging staging;
    std::uint64_t at = part.from.subBlock;
    std::uint64_t codeByte = part.from.firstByte;
    bool decoding = true;
    // After a piece went to the decoder: false once the end bit is reached.
    auto goOn = [&] {
        if (decoder.watchReached()) {
            part.reachedEnd = true;
            part.produced = decoder.watchedOutput();
            return false;
        }
        if (decoder.finished()) {
            part.produced = decoder.produced();
            decoding = false;  // the stream ends in this part; on to its terminator
        }
        return true;
    };
    for (;;) {
        if (stop.load(std::memory_order_relaxed)) return;
        const std::uint8_t* length = reader.get(at, 1);
        if (!length) return;
        const std::size_t n = *length;
        if (n == 0) {
            if (decoding) {
                staging.flush(decoder);
                if (!goOn()) break;
                if (decoding) part.produced = decoder.produced();
            }
            part.after = at + 1;
            break;
        }
        const std::uint8_t* bytes = reader.get(at + 1, n);
        if (!bytes) return;
        if (bounded && !part.endPlaceKnown && codeByte + n > endByte) {
            part.endPlace = {at, codeByte};
            part.endPlaceKnown = true;
        }
        if (decoding && codeByte + n > startByte) {
            const std::size_t skip = codeByte < startByte ? std::size_t(startByte - codeByte) : 0;
            if (staging.add(decoder, bytes + skip, n - skip) && !goOn()) break;
        }
        codeByte += n;
        at += n + 1;
    }
    part.broken = false;
}

void decodePart(SplitDecode::Part& part, const CodeSource& source, int m, std::size_t pixels,
                const std::atomic<bool>& stop) {
    try {
        decodePartOf(part, source, m, pixels, stop);
    } catch (...) {
        part.broken = true;  // out of memory: the reading thread decodes this part itself
    }
}

} // namespace

SplitDecode::SplitDecode(const CodeSource& source, int m, std::size_t pixels, std::uint64_t dataStart)
    : source_(source), m_(m), pixels_(pixels), dataStart_(dataStart) {}

SplitDecode::~SplitDecode() { stop(); }

void SplitDecode::stop() {
    stop_.store(true, std::memory_order_relaxed);
    for (auto& t : threads_)
        if (t.joinable()) t.join();
}

void SplitDecode::sawSubBlock(std::uint64_t offset, std::size_t length) {
    if (subBlockLength_ == 0 && codeBytes_ == 0) subBlockLength_ = length;
    if (length != subBlockLength_) sameLengths_ = false;
    if (own_ && !own_->endPlaceKnown && codeBytes_ + length > own_->endBit / 8) {
        own_->endPlace = {offset, codeBytes_};
        own_->endPlaceKnown = true;
    }
    codeBytes_ += length;
}

bool SplitDecode::afterFeed(LzwDecoder& decoder) {
    if (givenUp_) return false;
    if (!started_) {
        if (decoder.clearEnd(1) != 0) start(decoder);
        return false;
    }
    if (decoder.watchReached()) return true;
    if (decoder.finished() || decoder.consumedBits() > own_->endBit) {
        // No clear code where it was guessed, or the stream ended first: the
        // reading thread decodes on by itself.
        givenUp_ = true;
        stop();
    }
    return false;
}

void SplitDecode::start(LzwDecoder& decoder) {
    started_ = true;
    givenUp_ = true;  // until the helpers run
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    const unsigned wanted = std::min(g_settings.threads, hardware);
    if (pixels_ < g_settings.minimumPixels || wanted < 2 || !sameLengths_ || subBlockLength_ == 0) return;
    if (!source_.memory && source_.fd < 0) return;
    const std::uint64_t first = decoder.clearEnd(0);
    const std::uint64_t period = decoder.clearEnd(1) - first;
    // The code bytes the rest of the file can hold, all sub-blocks full.
    const std::uint64_t length = subBlockLength_;
    if (source_.size <= dataStart_) return;
    const std::uint64_t codeBits = (source_.size - dataStart_) / (length + 1) * length * 8;
    if (codeBits <= first) return;
    // Where codes stand for long strings, decoding is mostly copying, which a
    // helper's fresh memory and the copy back would only slow down.
    if (codeBits / 8 * kMostPixelsPerCodeByte < pixels_) return;
    const std::uint64_t periods = (codeBits - first) / period;
    const unsigned parts = unsigned(std::min<std::uint64_t>(wanted, periods / 2));
    if (parts < 2) return;
    std::vector<std::uint64_t> starts(parts);
    for (unsigned j = 1; j < parts; ++j) starts[j] = first + periods * j / parts * period;
    if (starts[1] / 8 < codeBytes_ + g_settings.leadBytes) return;

    own_ = std::make_unique<Part>();
    own_->endBit = starts[1];
    decoder.watch(starts[1]);
    for (unsigned j = 1; j < parts; ++j) {
        auto part = std::make_unique<Part>();
        part->startBit = starts[j];
        part->endBit = j + 1 < parts ? starts[j + 1] : kNoEnd;
        const std::uint64_t block = starts[j] / 8 / length;
        part->from = {dataStart_ + block * (length + 1), block * length};
        helpers_.push_back(std::move(part));
    }
    try {
        for (auto& part : helpers_)
            threads_.emplace_back(decodePart, std::ref(*part), std::cref(source_), m_, pixels_, std::cref(stop_));
    } catch (...) {
        stop();  // no thread: the reading thread decodes alone
        return;
    }
    givenUp_ = false;
    t_report.parts = std::max(t_report.parts, parts);
}

bool SplitDecode::confirmed(const Part& before, const Part& part) const {
    return before.reachedEnd && before.endPlaceKnown && before.endBit == part.startBit && before.endPlace == part.from;
}

SplitOutcome SplitDecode::finish(const LzwDecoder& decoder, std::uint8_t* out) {
    own_->reachedEnd = decoder.watchReached();
    own_->produced = decoder.watchedOutput();
    SplitOutcome outcome;
    outcome.produced = std::min(own_->produced, pixels_);
    const Part* before = own_.get();
    for (std::size_t i = 0; i < helpers_.size(); ++i) {
        threads_[i].join();
        const Part& part = *helpers_[i];
        if (!confirmed(*before, part) || part.broken) break;
        const std::size_t n = std::min(part.produced, pixels_ - outcome.produced);
        if (n) std::memcpy(out + outcome.produced, part.output->data(), n);
        outcome.produced += n;
        ++t_report.confirmed;
        if (!part.reachedEnd) {
            outcome.after = part.after;
            stop();
            return outcome;
        }
        before = &part;
    }
    stop();
    // Decoded as far as `before` reached; the reading thread goes on from there.
    outcome.decodeOn = true;
    outcome.resumeBit = before->endBit;
    outcome.resume = before->endPlace;
    return outcome;
}

} // namespace kelo::gif
