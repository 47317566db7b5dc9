#include "kelo/base/Allocation.h"

#include "kelo/base/Reporter.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>

namespace kelo {
namespace {
constexpr std::size_t kHugePage = std::size_t(2) << 20;
Reporter* g_reporter = nullptr;
std::size_t g_limit = 0;
bool g_outOfMemory = false;

void report(std::string text, std::string_view label) {
    g_outOfMemory = true;
    text += label;
    if (g_reporter)
        g_reporter->message(text, "out of memory", MessageIcon::Error);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}

} // namespace

void setAllocationReporter(Reporter* reporter) { g_reporter = reporter; }
Reporter* allocationReporter() { return g_reporter; }
void setAllocationLimit(std::size_t bytes) { g_limit = bytes; }
bool outOfMemoryFlag() { return g_outOfMemory; }
void clearOutOfMemoryFlag() { g_outOfMemory = false; }

void reportAllocationFailure(std::size_t count, std::string_view label) {
    // The routine asks for one byte more than the caller; the message shows that count.
    char head[96];
    std::snprintf(head, sizeof head, "メモリ不足です\n%llubyteの確保に失敗しました\n",
                  static_cast<unsigned long long>(count) + 1);
    report(head, label);
}

void reportAllocationFailure(std::string_view label) {
    report("メモリ不足です\nメモリの確保に失敗しました\n", label);
}

bool runGuarded(std::string_view label, const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {  // a size beyond what a container can hold
    }
    reportAllocationFailure(label);
    return false;
}

void adviseHugePages(void* data, std::size_t size) {
#if defined(MADV_HUGEPAGE)
    if (size < kHugePage) return;
    static const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE) > 0 ? sysconf(_SC_PAGESIZE) : 4096);
    const std::uintptr_t begin = std::uintptr_t(data) & ~(page - 1);
    const std::uintptr_t end = (std::uintptr_t(data) + size + page - 1) & ~(page - 1);
    ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);  // a hint: failure changes nothing
#else
    (void)data;
    (void)size;
#endif
}

void ScratchFree::operator()(std::uint8_t* p) const { std::free(p); }

Scratch allocateScratch(std::size_t count, std::string_view label) {
    if (g_limit != 0 && count > g_limit) {
        reportAllocationFailure(count, label);
        return nullptr;
    }
    Scratch block(static_cast<std::uint8_t*>(std::malloc(count ? count : 1)));
    if (!block) {
        reportAllocationFailure(count, label);
        return nullptr;
    }
    adviseHugePages(block.get(), count);
    return block;
}

bool allocate(Plane& block, std::size_t count, std::string_view label, bool zeroFill) {
    if (g_limit != 0 && count > g_limit) {
        block.clear();
        block.shrink_to_fit();
        reportAllocationFailure(count, label);
        return false;
    }
    try {
        if (zeroFill || block.capacity() < count) {
            // Room first, then the huge-page hint, then the bytes, so that the
            // zeros are written into huge pages.
            Plane fresh;
            fresh.reserve(count);
            adviseHugePages(fresh.data(), count);
            if (!zeroFill) fresh.assign(block.begin(), block.end());
            fresh.resize(count);
            block.swap(fresh);
        } else {
            block.resize(count);
        }
    } catch (const std::bad_alloc&) {
        block.clear();
        block.shrink_to_fit();
        reportAllocationFailure(count, label);
        return false;
    } catch (const std::length_error&) {
        block.clear();
        reportAllocationFailure(count, label);
        return false;
    }
    return true;
}

} // namespace kelo
