#include "kelo/editing/selection/SelectionRecords.h"

#include "kelo/editing/HistoryHost.h"
#include "kelo/editing/history/RectRecord.h"
#include "kelo/editing/selection/ViewSelection.h"

#include <cstring>

namespace kelo {
namespace {

constexpr int kPlaneLimit = 4000 + 2;  // the largest side a selection plane may have

void writeSelection(RecordWriter& out, const CSelectedShowArea& area) {
    out.u8(area.exists() ? 1 : 0);
    if (!area.exists()) return;
    const CanvasRect& b = area.bounds();
    out.i32(b.left);
    out.i32(b.top);
    out.i32(b.right);
    out.i32(b.bottom);
    out.plane(area.enable());
    out.plane(area.front());
    out.plane(area.back());
}

bool readSelection(RecordReader& in, SelectionState& s) {
    s.exists = in.u8() != 0;
    if (!s.exists) return in.ok();
    s.bounds.left = in.i32();
    s.bounds.top = in.i32();
    s.bounds.right = in.i32();
    s.bounds.bottom = in.i32();
    if (!in.ok() || s.bounds.empty() || s.bounds.width() > kPlaneLimit || s.bounds.height() > kPlaneLimit)
        return false;
    const std::size_t n = std::size_t(s.bounds.width()) * std::size_t(s.bounds.height());
    return in.plane(s.planes.enable, n) && in.plane(s.planes.front, n) && in.plane(s.planes.back, n);
}

// The layer rectangle of a record: inside the image, or empty.
bool validRect(const CKelodrawDoc& doc, const CanvasRect& r) {
    return r.empty() || (r.left >= 0 && r.top >= 0 && r.right < doc.width && r.bottom < doc.height);
}

bool writePixels(RecordWriter& out, const Plane& layer, int stride, const CanvasRect& r) {
    out.i32(r.left);
    out.i32(r.top);
    out.i32(r.width());
    out.i32(r.height());
    if (r.empty()) return true;
    Plane pixels;
    if (!allocate(pixels, std::size_t(r.width()) * r.height(), out.place(), false)) return false;
    for (int y = 0; y < r.height(); ++y)
        std::memcpy(&pixels[std::size_t(y) * r.width()], &layer[std::size_t(r.top + y) * stride + r.left],
                    std::size_t(r.width()));
    out.plane(pixels);
    return true;
}

ViewSelection* selectionOf(HistoryScope& s) { return s.host.viewSelection(); }

} // namespace

CaptureResult SelectionStateRecord::capture(HistoryScope& s, RecordWriter& out) {
    ViewSelection* vs = selectionOf(s);
    if (!vs) return CaptureResult::Failed;
    const CanvasRect r = vs->recordRect();
    out.u8(unsigned(vs->recordMode()));
    out.u8(s.doc.editLayer);
    writeSelection(out, vs->area());
    const CanvasRect pixels = vs->recordMode() == SelectionRecordMode::Pixels ? r : CanvasRect{};
    if (!writePixels(out, s.doc.edit().plane, s.doc.width, pixels)) return CaptureResult::Failed;
    return out.ok() ? CaptureResult::Ok : CaptureResult::Failed;
}

bool SelectionStateRecord::exchange(HistoryScope& s, RecordReader& in, RecordWriter& out) {
    ViewSelection* vs = selectionOf(s);
    if (!vs) return false;
    const unsigned mode = in.u8();
    const unsigned layer = in.u8();
    SelectionState stored;
    if (!readSelection(in, stored)) return false;
    CanvasRect r;
    r.left = in.i32();
    r.top = in.i32();
    const std::int32_t w = in.i32(), h = in.i32();
    if (!in.ok() || mode > 1 || layer >= s.doc.layerCount || w < 0 || h < 0) return false;
    r.right = r.left + w - 1;
    r.bottom = r.top + h - 1;
    if (w == 0 || h == 0) r = {};
    if (!validRect(s.doc, r)) return false;
    Plane pixels;
    if (!r.empty() && !in.plane(pixels, std::size_t(w) * std::size_t(h))) return false;
    if (!in.atEnd()) return false;

    CSelectedShowArea& area = vs->area();
    Plane& target = s.doc.layer(int(layer)).plane;
    // The state being replaced, in the same form.
    if (mode == unsigned(SelectionRecordMode::Restamp)) area.loadFront();
    out.u8(mode);
    out.u8(layer);
    writeSelection(out, area);
    if (!writePixels(out, target, s.doc.width, r) || !out.ok()) return false;

    const CanvasRect before = area.bounds();
    if (mode == unsigned(SelectionRecordMode::Restamp)) {
        area.restore();
        area.setState(std::move(stored));
        area.stampOpaque();
    } else {
        area.setState(std::move(stored));
        for (int y = 0; y < h; ++y)
            std::memcpy(&target[std::size_t(r.top + y) * s.doc.width + r.left], &pixels[std::size_t(y) * w],
                        std::size_t(w));
    }
    if (int(layer) != s.doc.editLayer) {
        s.host.layersChanged();
    } else if (!r.empty()) {
        s.host.commitRect(r.left, r.top, r.width(), r.height());
    }
    vs->changed(before.united(r));
    return true;
}

CaptureResult SelectionMoveRecord::capture(HistoryScope& s, RecordWriter& out) {
    ViewSelection* vs = selectionOf(s);
    if (!vs) return CaptureResult::Failed;
    out.i32(vs->area().bounds().left);
    out.i32(vs->area().bounds().top);
    return out.ok() ? CaptureResult::Ok : CaptureResult::Failed;
}

bool SelectionMoveRecord::exchange(HistoryScope& s, RecordReader& in, RecordWriter& out) {
    ViewSelection* vs = selectionOf(s);
    const std::int32_t x = in.i32(), y = in.i32();
    if (!vs || !in.ok() || !in.atEnd() || !vs->area().exists()) return false;
    CSelectedShowArea& area = vs->area();
    const CanvasRect before = area.bounds();
    out.i32(before.left);
    out.i32(before.top);
    if (!out.ok()) return false;
    area.loadFront();
    area.restore();
    area.translate(x - before.left, y - before.top);
    area.stampOpaque();
    vs->changed(before);
    return true;
}

CaptureResult SelfInverseRecord::capture(HistoryScope&, RecordWriter& out) {
    return out.ok() ? CaptureResult::Ok : CaptureResult::Failed;
}

bool SelfInverseRecord::exchange(HistoryScope& s, RecordReader& in, RecordWriter&) {
    ViewSelection* vs = selectionOf(s);
    if (!vs || !in.atEnd() || !vs->area().exists()) return false;
    return again_(*vs);
}

bool SelectionRectRecord::rectangle(HistoryScope& s, int& left, int& top, int& width, int& height) {
    ViewSelection* vs = selectionOf(s);
    if (!vs) return false;
    const CanvasRect r = vs->recordRect().intersected({0, 0, s.doc.width - 1, s.doc.height - 1});
    if (r.empty()) return false;
    left = r.left;
    top = r.top;
    width = r.width();
    height = r.height();
    return true;
}

void registerSelectionHistoryKinds(HistoryKindTable& table) {
    auto state = std::make_shared<SelectionStateRecord>();
    auto add = [&](int kind, const char* capture, const char* exchange) {
        table.add(kind, state, {.compressed = true, .capturePlace = capture, .exchangePlace = exchange});
    };
    add(26, "void CBackup::ViewBackupSelectNew", "void CBackup::ViewBackupSelectNew");
    add(28, "void CBackup::ViewBackupSelectedCancel", "void CBackup::ViewUndoSelectedCancel");
    add(29, "void CBackup::ViewBackupSelectedCancel", "void CBackup::ViewUndoSelectedCancel");
    for (int kind : {31, 32, 33, 34, 35, 76, 77})
        add(kind, "void CBackup::ViewBackupSelectNew", "void CBackup::ViewBackupSelectNew");
    add(36, "void CBackup::ViewUndoSelectAdd", "void CBackup::ViewUndoSelectAdd");
    add(37, "void CBackup::ViewUndoSelectAdd", "void CBackup::ViewUndoSelectAdd");
    add(39, "void CBackup::ViewBackupSelectedCut", "void CBackup::ViewBackupSelectedCut");
    add(40, "void CBackup::ViewBackupSelectedCut", "void CBackup::ViewBackupSelectedCut");
    add(55, "void CBackup::ViewBackupSelectedDraw", "void CBackup::ViewUndoSelectedDraw");
    for (int kind : {59, 60, 61})
        add(kind, "void CBackup::ViewBackupSelectedRotate", "void CBackup::ViewUndoSelectedRotate");
    add(30, "void CBackup::ViewBackupSelectNew", "void CBackup::ViewBackupSelectNew");
    add(63, "void CBackup::ViewBackupSelectedPaste", "void CBackup::ViewUndoSelectedPaste");
    add(64, "void CBackup::ViewBackupSelectedPaste", "void CBackup::ViewUndoSelectedPaste");
    add(65, "void CBackup::ViewBackupSelectedPaste", "void CBackup::ViewUndoSelectedPaste");
    table.add(27, std::make_shared<SelectionMoveRecord>(),
              {.capturePlace = "void CBackup::ViewBackupSelectedMove", .exchangePlace = "void CBackup::ViewBackupSelectedMove"});
    table.add(73, std::make_shared<SelfInverseRecord>([](ViewSelection& v) { return v.backgroundSwap(false); }));
    table.add(56, std::make_shared<SelectionRectRecord>(), {.compressed = true});
}

} // namespace kelo
