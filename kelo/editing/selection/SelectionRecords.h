#pragma once
// The undo kinds of the selection: how each captures its record and applies
// it by exchange (see kelo/editing/history/HistoryRecord.h for the mechanism).
//
// SelectionStateRecord (kinds 26, 28–37, 39, 40, 55, 59–61, 63–65,
// 76, 77) holds the whole selection (presence, bounds, enable, front and back
// planes) and, in one of two modes chosen by the command when it records:
// - pixels: the edit layer's pixels inside the rectangle the command is about
//   to change (ViewSelection::record's rectangle, often empty). Applying
//   writes those pixels back and puts the stored selection in place.
// - restamp (transforms and effects on an existing selection): no pixels.
//   Applying restores the current selection's back plane into the layer,
//   puts the stored selection in place and stamps it opaque, which brings
//   back exactly the layer of before even when the selection changed size.
// SelectionMoveRecord (27) holds the position before a move; applying moves
// the selection back there (restore, translate, stamp opaque).
// SelfInverseRecord (73 and, for the transforms, 57 and 58) holds nothing and
// runs the command again.
// Layout: mode (1 byte), layer index (1 byte), presence (1 byte), then when
// present left, top, right, bottom (signed 32-bit) and the three planes; then
// the pixel rectangle left, top, width, height (32-bit) and its plane.
#include "kelo/editing/history/HistoryRecord.h"
#include "kelo/editing/history/RectRecord.h"

#include <functional>

namespace kelo {

class ViewSelection;

enum class SelectionRecordMode : std::uint8_t { Pixels = 0, Restamp = 1 };

class SelectionStateRecord : public HistoryRecordType {
public:
    CaptureResult capture(HistoryScope& scope, RecordWriter& out) override;
    bool exchange(HistoryScope& scope, RecordReader& stored, RecordWriter& replaced) override;
};

class SelectionMoveRecord : public HistoryRecordType {
public:
    CaptureResult capture(HistoryScope& scope, RecordWriter& out) override;
    bool exchange(HistoryScope& scope, RecordReader& stored, RecordWriter& replaced) override;
};

// A command that is its own inverse: `again` runs it once more, without recording.
class SelfInverseRecord : public HistoryRecordType {
public:
    explicit SelfInverseRecord(std::function<bool(ViewSelection&)> again) : again_(std::move(again)) {}
    CaptureResult capture(HistoryScope& scope, RecordWriter& out) override;
    bool exchange(HistoryScope& scope, RecordReader& stored, RecordWriter& replaced) override;

private:
    std::function<bool(ViewSelection&)> again_;
};

// The edit layer's pixels inside ViewSelection::recordRect() (kinds 53, 54
// and 56: the shadow, the outline and one stamp of the continuous drawing).
class SelectionRectRecord final : public RectPixelsRecord {
protected:
    bool rectangle(HistoryScope& scope, int& left, int& top, int& width, int& height) override;
};

// Registers the selection kinds into `table` (part of the editing kinds).
void registerSelectionHistoryKinds(HistoryKindTable& table);

} // namespace kelo
