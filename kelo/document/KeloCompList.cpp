#include "kelo/document/KeloCompList.h"

#include "kelo/base/LittleEndian.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kelo {
namespace {

constexpr const char* kLiteralLabel = "データを圧縮しながら保存";
constexpr const char* kReadScratchLabel = "kelo読み込みテンポラリメモリ";

inline int countTrailingZeros(std::uint64_t v) { return __builtin_ctzll(v); }

// The first position s in [from, size) at which 11 equal bytes start, or size.
// `from` is always the start of a stretch of equal bytes (0, or just after a
// run), so the first such s is itself the start of a stretch: were the byte
// before it equal, that position would qualify first.
std::size_t findRunStart(const std::uint8_t* p, std::size_t from, std::size_t size) {
    constexpr std::size_t need = kKeloMinRunLength;
    std::size_t j = from;
#if defined(__SSE2__)
    // Bit t of `eq` says p[j + t] == p[j + t + 1]. Ten such bits in a row
    // starting at t mean 11 equal bytes from j + t. Starts up to t = 54 are
    // decided inside one 64-bit mask; the window then moves on by 55.
    while (j + 65 <= size) {
        std::uint64_t eq = 0;
        for (int k = 0; k < 4; ++k) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + j + 16 * k));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + j + 16 * k + 1));
            eq |= std::uint64_t(std::uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b)))) << (16 * k);
        }
        if (eq != 0) {
            const std::uint64_t two = eq & (eq >> 1);
            const std::uint64_t four = two & (two >> 2);
            const std::uint64_t eight = four & (four >> 4);
            const std::uint64_t ten = eight & (two >> 8);
            if (ten != 0) return j + std::size_t(countTrailingZeros(ten));
        }
        j += 55;
    }
#endif
    // Byte by byte for the rest.
    std::size_t same = 1;  // length of the stretch of equal bytes ending at j
    if (j >= size) return size;
    for (std::size_t t = j + 1; t < size; ++t) {
        if (p[t] == p[t - 1]) {
            if (++same == need) return t + 1 - need;
        } else {
            same = 1;
        }
    }
    return size;
}

// The end of the stretch of equal bytes starting at s (known to be at least
// 11 long).
std::size_t findRunEnd(const std::uint8_t* p, std::size_t s, std::size_t size) {
    const std::uint8_t v = p[s];
    std::size_t e = s + kKeloMinRunLength;
#if defined(__SSE2__)
    const __m128i vv = _mm_set1_epi8(char(v));
    while (e + 64 <= size) {
        const __m128i a = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + e)), vv);
        const __m128i b = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + e + 16)), vv);
        const __m128i c = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + e + 32)), vv);
        const __m128i d = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + e + 48)), vv);
        const __m128i all = _mm_and_si128(_mm_and_si128(a, b), _mm_and_si128(c, d));
        if (_mm_movemask_epi8(all) != 0xFFFF) {
            const std::uint64_t m = std::uint64_t(std::uint32_t(_mm_movemask_epi8(a))) |
                                    (std::uint64_t(std::uint32_t(_mm_movemask_epi8(b))) << 16) |
                                    (std::uint64_t(std::uint32_t(_mm_movemask_epi8(c))) << 32) |
                                    (std::uint64_t(std::uint32_t(_mm_movemask_epi8(d))) << 48);
            return e + std::size_t(countTrailingZeros(~m));
        }
        e += 64;
    }
#else
    const std::uint64_t vw = std::uint64_t(v) * 0x0101010101010101ull;
    while (e + 8 <= size) {
        std::uint64_t w;
        std::memcpy(&w, p + e, 8);
        const std::uint64_t x = w ^ vw;
        if (x != 0) return e + std::size_t(countTrailingZeros(x) / 8);  // little-endian
        e += 8;
    }
#endif
    while (e < size && p[e] == v) ++e;
    return e;
}

// Writes `count` bytes from `src` (or `count` copies of `value` when src is
// null) at *o, cut at the plane's end; *o advances by the full count.
inline void put(std::uint8_t* out, std::size_t size, std::uint64_t& o, const std::uint8_t* src,
                std::uint64_t count, std::uint8_t value) {
    if (o < size && count > 0) {
        const std::size_t n = std::size_t(std::min<std::uint64_t>(count, size - o));
        if (src)
            std::memmove(out + o, src, n);  // a plane decoded in place moves its literals forward
        else
            std::memset(out + o, value, n);
    }
    o += count;
}

// Whether the runs, in order and all reached, and the literals make exactly
// `size` bytes.
bool fillsExactly(const std::uint8_t* records, std::uint32_t runCount, std::uint32_t literalCount,
                  std::size_t size) {
    if (literalCount > size) return false;
    std::uint64_t total = literalCount;
    std::uint32_t p = 0;
    for (std::uint32_t r = 0; r < runCount; ++r) {
        const std::uint8_t* rec = records + std::size_t(r) * kKeloRunRecordBytes;
        const std::uint32_t position = le::get32(rec);
        if (position < p || position > literalCount) return false;
        p = position;
        total += le::get32(rec + 4);
        if (total > size) return false;
    }
    return total == size;
}

// The decoder shared by every form. `records` holds R packed 9-byte runs.
// Literal index p runs from 0 to L; before literal p come the runs whose
// position is p, in list order. A run whose position is behind p or beyond L
// (a damaged list) is never reached, and neither is any run after it. Writes
// are cut at the plane's end; bytes nothing reaches are left as they are.
void decode(const std::uint8_t* records, std::uint32_t runCount, const std::uint8_t* literals,
            std::uint32_t literalCount, std::uint8_t* out, std::size_t size) {
    std::uint64_t o = 0;
    std::uint32_t p = 0;
    for (std::uint32_t r = 0; r < runCount && o < size; ++r) {
        const std::uint8_t* rec = records + std::size_t(r) * kKeloRunRecordBytes;
        const std::uint32_t position = le::get32(rec);
        if (position < p || position > literalCount) break;
        put(out, size, o, literals + p, position - p, 0);
        p = position;
        put(out, size, o, nullptr, le::get32(rec + 4), rec[8]);
    }
    put(out, size, o, literals + p, literalCount - p, 0);
}

// Checks the layout of a file form at data[0..available) and finds its parts.
DecodeResult parseFileForm(const std::uint8_t* data, std::size_t available, std::uint32_t& runCount,
                           const std::uint8_t*& records, std::uint32_t& literalCount,
                           const std::uint8_t*& literals, std::size_t& total) {
    if (available < 4) return DecodeResult::Truncated;
    runCount = le::get32(data);
    const std::uint64_t afterRuns = 4 + std::uint64_t(runCount) * kKeloRunRecordBytes;
    if (afterRuns + 4 > available) return DecodeResult::Truncated;
    records = data + 4;
    literalCount = le::get32(data + afterRuns);
    const std::uint64_t end = afterRuns + 4 + literalCount;
    if (end > available) return DecodeResult::Truncated;
    literals = data + afterRuns + 4;
    total = std::size_t(end);
    return DecodeResult::Ok;
}

void serialiseRun(std::uint8_t* rec, const KeloRun& run) {
    le::put32(rec, run.position);
    le::put32(rec + 4, run.length);
    rec[8] = run.value;
}

// The file form (run count, runs, literal count, literals) at p, which has
// room for list.fileFormSize() bytes.
void writeFileFormAt(std::uint8_t* p, const CKeloCompList& list) {
    le::put32(p, std::uint32_t(list.runs().size()));
    p += 4;
    for (const KeloRun& run : list.runs()) {
        serialiseRun(p, run);
        p += kKeloRunRecordBytes;
    }
    le::put32(p, std::uint32_t(list.literalCount()));
    p += 4;
    if (list.literalCount()) std::memcpy(p, list.literals().data(), list.literalCount());
}

} // namespace

bool CKeloCompList::Add(std::uint32_t position, std::uint32_t length, std::uint8_t value) {
    try {
        runs_.push_back(KeloRun{position, length, value});
    } catch (const std::bad_alloc&) {
        reportAllocationFailure(sizeof(KeloRun), "CKeloCompList::Add");
        return false;
    }
    return true;
}

void CKeloCompList::clear() {
    runs_.clear();
    literalCount_ = 0;
}

template <class Literals>
bool CKeloCompList::scan(const std::uint8_t* plane, std::size_t size, Literals&& literals) {
    clear();
    std::size_t n = 0;
    std::size_t i = 0;
    for (;;) {
        const std::size_t s = findRunStart(plane, i, size);
        if (s > i) literals(plane + i, n, s - i);
        n += s - i;
        if (s >= size) break;
        const std::size_t e = findRunEnd(plane, s, size);
        if (!Add(std::uint32_t(n), std::uint32_t(e - s), plane[s])) {
            clear();
            return false;
        }
        i = e;
    }
    literalCount_ = n;
    return true;
}

bool CKeloCompList::compress(const std::uint8_t* plane, std::size_t size) {
    clear();
    if (size > std::numeric_limits<std::uint32_t>::max()) {
        reportAllocationFailure(size, kLiteralLabel);
        return false;
    }
    if (literals_.size() < size && !allocate(literals_, size, kLiteralLabel, false)) return false;
    std::uint8_t* lit = literals_.data();
    return scan(plane, size, [lit](const std::uint8_t* from, std::size_t at, std::size_t count) {
        std::memcpy(lit + at, from, count);
    });
}

void CKeloCompList::appendFileForm(std::vector<std::uint8_t>& out) const {
    const std::size_t start = out.size();
    out.resize(start + fileFormSize());
    writeFileFormAt(out.data() + start, *this);
}

namespace {

// Writes the run count and the runs of `runs`, then the literal count.
bool writeRunsAndCount(std::FILE* file, const std::vector<KeloRun>& runs, std::size_t literalCount) {
    std::uint8_t buffer[kKeloRunRecordBytes * 1024 + 4];
    le::put32(buffer, std::uint32_t(runs.size()));
    std::size_t used = 4;
    for (const KeloRun& run : runs) {
        if (used + kKeloRunRecordBytes > sizeof buffer) {
            if (std::fwrite(buffer, 1, used, file) != used) return false;
            used = 0;
        }
        serialiseRun(buffer + used, run);
        used += kKeloRunRecordBytes;
    }
    if (used + 4 > sizeof buffer) {
        if (std::fwrite(buffer, 1, used, file) != used) return false;
        used = 0;
    }
    le::put32(buffer + used, std::uint32_t(literalCount));
    used += 4;
    return std::fwrite(buffer, 1, used, file) == used;
}

} // namespace

bool CKeloCompList::writeFileForm(std::FILE* file) const {
    if (!writeRunsAndCount(file, runs_, literalCount_)) return false;
    return literalCount_ == 0 || std::fwrite(literals_.data(), 1, literalCount_, file) == literalCount_;
}

bool CKeloCompList::writeFileForm(std::FILE* file, const std::uint8_t* plane) const {
    if (!writeRunsAndCount(file, runs_, literalCount_)) return false;
    // The literals are the stretches of the plane between the runs.
    std::size_t at = 0, literal = 0;
    for (const KeloRun& run : runs_) {
        const std::size_t n = run.position - literal;
        if (n && std::fwrite(plane + at, 1, n, file) != n) return false;
        at += n + run.length;
        literal = run.position;
    }
    const std::size_t rest = literalCount_ - literal;
    return rest == 0 || std::fwrite(plane + at, 1, rest, file) == rest;
}

bool CKeloCompList::compressRuns(const std::uint8_t* plane, std::size_t size) {
    if (size > std::numeric_limits<std::uint32_t>::max()) {
        clear();
        reportAllocationFailure(size, kLiteralLabel);
        return false;
    }
    return scan(plane, size, [](const std::uint8_t*, std::size_t, std::size_t) {});
}

bool CKeloCompList::compressToFile(std::FILE* file, const std::uint8_t* plane, std::size_t size) {
    return compressRuns(plane, size) && writeFileForm(file, plane);
}

bool CKeloCompList::compressToMemory(const std::uint8_t* plane, std::size_t size,
                                     std::vector<std::uint8_t>& block) {
    if (!compress(plane, size)) return false;
    if (!allocate(block, 4 + fileFormSize(), "CKeloCompList::Comp", false)) return false;
    le::put32(block.data(), std::uint32_t(size));
    writeFileFormAt(block.data() + 4, *this);
    return true;
}

bool compressPlane(const std::uint8_t* plane, std::size_t size, std::vector<std::uint8_t>& block) {
    CKeloCompList list;
    return list.compressToMemory(plane, size, block);
}

std::uint32_t blockPlaneSize(const std::uint8_t* block, std::size_t blockSize) {
    return blockSize < 4 ? 0 : le::get32(block);
}

bool decompressPlaneInto(const std::uint8_t* block, std::size_t blockSize, std::uint8_t* plane,
                         std::size_t planeSize) {
    if (blockSize < 12) return false;
    std::uint32_t runCount = 0, literalCount = 0;
    const std::uint8_t* records = nullptr;
    const std::uint8_t* literals = nullptr;
    std::size_t total = 0;
    if (parseFileForm(block + 4, blockSize - 4, runCount, records, literalCount, literals, total) !=
        DecodeResult::Ok)
        return false;
    decode(records, runCount, literals, literalCount, plane, planeSize);
    return true;
}

bool decompressPlane(const std::uint8_t* block, std::size_t blockSize, Plane& plane) {
    if (blockSize < 12) return false;
    if (!allocate(plane, blockPlaneSize(block, blockSize), "CKeloCompList::Uncomp", true)) return false;
    if (!decompressPlaneInto(block, blockSize, plane.data(), plane.size())) {
        plane.clear();
        return false;
    }
    return true;
}

DecodeResult decompressFileForm(const std::uint8_t* data, std::size_t available, std::uint8_t* plane,
                                std::size_t size, std::size_t* consumed) {
    std::uint32_t runCount = 0, literalCount = 0;
    const std::uint8_t* records = nullptr;
    const std::uint8_t* literals = nullptr;
    std::size_t total = 0;
    const DecodeResult r = parseFileForm(data, available, runCount, records, literalCount, literals, total);
    if (r != DecodeResult::Ok) return r;
    if (consumed) *consumed = total;
    decode(records, runCount, literals, literalCount, plane, size);
    return DecodeResult::Ok;
}

DecodeResult decompressFromFile(std::FILE* file, std::uint8_t* plane, std::size_t size,
                                std::uint64_t& remaining) {
    std::uint8_t head[4];
    if (remaining < 4) return DecodeResult::Truncated;
    if (std::fread(head, 1, 4, file) != 4) return DecodeResult::Truncated;
    remaining -= 4;
    const std::uint32_t runCount = le::get32(head);
    const std::uint64_t recordBytes = std::uint64_t(runCount) * kKeloRunRecordBytes;
    if (recordBytes + 4 > remaining) return DecodeResult::Truncated;

    const std::size_t recordRead = std::size_t(recordBytes + 4);
    Scratch records = allocateScratch(recordRead, kReadScratchLabel);
    if (!records) return DecodeResult::OutOfMemory;
    if (std::fread(records.get(), 1, recordRead, file) != recordRead) return DecodeResult::ReadError;
    remaining -= recordRead;
    const std::uint32_t literalCount = le::get32(records.get() + recordBytes);
    if (literalCount > remaining) return DecodeResult::Truncated;

    // A plane that its runs and literals fill exactly, in order, is decoded in
    // place: the literals are read into its last bytes and each moves forward
    // to where it belongs (never past a literal not yet moved, since the runs
    // before it take no more room than the plane has beside the literals).
    if (fillsExactly(records.get(), runCount, literalCount, size)) {
        std::uint8_t* tail = plane + (size - literalCount);
        if (std::fread(tail, 1, literalCount, file) != literalCount) return DecodeResult::ReadError;
        remaining -= literalCount;
        decode(records.get(), runCount, tail, literalCount, plane, size);
        return DecodeResult::Ok;
    }
    Scratch literals = allocateScratch(literalCount, kReadScratchLabel);
    if (!literals) return DecodeResult::OutOfMemory;
    if (std::fread(literals.get(), 1, literalCount, file) != literalCount) return DecodeResult::ReadError;
    remaining -= literalCount;

    decode(records.get(), runCount, literals.get(), literalCount, plane, size);
    return DecodeResult::Ok;
}

} // namespace kelo
