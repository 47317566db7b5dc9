#include "kelo/base/BlockMemory.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace kelo {

void adviseHugePages(void* data, std::size_t size) noexcept {
#if defined(MADV_HUGEPAGE)
    const std::uintptr_t begin = (std::uintptr_t(data) + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    const std::uintptr_t end = (std::uintptr_t(data) + size) & ~(kHugePageBytes - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);  // a hint: failure changes nothing
#else
    (void)data;
    (void)size;
#endif
}

std::size_t blockRoom(std::size_t size) noexcept {
    if (size < kHugePageBytes) return size;
    const std::size_t padding = (kHugePageBytes - size % kHugePageBytes) % kHugePageBytes;
    if (padding > kMostHugePagePadding || size > std::size_t(-1) - padding) return size;
    return size + padding;
}

void* allocateBlock(std::size_t size) noexcept {
    if (size < kHugePageBytes) return std::malloc(size ? size : 1);
    const std::size_t room = blockRoom(size);
    void* block = nullptr;
    if (::posix_memalign(&block, kHugePageBytes, room) != 0) return nullptr;
    adviseHugePages(block, room);
    return block;
}

} // namespace kelo
