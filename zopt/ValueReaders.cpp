#include "zopt/ValueReaders.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace zopt {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 99;
}

}  // namespace

int readInteger(const char* text)
{
    if (!text)
        return 0;
    const char* p = text;
    while (isBlank(*p))
        ++p;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    int base = 10;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        base = 16;
        p += 2;
    } else if (p[0] == '0' && (p[1] == 'b' || p[1] == 'B')) {
        base = 2;
        p += 2;
    } else if (p[0] == '0') {
        base = 8;
        ++p;
    }
    std::uint32_t value = 0;  // wraps like a 32-bit register on overflow
    for (int d; (d = digitValue(*p)) < base; ++p)
        value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(d);
    if (negative)
        value = 0u - value;
    return static_cast<int>(value);
}

double readScale(const char* text)
{
    if (!text)
        return 1.0;
    // The digits are gathered exactly while they fit 64 bits and in double
    // precision beyond, so that a long row of digits never wraps.
    std::uint64_t digits = 0;
    double large = 0.0;
    bool exact = true;
    double divisor = 1.0;
    auto take = [&](char c) {
        const auto d = static_cast<std::uint64_t>(c - '0');
        if (exact && digits > (std::numeric_limits<std::uint64_t>::max() - d) / 10) {
            exact = false;
            large = static_cast<double>(digits);
        }
        if (exact)
            digits = digits * 10 + d;
        else
            large = large * 10.0 + static_cast<double>(d);
    };
    const char* p = text;
    for (; *p >= '0' && *p <= '9'; ++p)
        take(*p);
    if (*p == '.') {
        for (++p; *p >= '0' && *p <= '9'; ++p) {
            take(*p);
            divisor *= 10.0;
        }
    }
    return (exact ? static_cast<double>(digits) : large) / divisor;
}

std::vector<int> readWeights(const char* text)
{
    std::vector<int> weights;
    if (!text)
        return weights;
    const char* p = text;
    for (;;) {
        while (isBlank(*p))
            ++p;
        if (*p < '0' || *p > '9')
            break;
        long long value = 0;  // held at the largest int: a weight never turns negative
        for (; *p >= '0' && *p <= '9'; ++p)
            value = std::min<long long>(value * 10 + (*p - '0'), std::numeric_limits<int>::max());
        weights.push_back(static_cast<int>(value));
        while (isBlank(*p))
            ++p;
        if (*p == ',')
            ++p;
    }
    return weights;
}

std::vector<int> readCandidates(const char* text, std::size_t maxCount)
{
    std::vector<int> colours;
    if (!text)
        return colours;
    for (const char* p = text; *p && colours.size() < maxCount; ++p)
        if (digitValue(*p) < 16)
            colours.push_back(digitValue(*p));
    return colours;
}

}  // namespace zopt
