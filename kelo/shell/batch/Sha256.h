#pragma once
// SHA-256 (FIPS 180-4), for fingerprints of planes in batch output.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kelo {

class Sha256 {
public:
    Sha256();
    void update(const void* data, std::size_t size);
    std::array<std::uint8_t, 32> finish();
    // Lower-case hex of the digest of `size` bytes.
    static std::string hex(const void* data, std::size_t size);

private:
    void block(const std::uint8_t* p);
    std::array<std::uint32_t, 8> h_;
    std::uint8_t buffer_[64];
    std::size_t used_ = 0;
    std::uint64_t length_ = 0;
};

} // namespace kelo
