// The replaceable global allocation functions of every program that links
// kelo/base: image-sized blocks come aligned and advised for huge pages
// (BlockMemory.h). They are a file of their own so that a program bringing
// its own complete set (a benchmark counting its heap) links without them.
#include "kelo/base/BlockMemory.h"

#include <cstdlib>
#include <new>

namespace {

// The replaceable allocation functions' contract: ask the new-handler until
// the memory comes or there is none, then throw.
void* allocateOrThrow(std::size_t size) {
    for (;;) {
        if (void* block = kelo::allocateBlock(size)) return block;
        const std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void* allocateOrNull(std::size_t size) noexcept {
    try {
        return allocateOrThrow(size);
    } catch (...) {
        return nullptr;
    }
}

} // namespace

void* operator new(std::size_t size) { return allocateOrThrow(size); }
void* operator new[](std::size_t size) { return allocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocateOrNull(size); }

// The matching releases (the runtime's own would call free() too; replacing
// them keeps every allocation and release of a program on one side).
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
