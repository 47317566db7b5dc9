#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace zopt {

// One fixed block of memory from which the tool takes every string and record
// of its configuration store, both image buffers and the square table.
// The block is zero-filled; requests are rounded up to a multiple of 4 bytes
// and are never given back. A request that does not fit returns nullptr and
// leaves the arena unchanged.
class Arena {
public:
    static constexpr std::size_t kDefaultSize = 1048576;

    explicit Arena(std::size_t size = kDefaultSize);

    void* allocate(std::size_t bytes);

    std::size_t size() const { return size_; }
    std::size_t used() const { return used_; }
    std::size_t remaining() const { return size_ - used_; }
    // Size of the last request that did not fit (0 if none failed yet).
    std::size_t failedRequest() const { return failedRequest_; }

    // Offsets let records refer to each other in 4 bytes.
    std::uint32_t offsetOf(const void* p) const;
    void* at(std::uint32_t offset) { return base_.get() + offset; }
    const void* at(std::uint32_t offset) const { return base_.get() + offset; }

private:
    std::unique_ptr<std::byte[]> base_;
    std::size_t size_;
    std::size_t used_ = 0;
    std::size_t failedRequest_ = 0;
};

}  // namespace zopt
