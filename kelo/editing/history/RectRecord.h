#pragma once
// Records of the edit layer's pixels inside one rectangle (kind 25 for
// strokes, shapes, fills and continuous lines; the same record serves the
// selection kinds 53, 54 and 56, which only choose another rectangle).
//
// Layout: left, top (signed 32-bit), width, height (unsigned 32-bit), the
// index of the layer drawn on (1 byte), then the width × height pixels row by
// row as one plane.
//
// Applying it writes the stored pixels into that layer (the edit layer then,
// whichever layer is being edited now), keeps the pixels that were there, and
// commits the rectangle into the stroke base copy (or has the layers composed
// again when another layer is being edited).
#include "kelo/editing/history/HistoryRecord.h"

namespace kelo {

class RectPixelsRecord : public HistoryRecordType {
public:
    CaptureResult capture(HistoryScope& scope, RecordWriter& out) override;
    bool exchange(HistoryScope& scope, RecordReader& stored, RecordWriter& replaced) override;

protected:
    // The rectangle to capture; default: the view's last stroke rectangle.
    // Returns false when there is none.
    virtual bool rectangle(HistoryScope& scope, int& left, int& top, int& width, int& height);
};

} // namespace kelo
