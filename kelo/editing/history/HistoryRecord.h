#pragma once
// The building blocks of undo kinds: how a kind captures its record and how
// it applies it by exchange, and the table that maps kind numbers to them.
//
// Undo works by exchange. An entry holds the state before a change; applying
// it makes that state current and stores the state it replaces in the entry,
// so the same entry, now holding the other state, serves the other direction.
//
// ---------------------------------------------------------------------------
// How to add a kind (one small place per kind)
// ---------------------------------------------------------------------------
// 1. Write a record type, usually in the folder of the command that records it:
//
//      class PaletteEntryRecord final : public HistoryRecordType {
//      public:
//          CaptureResult capture(HistoryScope& s, RecordWriter& out) override {
//              const int i = s.argument1;                 // record(0, index)
//              const PaletteEntry& e = s.doc.palette[i];
//              out.u8(i); out.u8(e.red); out.u8(e.green); out.u8(e.blue);
//              return out.ok() ? CaptureResult::Ok : CaptureResult::Failed;
//          }
//          bool exchange(HistoryScope& s, RecordReader& in, RecordWriter& out) override {
//              const int i = in.u8();
//              const std::uint8_t r = in.u8(), g = in.u8(), b = in.u8();
//              if (!in.ok() || !in.atEnd()) return false;   // malformed: change nothing
//              PaletteEntry& e = s.doc.palette[i];
//              out.u8(i); out.u8(e.red); out.u8(e.green); out.u8(e.blue);
//              if (!out.ok()) return false;                 // nothing changed yet
//              e.red = r; e.green = g; e.blue = b;          // commit last
//              return true;
//          }
//      };
//
// 2. Register it for its kind number(s) in one registration function of your
//    subsystem, e.g.
//
//      void registerPaletteHistoryKinds(HistoryKindTable& table) {
//          auto entry = std::make_shared<PaletteEntryRecord>();
//          table.add(0, entry, {.palette = true});
//      }
//
//    The application calls each subsystem's registration function once at
//    start on HistoryKindTable::standard() (tests call it on their own table
//    or on the standard one). The editing kinds (strokes, layers, canvas
//    size) are in the standard table from the start.
//
// That is all: the history (CBackup) finds the type through the table, keeps
// the record, counts its size, compresses its planes when the kind's traits
// ask for it, and calls HistoryHost::paletteChanged() after applying a
// palette kind. Nothing else needs editing.
//
// Rules for a record type:
// - capture() runs when the command records its entry (before the change; for
//   strokes after it, from the stroke base copy). It returns Ok with the
//   record written; NoRecord after showing its own message when there is
//   nothing to capture (the entry stays, without a record, and applying it
//   changes nothing); Failed when memory ran out (the allocation routine has
//   shown its message).
// - exchange() reads the stored state from `stored`, writes the state it is
//   about to replace into `replaced` (same format), and only then changes the
//   document. When it returns false the document must be exactly as before
//   (check the record against the document first, allocate everything that
//   the change needs before touching the document). Returning false leaves
//   the entry as it was and the history where it was.
// - Byte planes go through RecordWriter::plane()/RecordReader::plane(): in a
//   kind whose traits say `compressed`, each plane is stored in the memory
//   form of the plane compression (CKeloCompList) and decoded when read;
//   otherwise it is stored as it is. Small fixed fields (indices, rectangles,
//   flags) use the integer writers and are stored as they are.
// - A kind whose command is its own inverse (10, 13, 57, 58, 73) captures
//   nothing (returns Ok with an empty record) and runs the command again in
//   exchange().
// - All integers are stored little-endian. Records never leave the process.
#include "kelo/document/KelodrawDoc.h"
#include "kelo/base/Allocation.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace kelo {

class HistoryHost;
class Reporter;

// What a record type sees while it captures or applies an entry.
struct HistoryScope {
    HistoryHost& host;
    CKelodrawDoc& doc;
    Reporter& reporter;
    int kind = 0;
    int argument1 = 0;  // the arguments of record(); 0 when applying
    int argument2 = 0;
};

// Builds one record. Every write after a failure is ignored; ok() tells.
class RecordWriter {
public:
    // compressed: planes are stored in the memory form of the plane compression.
    // place: the name shown in the out-of-memory message for this record.
    RecordWriter(bool compressed, const char* place) : compressed_(compressed), place_(place) {}

    void u8(unsigned value);
    void u16(unsigned value);
    void u32(std::uint32_t value);
    void i32(std::int32_t value);
    void bytes(const void* data, std::size_t size);
    // One byte plane of `size` bytes (the reader must know its size again).
    // Room for it is asked of the allocation routine first, labelled with
    // place(); when that fails the writer fails (message shown).
    void plane(const std::uint8_t* data, std::size_t size);
    void plane(const Plane& p) { plane(p.data(), p.size()); }

    bool ok() const { return ok_; }
    bool compressed() const { return compressed_; }
    const char* place() const { return place_; }
    std::size_t size() const { return data_.size(); }
    // Hands the finished record over (empty after a failure).
    Plane take();

private:
    bool reserveMore(std::size_t extra);
    Plane data_;
    bool compressed_;
    const char* place_;
    bool ok_ = true;
};

// Reads one record. Reading past its end or a malformed plane sets a sticky
// failure; the values read then are 0.
class RecordReader {
public:
    RecordReader(const Plane& record, bool compressed) : RecordReader(record.data(), record.size(), compressed) {}
    RecordReader(const std::uint8_t* data, std::size_t size, bool compressed)
        : data_(data), size_(size), compressed_(compressed) {}

    unsigned u8();
    unsigned u16();
    std::uint32_t u32();
    std::int32_t i32();
    bool bytes(void* out, std::size_t size);
    // Decodes one plane of exactly `size` bytes into `out`.
    bool plane(std::uint8_t* out, std::size_t size);
    // Decodes one plane of `size` bytes into a new block (allocation routine,
    // label "CKeloCompList::Uncomp"; out of memory also fails the reader).
    bool plane(Plane& out, std::size_t size);
    // Skips one plane of `size` bytes without decoding it.
    bool skipPlane(std::size_t size);

    bool ok() const { return ok_; }
    bool outOfMemory() const { return outOfMemory_; }
    bool atEnd() const { return pos_ == size_; }
    std::size_t remaining() const { return size_ - pos_; }

private:
    const std::uint8_t* take(std::size_t n);
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    bool compressed_;
    bool ok_ = true;
    bool outOfMemory_ = false;
};

enum class CaptureResult {
    Ok,        // the record is complete
    NoRecord,  // nothing to capture (message shown by the type); the entry is kept without a record
    Failed,    // out of memory (message shown); the entry is kept without a record
};

// The behaviour of one or more kinds.
class HistoryRecordType {
public:
    virtual ~HistoryRecordType() = default;
    virtual CaptureResult capture(HistoryScope& scope, RecordWriter& out) = 0;
    virtual bool exchange(HistoryScope& scope, RecordReader& stored, RecordWriter& replaced) = 0;
};

struct HistoryTraits {
    bool compressed = false;  // planes held in the plane compression's memory form
    bool palette = false;     // applying it changes the palette: colour tables go stale
    // Place names for the out-of-memory message while capturing and while applying.
    const char* capturePlace = "CBackup::Add()";
    const char* exchangePlace = "CBackup::Add()";
};

struct HistoryKindInfo {
    std::shared_ptr<HistoryRecordType> type;
    HistoryTraits traits;
};

constexpr int kHistoryKindCount = 86;  // kinds 0–85

// Kind number → record type and traits.
class HistoryKindTable {
public:
    // The table used by every view unless told otherwise; holds the editing
    // kinds from the start (strokes 25, layers 66–71, 83, 84, canvas size 72).
    static HistoryKindTable& standard();

    // An empty table (tests, or a custom set).
    HistoryKindTable() = default;

    // Registers `type` for `kind` (0–85), replacing an earlier registration.
    // Returns false for a kind number outside 0–85.
    bool add(int kind, std::shared_ptr<HistoryRecordType> type, HistoryTraits traits = {});
    // Null when the kind has no registered type.
    const HistoryKindInfo* find(int kind) const;

private:
    std::array<HistoryKindInfo, kHistoryKindCount> kinds_{};
};

// Registers the editing kinds into `table` (done for standard() already).
void registerEditingHistoryKinds(HistoryKindTable& table);

} // namespace kelo
