#include "kelo/editing/history/RectRecord.h"

#include "kelo/editing/HistoryHost.h"
#include "kelo/editing/canvas/CanvasRect.h"

#include <algorithm>
#include <cstring>

namespace kelo {
namespace {

// The plane the record's "current" pixels come from: the stroke base copy
// when it has the image's size, else the edit layer itself.
const Plane& beforeSource(HistoryScope& s) {
    const Plane& base = s.host.strokeBaseCopy();
    return base.size() == s.doc.planeSize() ? base : s.doc.edit().plane;
}

bool insideImage(const CKelodrawDoc& doc, std::int64_t l, std::int64_t t, std::int64_t w, std::int64_t h) {
    return w > 0 && h > 0 && l >= 0 && t >= 0 && l + w <= doc.width && t + h <= doc.height;
}

// Copies the rectangle out of `plane` (image width `stride`) into `out`.
void gather(const Plane& plane, int stride, int l, int t, int w, int h, std::uint8_t* out) {
    for (int y = 0; y < h; ++y)
        std::memcpy(out + std::size_t(y) * w, plane.data() + std::size_t(t + y) * stride + l, std::size_t(w));
}

void writeRect(RecordWriter& out, int l, int t, int w, int h, int layer) {
    out.i32(l);
    out.i32(t);
    out.u32(std::uint32_t(w));
    out.u32(std::uint32_t(h));
    out.u8(unsigned(layer));
}

} // namespace

bool RectPixelsRecord::rectangle(HistoryScope& scope, int& left, int& top, int& width, int& height) {
    const CanvasRect r = scope.host.lastStrokeRect();
    const CanvasRect image{0, 0, scope.doc.width - 1, scope.doc.height - 1};
    const CanvasRect c = r.intersected(image);
    if (c.empty()) return false;
    left = c.left;
    top = c.top;
    width = c.width();
    height = c.height();
    return true;
}

CaptureResult RectPixelsRecord::capture(HistoryScope& s, RecordWriter& out) {
    int l = 0, t = 0, w = 0, h = 0;
    if (s.doc.layerCount == 0 || !rectangle(s, l, t, w, h) || !insideImage(s.doc, l, t, w, h)) {
        writeRect(out, 0, 0, 0, 0, 0);  // an empty rectangle: applying it changes nothing
        return out.ok() ? CaptureResult::Ok : CaptureResult::Failed;
    }
    Plane pixels;
    if (!allocate(pixels, std::size_t(w) * std::size_t(h), out.place(), false)) return CaptureResult::Failed;
    gather(beforeSource(s), s.doc.width, l, t, w, h, pixels.data());
    writeRect(out, l, t, w, h, s.doc.editLayer);
    out.plane(pixels);
    return out.ok() ? CaptureResult::Ok : CaptureResult::Failed;
}

bool RectPixelsRecord::exchange(HistoryScope& s, RecordReader& in, RecordWriter& out) {
    const std::int32_t l = in.i32(), t = in.i32();
    const std::uint32_t w = in.u32(), h = in.u32();
    const int layerIndex = int(in.u8());
    if (!in.ok() || s.doc.layerCount == 0) return false;
    if (w == 0 || h == 0) {  // nothing was captured
        writeRect(out, 0, 0, 0, 0, 0);
        return in.atEnd() && out.ok();
    }
    if (layerIndex >= s.doc.layerCount || !insideImage(s.doc, l, t, w, h)) return false;
    Plane& target = s.doc.layer(layerIndex).plane;
    if (target.size() != s.doc.planeSize()) return false;
    const std::size_t n = std::size_t(w) * h;
    Plane stored, current;
    if (!in.plane(stored, n) || !in.atEnd()) return false;
    if (!allocate(current, n, out.place(), false)) return false;
    // Outside a stroke the base copy equals the edit layer; the layer itself is
    // read so that a base copy the view has not yet rebuilt cannot leak in.
    gather(target, s.doc.width, l, t, int(w), int(h), current.data());
    writeRect(out, l, t, int(w), int(h), layerIndex);
    out.plane(current);
    if (!out.ok()) return false;
    for (std::uint32_t y = 0; y < h; ++y)
        std::memcpy(target.data() + std::size_t(t + y) * s.doc.width + l, stored.data() + std::size_t(y) * w, w);
    if (layerIndex == s.doc.editLayer)
        s.host.commitRect(l, t, int(w), int(h));
    else
        s.host.layersChanged();  // another layer than the one being edited: composed again
    return true;
}

} // namespace kelo
