#pragma once
// Where the memory of every program linking kelo/base comes from. The global
// operator new and delete are replaced (AllocationFunctions.cpp) so that an
// image-sized block, such as the storage of a Plane (a std::vector), starts on
// a 2 MiB boundary and asks for transparent huge pages over the whole huge
// pages inside it before anything touches it: its first writes (a zero fill,
// a decoder's output) then fault in 2 MiB at a time instead of 4 KiB. Smaller
// requests are plain malloc. Every block is released with std::free.
//
// Where the system offers no huge pages (transparent huge pages "never") the
// advice changes nothing; with "always" the kernel gives them anyway. The
// slack before an aligned block is address space only, never touched.
#include <cstddef>

namespace kelo {

// Blocks of at least this size are aligned to it and advised.
inline constexpr std::size_t kHugePageBytes = std::size_t(2) << 20;

// A block whose last huge page would be nearly full is given the rest of it,
// so that it too can be a huge page (a 2000 x 2000 plane fills 1.8 MiB of its
// second one); one that fills less of its last page keeps it in small pages
// rather than take a huge page it does not use (a 4000 x 4000 plane).
inline constexpr std::size_t kMostHugePagePadding = kHugePageBytes / 8;

// The bytes a block of `size` takes: `size`, or up to the next huge page
// when that adds at most kMostHugePagePadding.
std::size_t blockRoom(std::size_t size) noexcept;

// `size` bytes (at least one), uninitialised; null when they cannot be had.
// Released with std::free.
void* allocateBlock(std::size_t size) noexcept;

// Asks for huge pages for the whole huge pages inside [data, data + size)
// where the system offers them; nothing happens for smaller ranges. A page
// shared with the memory around the block is never advised, so no block
// takes a huge page it fills only in part.
void adviseHugePages(void* data, std::size_t size) noexcept;

} // namespace kelo
