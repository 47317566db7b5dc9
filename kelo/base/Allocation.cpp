#include "kelo/base/Allocation.h"

#include "kelo/base/BlockMemory.h"
#include "kelo/base/Reporter.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>

namespace kelo {
namespace {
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

void ScratchFree::operator()(std::uint8_t* p) const { std::free(p); }

Scratch allocateScratch(std::size_t count, std::string_view label) {
    if (g_limit != 0 && count > g_limit) {
        reportAllocationFailure(count, label);
        return nullptr;
    }
    Scratch block(static_cast<std::uint8_t*>(allocateBlock(count)));
    if (!block) reportAllocationFailure(count, label);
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
            // Fresh room (aligned for huge pages and advised before anything
            // touches it when it is image-sized), then the bytes.
            Plane fresh;
            fresh.reserve(count);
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
