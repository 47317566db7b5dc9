#pragma once
// The shared allocation routine for image-sized memory. A block that cannot be
// had shows "メモリ不足です\n%dbyteの確保に失敗しました\n%s" captioned
// "out of memory", sets the out-of-memory flag and returns false; the caller
// then abandons its operation. Nothing is thrown to the caller.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace kelo {

class Reporter;

using Plane = std::vector<std::uint8_t>;

// Where allocation failures are reported (the application's reporter).
void setAllocationReporter(Reporter* reporter);
Reporter* allocationReporter();

// Test hook: requests above this many bytes fail as if memory ran out.
// 0 means no limit (the default).
void setAllocationLimit(std::size_t bytes);

bool outOfMemoryFlag();
void clearOutOfMemoryFlag();

// Resizes `block` to `count` bytes (zero-filled when asked; the fill value is
// otherwise unspecified). On failure reports with `label`, leaves `block`
// empty and returns false. A fresh block of image size comes aligned for huge
// pages and asks for them (BlockMemory.h): far fewer page faults when it is
// first written.
bool allocate(Plane& block, std::size_t count, std::string_view label, bool zeroFill = true);

// Scratch memory for work that writes every byte before reading it (a buffer
// a file is read into): its bytes are left as they come, never cleared, and
// large blocks ask for huge pages (BlockMemory.h). Null after the same message as allocate().
struct ScratchFree {
    void operator()(std::uint8_t* p) const;
};
using Scratch = std::unique_ptr<std::uint8_t[], ScratchFree>;
Scratch allocateScratch(std::size_t count, std::string_view label);

// Reports a failed allocation of `count` bytes for `label` exactly as the
// routine does (for callers whose memory comes from elsewhere).
void reportAllocationFailure(std::size_t count, std::string_view label);
// The same where the size of the block is not known (a std::bad_alloc caught
// above the allocation): "メモリの確保に失敗しました" stands for the count line.
void reportAllocationFailure(std::string_view label);

// The last line of defence around a whole command (a menu command, a batch
// run): runs `work`, and when memory runs out anywhere inside it
// (std::bad_alloc, or a container asked for more than it can hold) shows the
// allocation message without a count, labelled with `label`, and returns
// false. Everything on the stack is released on the way out.
bool runGuarded(std::string_view label, const std::function<void()>& work);

} // namespace kelo
