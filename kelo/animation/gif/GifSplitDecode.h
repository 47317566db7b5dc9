#pragma once
// Decoding one frame's code stream on several threads.
//
// Encoders clear the dictionary at a fixed rhythm (when it is full) and write
// sub-blocks of one length, so once the first two clear codes of a frame are
// seen, where later clear codes lie in the file can be guessed. After a clear
// code decoding needs nothing from before it but the output position, so
// helper threads decode from guessed clear codes on, each into memory of its
// own, while the reading thread decodes the first part in place. A helper's
// work is used only when the part before it really ended with a clear code
// exactly at the guessed bit and the sub-blocks really lie where they were
// guessed to; everything after the first wrong guess is decoded by the
// reading thread from the last confirmed place. The pixels are therefore
// always exactly those of decoding from the start.
#include "kelo/animation/gif/GifLzw.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace kelo::gif {

// How much of a frame is worth the threads. The defaults are the program's;
// tests lower them to reach the split on small frames.
struct SplitDecodeSettings {
    std::size_t minimumPixels = std::size_t(1) << 20;
    unsigned threads = 4;  // parts of the stream, the reading thread's included
    // The reading thread's part must reach this many code bytes beyond what
    // it has read when the helpers start.
    std::size_t leadBytes = std::size_t(64) << 10;
};
void setSplitDecodeSettings(const SplitDecodeSettings& settings);
SplitDecodeSettings splitDecodeSettings();

// How the frames of the last file read on this thread were split (for tests).
struct SplitDecodeReport {
    unsigned parts = 0;      // most parts a frame's stream was split into (0: none split)
    unsigned confirmed = 0;  // helper parts whose work was used, in all frames
};
SplitDecodeReport lastSplitDecodeReport();
void clearSplitDecodeReport();

// Where other threads can read the file's bytes: the whole file in memory,
// or an open file read at offsets.
struct CodeSource {
    const std::uint8_t* memory = nullptr;
    std::uint64_t size = 0;  // of the memory or of the file
    int fd = -1;
};

// The sub-block holding a byte of the code stream.
struct StreamPlace {
    std::uint64_t subBlock = 0;   // file offset of the sub-block's length byte
    std::uint64_t firstByte = 0;  // index in the code stream of its first code byte
    bool operator==(const StreamPlace&) const = default;
};

// What the reading thread does after its own part.
struct SplitOutcome {
    std::size_t produced = 0;  // pixels decoded from the start of the stream
    // Set: decode on from `resumeBit` of the stream, found in `resume`
    // (a fresh decoder at `produced`). Clear: the stream is decoded and the
    // file goes on at `after` (just past the terminator).
    bool decodeOn = false;
    std::uint64_t resumeBit = 0;
    StreamPlace resume;
    std::uint64_t after = 0;
};

class SplitDecode {
public:
    // `dataStart`: file offset of the frame's first sub-block length byte.
    SplitDecode(const CodeSource& source, int m, std::size_t pixels, std::uint64_t dataStart);
    ~SplitDecode();  // stops and joins every helper
    SplitDecode(const SplitDecode&) = delete;
    SplitDecode& operator=(const SplitDecode&) = delete;

    // The reading thread read the sub-block of `length` code bytes whose
    // length byte is at `offset`.
    void sawSubBlock(std::uint64_t offset, std::size_t length);
    // After each piece fed to the reading thread's decoder (which decodes
    // the stream from its start in place): starts the helpers once the
    // rhythm is known; true when the decoder has passed the end of its part
    // (no more needs to be read or fed).
    bool afterFeed(LzwDecoder& decoder);
    // Joins the helpers and puts their work after the reading thread's part.
    SplitOutcome finish(const LzwDecoder& decoder, std::uint8_t* out);

    struct Part;

private:
    void start(LzwDecoder& decoder);
    void stop();
    bool confirmed(const Part& before, const Part& part) const;

    CodeSource source_;
    int m_;
    std::size_t pixels_;
    std::uint64_t dataStart_;
    std::size_t subBlockLength_ = 0;  // of every sub-block read so far; 0 after one of another length
    bool sameLengths_ = true;
    std::uint64_t codeBytes_ = 0;     // code bytes read by the reading thread
    bool started_ = false;
    bool givenUp_ = false;
    std::unique_ptr<Part> own_;  // the reading thread's part
    std::vector<std::unique_ptr<Part>> helpers_;
    std::vector<std::thread> threads_;
    std::atomic<bool> stop_{false};
};

} // namespace kelo::gif
