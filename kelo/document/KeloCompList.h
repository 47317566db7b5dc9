#pragma once
// Plane compression: the run-and-literal encoding of one byte plane, used by
// the native file, the selection file and the undo history.
//
// A plane is cut into maximal stretches of equal bytes. A stretch of 11 or more
// bytes becomes a run record (position, length, value); every other byte is a
// literal. A run's position is the number of literals before it, so the plane
// is the literal sequence with each run inserted in front of the literal whose
// index equals its position (a position equal to the literal count means after
// the last literal; runs of one position follow in list order).
//
// File form (all integers little-endian):
//   u32 run count R, R × (u32 position, u32 length, u8 value), u32 literal count L, L bytes.
// Memory form (one block; the undo history keeps it):
//   u32 plane size, then exactly the file form.  Size = 12 + 9 × R + L.
//
// Decoding follows the stored runs and literals exactly and never writes
// outside the plane it is given: literal index p runs from 0 to L, the runs
// whose position is p come before literal p, and whatever would reach past
// the plane's end is cut. A plane whose runs and literals make fewer bytes
// than its size is read as far as it goes and the bytes nothing reaches keep
// their previous value (a new layer's zeros); runs that are out of order or
// placed beyond the literal count are never reached, like every run after
// them. None of this refuses a plane: only data that ends before its own
// counts do (a truncated file or block) is refused. Nothing here throws;
// allocation failures go through the allocation routine (its message, then
// false).
#include "kelo/base/Allocation.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace kelo {

struct KeloRun {
    std::uint32_t position = 0;  // literal index the run is inserted in front of
    std::uint32_t length = 0;
    std::uint8_t value = 0;
    friend bool operator==(const KeloRun&, const KeloRun&) = default;
};

constexpr std::size_t kKeloRunRecordBytes = 9;
// A stretch of at least this many equal bytes is stored as a run.
constexpr std::size_t kKeloMinRunLength = 11;

// The run list of one compression together with its literal bytes. Reusable:
// every compress() starts by clearing it.
class CKeloCompList {
public:
    // --- run list -------------------------------------------------------
    // Appends one run at the tail (memory label "CKeloCompList::Add").
    bool Add(std::uint32_t position, std::uint32_t length, std::uint8_t value);
    // Drops every run and literal; count 0.
    void clear();
    std::size_t count() const { return runs_.size(); }
    const std::vector<KeloRun>& runs() const { return runs_; }
    const Plane& literals() const { return literals_; }
    std::size_t literalCount() const { return literalCount_; }

    // --- compression ----------------------------------------------------
    // Builds the runs and literals of `plane` (literal buffer label
    // "データを圧縮しながら保存"). False after the allocation message; planes of
    // 2^32 bytes or more are refused the same way.
    bool compress(const std::uint8_t* plane, std::size_t size);

    // Bytes of the file form of the last compress(): 8 + 9 × R + L.
    std::size_t fileFormSize() const { return 8 + kKeloRunRecordBytes * runs_.size() + literalCount_; }
    // Appends the file form of the last compress() to `out`.
    void appendFileForm(std::vector<std::uint8_t>& out) const;
    // Writes the file form of the last compress(); false on a write error.
    bool writeFileForm(std::FILE* file) const;

    // The runs and the literal count of `plane` only: the literals stay in
    // the plane (literals() is not filled), for writeFileForm(file, plane).
    bool compressRuns(const std::uint8_t* plane, std::size_t size);
    // Writes the file form of the last compressRuns() (or compress()) of
    // `plane`, its literals read from the plane; false on a write error.
    bool writeFileForm(std::FILE* file, const std::uint8_t* plane) const;

    // compressRuns() + writeFileForm(file, plane): "compress plane to file",
    // without a buffer for the literals.
    bool compressToFile(std::FILE* file, const std::uint8_t* plane, std::size_t size);

    // compress() into one memory-form block (label "CKeloCompList::Comp").
    // The block is sized exactly 12 + 9 × R + L.
    bool compressToMemory(const std::uint8_t* plane, std::size_t size, std::vector<std::uint8_t>& block);

private:
    // Finds the runs of `plane` into the list and hands every stretch of
    // literals to literals(from, literal index, count).
    template <class Literals>
    bool scan(const std::uint8_t* plane, std::size_t size, Literals&& literals);

    std::vector<KeloRun> runs_;
    Plane literals_;
    std::size_t literalCount_ = 0;
};

// Convenience for callers that keep no list of their own (the undo history):
// one memory-form block for a plane. False after the allocation message.
bool compressPlane(const std::uint8_t* plane, std::size_t size, std::vector<std::uint8_t>& block);

// --- decompression ---------------------------------------------------------

enum class DecodeResult {
    Ok,           // decoded (as far as the stored runs and literals go, within the plane)
    Truncated,    // the data ends before its run and literal counts say
    OutOfMemory,  // a scratch buffer could not be had (message shown)
    ReadError,    // the file could not be read
};

// Plane size stored at the head of a memory-form block (0 when the block is
// shorter than its header).
std::uint32_t blockPlaneSize(const std::uint8_t* block, std::size_t blockSize);

// Memory form → new plane of the stored size (label "CKeloCompList::Uncomp"),
// zeros where no run or literal reaches. False on a truncated block or after
// the allocation message.
bool decompressPlane(const std::uint8_t* block, std::size_t blockSize, Plane& plane);
inline bool decompressPlane(const std::vector<std::uint8_t>& block, Plane& plane) {
    return decompressPlane(block.data(), block.size(), plane);
}
// Memory form → an existing plane of planeSize bytes (writes at most planeSize
// bytes whatever the block says). False, with the plane untouched, on a
// truncated block.
bool decompressPlaneInto(const std::uint8_t* block, std::size_t blockSize, std::uint8_t* plane,
                         std::size_t planeSize);

// File form held in a byte buffer → plane of `size` bytes. `consumed` (may be
// null) receives the number of bytes the file form took.
DecodeResult decompressFileForm(const std::uint8_t* data, std::size_t available, std::uint8_t* plane,
                                std::size_t size, std::size_t* consumed = nullptr);

// File form read from `file` → plane of `size` bytes: "decompress plane from
// file". `remaining` is the number of bytes left in the file from its current
// position; counts that promise more than that are refused before anything is
// allocated, and it is lowered by what was read. Scratch memory carries the
// label "kelo読み込みテンポラリメモリ".
DecodeResult decompressFromFile(std::FILE* file, std::uint8_t* plane, std::size_t size,
                                std::uint64_t& remaining);

} // namespace kelo
