#pragma once
// What the plug-in host process (kelo-spi-host) and the editor say to each
// other. The editor starts the host once per plug-in call:
//
//   kelo-spi-host info PLUGIN
//   kelo-spi-host supported PLUGIN FILE
//   kelo-spi-host picture PLUGIN FILE OFFSET
//
// and the host writes one reply on descriptor 3 (its standard output goes
// nowhere, so a plug-in that prints cannot spoil it), then exits 0. A reply
// is "KSP1" followed by little-endian 32-bit fields:
//
//   info       entry points found (bit 0 GetPluginInfo, 1 IsSupported,
//              2 GetPicture), string count, then each string as length and bytes
//   supported  0 no, 1 from byte 0, 2 from byte 128
//   picture    GetPicture's result; then, when it is 0, the information
//              block and the bits, each as length and bytes (length
//              kNoBlock: the plug-in gave none)
//
// The host copies only as much of the plug-in's blocks as their header
// says a picture of at most 4000 × 4000 takes; the editor checks every
// length and field again.
#include <cstdint>
#include <cstring>
#include <string>

namespace kelo::spi {

inline constexpr char kMagic[4] = {'K', 'S', 'P', '1'};
inline constexpr int kReplyDescriptor = 3;
inline constexpr std::uint32_t kNoBlock = 0xFFFFFFFFu;
inline constexpr std::uint32_t kHasInfo = 1, kHasSupported = 2, kHasPicture = 4;
inline constexpr int kMaxInfoStrings = 64;
inline constexpr std::size_t kInfoBuffer = 128;  // GetPluginInfo's buffer (length 127)
inline constexpr std::size_t kHeaderBytes = 40;   // the bitmap information header

// The bytes of a reply being put together.
class ReplyWriter {
public:
    ReplyWriter() : bytes_(kMagic, sizeof kMagic) {}
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes_.push_back(char(v >> (8 * i)));
    }
    void block(const void* data, std::size_t size) {
        u32(std::uint32_t(size));
        bytes_.append(static_cast<const char*>(data), size);
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// A reply being taken apart; any field past its end makes it not ok.
class ReplyReader {
public:
    explicit ReplyReader(const std::string& bytes) : bytes_(bytes) {
        ok_ = bytes.size() >= sizeof kMagic && std::memcmp(bytes.data(), kMagic, sizeof kMagic) == 0;
        at_ = sizeof kMagic;
    }
    std::uint32_t u32() {
        if (!ok_ || bytes_.size() - at_ < 4) return fail();
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(std::uint8_t(bytes_[at_ + std::size_t(i)])) << (8 * i);
        at_ += 4;
        return v;
    }
    // A block of at most `limit` bytes; `present` false for kNoBlock.
    std::string block(std::size_t limit, bool& present) {
        const std::uint32_t n = u32();
        present = ok_ && n != kNoBlock;
        if (!present) return {};
        if (n > limit || bytes_.size() - at_ < n) {
            fail();
            return {};
        }
        std::string out = bytes_.substr(at_, n);
        at_ += n;
        return out;
    }
    bool ok() const { return ok_; }
    bool atEnd() const { return ok_ && at_ == bytes_.size(); }

private:
    std::uint32_t fail() {
        ok_ = false;
        return 0;
    }
    const std::string& bytes_;
    std::size_t at_ = 0;
    bool ok_ = false;
};

} // namespace kelo::spi
