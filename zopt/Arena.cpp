#include "zopt/Arena.h"

namespace zopt {

Arena::Arena(std::size_t size) : base_(new std::byte[size]()), size_(size) {}

void* Arena::allocate(std::size_t bytes)
{
    const std::size_t rounded = (bytes + 3) & ~std::size_t{3};
    if (rounded < bytes || rounded > size_ - used_) {
        failedRequest_ = bytes;
        return nullptr;
    }
    void* p = base_.get() + used_;
    used_ += rounded;
    return p;
}

std::uint32_t Arena::offsetOf(const void* p) const
{
    return static_cast<std::uint32_t>(static_cast<const std::byte*>(p) - base_.get());
}

}  // namespace zopt
