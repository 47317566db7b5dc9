#pragma once
// Records of the layer commands and the canvas size change.
//
// LayerSpanRecord (kinds 66, 67, 70, 72, 83): "take out m layers at index i,
// put the stored layers there, make e the edit layer". Layout:
//   u8 m, u8 i, u8 e                              (a new layer: 3 bytes, m = 1)
//   [u8 n, i32 width, i32 height, n × layer]      (when layers are stored)
//   layer: 80 name bytes, u8 visible, u32 mask size, plane(pixels), plane(mask)
// Applying it takes the m layers out (they go into the new record, so that
// applying that one puts them back), inserts the n stored ones and sets the
// edit layer. When it replaces every layer (the canvas size change) the image
// takes the stored size.
//   new layer (66, 83): before the change, m = 1, i = insertion index
//     (record's first argument, 0 for the layer window), e = edit layer;
//   delete (67): m = 0, i = e = edit layer, the edit layer stored;
//   merge (70): m = 1, i = e = edit layer, the edit layer and the one below stored;
//   canvas size (72): all layers with the old size.
//
// Every record names the layers it concerns by index, so that choosing
// another edit layer (which makes no entry) never sends an undo to the wrong
// layer; applying one makes the concerned layer the edit layer again.
//
// LayerSwapRecord (68, 69), after the swap: 1 byte, 0 = exchanged with the
// layer above, 1 = with the layer below, then the moved layer's index now
// (1 byte). Applying swaps it back.
//
// LayerPropertyRecord (71): the edit layer's index, then one plane of its
// 80 name bytes, visible flag and the document's transparent colour index.
//
// LayerMoveRecord (84): the edit layer's position before the move and the
// position it moves to (record(84, to)), 1 byte each. The moved layer is the
// edit layer. Applying moves it back.
#include "kelo/editing/history/HistoryRecord.h"

namespace kelo {

class LayerSpanRecord final : public HistoryRecordType {
public:
    CaptureResult capture(HistoryScope& scope, RecordWriter& out) override;
    bool exchange(HistoryScope& scope, RecordReader& stored, RecordWriter& replaced) override;
};

class LayerSwapRecord final : public HistoryRecordType {
public:
    CaptureResult capture(HistoryScope& scope, RecordWriter& out) override;
    bool exchange(HistoryScope& scope, RecordReader& stored, RecordWriter& replaced) override;
};

class LayerPropertyRecord final : public HistoryRecordType {
public:
    CaptureResult capture(HistoryScope& scope, RecordWriter& out) override;
    bool exchange(HistoryScope& scope, RecordReader& stored, RecordWriter& replaced) override;
};

class LayerMoveRecord final : public HistoryRecordType {
public:
    CaptureResult capture(HistoryScope& scope, RecordWriter& out) override;
    bool exchange(HistoryScope& scope, RecordReader& stored, RecordWriter& replaced) override;
};

} // namespace kelo
