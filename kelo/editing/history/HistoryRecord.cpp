#include "kelo/editing/history/HistoryRecord.h"

#include "kelo/base/LittleEndian.h"
#include "kelo/document/KeloCompList.h"

#include <cstring>
#include <limits>
#include <new>

namespace kelo {

// --- RecordWriter ------------------------------------------------------------

bool RecordWriter::reserveMore(std::size_t extra) {
    if (!ok_) return false;
    if (extra > std::numeric_limits<std::uint32_t>::max() - data_.size()) {
        reportAllocationFailure(data_.size() + extra, place_);
        ok_ = false;
        return false;
    }
    try {
        if (data_.capacity() < data_.size() + extra)
            data_.reserve(std::max(data_.size() + extra, data_.capacity() + data_.capacity() / 2));
    } catch (const std::bad_alloc&) {
        reportAllocationFailure(data_.size() + extra, place_);
        ok_ = false;
        data_.clear();
        return false;
    }
    return true;
}

void RecordWriter::bytes(const void* data, std::size_t size) {
    if (!reserveMore(size)) return;
    const auto* p = static_cast<const std::uint8_t*>(data);
    data_.insert(data_.end(), p, p + size);
}

void RecordWriter::u8(unsigned value) {
    const std::uint8_t b = static_cast<std::uint8_t>(value);
    bytes(&b, 1);
}

void RecordWriter::u16(unsigned value) {
    const std::uint8_t b[2] = {std::uint8_t(value), std::uint8_t(value >> 8)};
    bytes(b, 2);
}

void RecordWriter::u32(std::uint32_t value) {
    const std::uint8_t b[4] = {std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16),
                               std::uint8_t(value >> 24)};
    bytes(b, 4);
}

void RecordWriter::i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }

void RecordWriter::plane(const std::uint8_t* data, std::size_t size) {
    if (!ok_) return;
    // The record's room for the plane is asked of the allocation routine under
    // the record's place name before anything else (the compression's own
    // scratch memory comes after), so that a record that cannot be had is
    // reported as that record.
    {
        Plane room;
        if (!allocate(room, size, place_, false)) {
            ok_ = false;
            data_.clear();
            return;
        }
    }
    if (!compressed_) {
        bytes(data, size);
        return;
    }
    Plane block;
    if (!compressPlane(data, size, block)) {
        ok_ = false;
        data_.clear();
        return;
    }
    u32(static_cast<std::uint32_t>(block.size()));
    bytes(block.data(), block.size());
}

Plane RecordWriter::take() {
    if (!ok_) return {};
    Plane out;
    out.swap(data_);
    out.shrink_to_fit();
    return out;
}

// --- RecordReader ------------------------------------------------------------

const std::uint8_t* RecordReader::take(std::size_t n) {
    if (!ok_ || n > size_ - pos_) {
        ok_ = false;
        return nullptr;
    }
    const std::uint8_t* p = data_ + pos_;
    pos_ += n;
    return p;
}

unsigned RecordReader::u8() {
    const std::uint8_t* p = take(1);
    return p ? p[0] : 0;
}

unsigned RecordReader::u16() {
    const std::uint8_t* p = take(2);
    return p ? unsigned(p[0]) | unsigned(p[1]) << 8 : 0;
}

std::uint32_t RecordReader::u32() {
    const std::uint8_t* p = take(4);
    return p ? le::get32(p) : 0;
}

std::int32_t RecordReader::i32() { return static_cast<std::int32_t>(u32()); }

bool RecordReader::bytes(void* out, std::size_t size) {
    const std::uint8_t* p = take(size);
    if (!p) return false;
    if (size) std::memcpy(out, p, size);
    return true;
}

bool RecordReader::plane(std::uint8_t* out, std::size_t size) {
    if (!compressed_) return bytes(out, size);
    const std::uint32_t blockSize = u32();
    const std::uint8_t* block = take(blockSize);
    if (!block || blockPlaneSize(block, blockSize) != size ||
        !decompressPlaneInto(block, blockSize, out, size)) {
        ok_ = false;
        return false;
    }
    return true;
}

bool RecordReader::plane(Plane& out, std::size_t size) {
    if (!ok_) return false;
    if (!allocate(out, size, "CKeloCompList::Uncomp", false)) {
        ok_ = false;
        outOfMemory_ = true;
        return false;
    }
    return plane(out.data(), size);
}

bool RecordReader::skipPlane(std::size_t size) {
    if (!compressed_) return take(size) != nullptr;
    const std::uint32_t blockSize = u32();
    const std::uint8_t* block = take(blockSize);
    if (!block || blockPlaneSize(block, blockSize) != size) {
        ok_ = false;
        return false;
    }
    return true;
}

// --- HistoryKindTable --------------------------------------------------------

bool HistoryKindTable::add(int kind, std::shared_ptr<HistoryRecordType> type, HistoryTraits traits) {
    if (kind < 0 || kind >= kHistoryKindCount) return false;
    kinds_[kind] = HistoryKindInfo{std::move(type), traits};
    return true;
}

const HistoryKindInfo* HistoryKindTable::find(int kind) const {
    if (kind < 0 || kind >= kHistoryKindCount || !kinds_[kind].type) return nullptr;
    return &kinds_[kind];
}

HistoryKindTable& HistoryKindTable::standard() {
    static HistoryKindTable table = [] {
        HistoryKindTable t;
        registerEditingHistoryKinds(t);
        return t;
    }();
    return table;
}

} // namespace kelo
