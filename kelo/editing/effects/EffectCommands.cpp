#include "kelo/editing/effects/EffectCommands.h"

#include "kelo/base/Reporter.h"
#include "kelo/editing/UndoRecorder.h"
#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/editing/effects/Filters.h"
#include "kelo/editing/effects/ShadowOutline.h"
#include "kelo/editing/effects/transforms/Transforms.h"
#include "kelo/editing/history/LayerRecords.h"
#include "kelo/editing/selection/SelectionRecords.h"
#include "kelo/editing/selection/ViewSelection.h"

#include <algorithm>
#include <cstdio>

namespace kelo {
namespace {

EffectPixels pixelsOf(CSelectedShowArea& a) { return {a.width(), a.height(), a.enable().data(), a.front().data()}; }

// Both paths of an effect: a table or a picture.
template <class MakeTable>
PixelEffect tableEffect(MakeTable make) {
    return [make](EffectPixels& px, EffectContext& c) { applyTable(px, make(c)); };
}
template <class MakePicture>
PixelEffect pictureEffect(MakePicture make) {
    return [make](EffectPixels& px, EffectContext& c) { matchColours(make(px, c), px, c.nearest); };
}

} // namespace

// ---- the effects ----

PixelEffect blurEffect(int radius) {
    return pictureEffect([radius](const EffectPixels& px, EffectContext& c) {
        return blurPicture(px, c.palette, radius, c.progress);
    });
}
PixelEffect embossEffect(int strength) {
    return pictureEffect([strength](const EffectPixels& px, EffectContext& c) {
        return embossPicture(px, c.palette, strength, c.progress);
    });
}
PixelEffect contourEffect() {
    return pictureEffect([](const EffectPixels& px, EffectContext& c) { return contourPicture(px, c.palette, c.progress); });
}
PixelEffect mosaicEffect(int bw, int bh) {
    return pictureEffect([bw, bh](const EffectPixels& px, EffectContext& c) {
        return mosaicPicture(px, c.palette, bw, bh, c.progress);
    });
}
PixelEffect invertEffect() {
    return tableEffect([](EffectContext& c) { return invertTable(c.palette, c.nearest); });
}
PixelEffect grayscaleEffect() {
    return tableEffect([](EffectContext& c) { return grayscaleTable(c.palette, c.nearest); });
}
PixelEffect lightenEffect() {
    return tableEffect([](EffectContext& c) { return lightenTable(c.palette, c.nearest); });
}
PixelEffect brightnessEffect(int percent) {
    return tableEffect([percent](EffectContext& c) { return brightnessTable(c.palette, c.nearest, percent); });
}
PixelEffect slideEffect(int slide, bool loop) {
    return tableEffect([slide, loop](EffectContext&) { return slideTable(slide, loop); });
}
PixelEffect channelEffect(const ChannelOperations& ops) {
    return tableEffect([ops](EffectContext& c) { return channelTable(c.palette, c.nearest, ops); });
}
PixelEffect swapEffect(ChannelSwap swap) {
    return tableEffect([swap](EffectContext& c) { return swapTable(c.palette, c.nearest, swap); });
}
PixelEffect replaceEffect(int before, int after) {
    return tableEffect([before, after](EffectContext&) { return replaceTable(before, after); });
}
PixelEffect manyToOneEffect(const std::array<std::uint8_t, 256>& marked, int after) {
    return tableEffect([marked, after](EffectContext&) { return manyToOneTable(marked, after); });
}
PixelEffect buttonEffect(const ButtonSettings& s) {
    return [s](EffectPixels& px, EffectContext& c) {
        buttonBevel(px, s.width, brightnessTable(c.palette, c.nearest, s.up), brightnessTable(c.palette, c.nearest, s.down),
                    brightnessTable(c.palette, c.nearest, s.left), brightnessTable(c.palette, c.nearest, s.right));
    };
}
PixelEffect customFilterEffect(const CustomFilter& filter, const std::array<bool, 3>& channels) {
    return pictureEffect([filter, channels](const EffectPixels& px, EffectContext& c) {
        return customFilterPicture(px, c.palette, filter, channels, c.progress);
    });
}

EffectContext effectContext(CKelodrawView& view, RowProgress progress) {
    const CKelodrawDoc& doc = view.document();
    if (view.nearest().palette() != doc.palette) view.nearest().setPalette(doc.palette);
    return {doc.palette, view.nearest(), view.state().col1, view.state().col2, std::move(progress)};
}

bool applyEffect(CKelodrawView& view, int kind, const PixelEffect& effect, const RowProgress& progress) {
    EffectContext c = effectContext(view, progress);
    return view.selection().transform(kind, [&](CSelectedShowArea& a) {
        EffectPixels px = pixelsOf(a);
        effect(px, c);
        return true;
    });
}

// ---- preview ----

EffectPreview::EffectPreview(CKelodrawView& view) : view_(view) {
    ViewSelection& vs = view_.selection();
    if (vs.canvasBusy()) return;
    CSelectedShowArea& a = vs.area();
    temporary_ = !a.exists();
    if (temporary_ && !a.AreaSetWhole()) return;
    a.loadFront();
    a.beginPreview();
    open_ = true;
}

EffectPreview::~EffectPreview() { cancel(); }

void EffectPreview::restamp(const PixelEffect* effect, const RowProgress& progress) {
    CSelectedShowArea& a = view_.selection().area();
    const CanvasRect before = a.bounds();
    a.loadFront();  // the saved copy
    a.restore();
    if (effect) {
        EffectContext c = effectContext(view_, progress);
        EffectPixels px = pixelsOf(a);
        (*effect)(px, c);
    }
    a.stampOpaque();
    view_.selection().changed(before);
}

bool EffectPreview::show(const PixelEffect& effect, const RowProgress& progress) {
    if (!open_) return false;
    restamp(&effect, progress);
    return true;
}

void EffectPreview::cancel() {
    if (!open_) return;
    open_ = false;
    restamp(nullptr, {});
    CSelectedShowArea& a = view_.selection().area();
    a.endPreview();
    if (temporary_) {
        const CanvasRect before = a.bounds();
        a.release();
        view_.selection().changed(before);
    }
}

bool EffectPreview::accept(int kind, const PixelEffect& effect, const RowProgress& progress) {
    if (!open_) return false;
    cancel();
    return applyEffect(view_, kind, effect, progress);
}

// ---- shadow and outline ----

namespace {

struct LayerEffect {
    CanvasRect rect;
    IndexTable table;
};

LayerEffect shadowPlan(CKelodrawView& view, const ShadowSettings& s) {
    EffectContext c = effectContext(view);
    const CSelectedShowArea& a = view.selection().area();
    return {shadowRect(a.bounds(), s.sx, s.sy, view.imageWidth(), view.imageHeight()),
            shadeTable(c.palette, c.nearest, s.colour, s.alpha, c.col1, c.col2)};
}

LayerEffect outlinePlan(CKelodrawView& view, const OutlineSettings& s) {
    EffectContext c = effectContext(view);
    const CSelectedShowArea& a = view.selection().area();
    return {outlineRect(a.bounds(), s.width, view.imageWidth(), view.imageHeight()),
            shadeTable(c.palette, c.nearest, std::clamp(s.colour, 0, 3), s.alpha, c.col1, c.col2, ShadeBlend::Outline)};
}

bool drawShadowNow(CKelodrawView& view, const ShadowSettings& s, const LayerEffect& plan) {
    const CSelectedShowArea& a = view.selection().area();
    drawShadow(view.editPlane(), view.imageWidth(), view.imageHeight(), a.bounds(), a.enable(), s.sx, s.sy, plan.table);
    return true;
}

bool drawOutlineNow(CKelodrawView& view, const OutlineSettings& s, const LayerEffect& plan) {
    const CSelectedShowArea& a = view.selection().area();
    return drawOutline(view.editPlane(), view.strokeBaseCopy(), view.imageWidth(), view.imageHeight(), a.bounds(),
                       a.enable(), s.width, plan.table);
}

template <class Draw>
bool recordAndDraw(CKelodrawView& view, int kind, const LayerEffect& plan, Draw draw) {
    ViewSelection& vs = view.selection();
    if (!vs.exists() || vs.canvasBusy() || plan.rect.empty()) return false;
    vs.record(kind, plan.rect);
    if (!draw()) return false;
    view.commit(plan.rect);
    view.repaint(plan.rect.left, plan.rect.top, plan.rect.width(), plan.rect.height());
    if (view.onLayerThumbnailChanged) view.onLayerThumbnailChanged();
    return true;
}

} // namespace

bool applyShadow(CKelodrawView& view, const ShadowSettings& s) {
    if (!view.selection().exists()) return false;
    const LayerEffect plan = shadowPlan(view, s);
    return recordAndDraw(view, kKindShadow, plan, [&] { return drawShadowNow(view, s, plan); });
}

bool applyOutline(CKelodrawView& view, const OutlineSettings& s) {
    if (!view.selection().exists()) return false;
    const LayerEffect plan = outlinePlan(view, s);
    return recordAndDraw(view, kKindOutline, plan, [&] { return drawOutlineNow(view, s, plan); });
}

void LayerEffectPreview::cancel() {
    if (shown_.empty()) return;
    view_.restore(shown_);
    view_.repaint(shown_.left, shown_.top, shown_.width(), shown_.height());
    shown_ = {};
}

bool LayerEffectPreview::showShadow(const ShadowSettings& s) {
    cancel();
    if (!view_.selection().exists()) return false;
    const LayerEffect plan = shadowPlan(view_, s);
    if (plan.rect.empty()) return false;
    drawShadowNow(view_, s, plan);
    shown_ = plan.rect;
    view_.repaint(shown_.left, shown_.top, shown_.width(), shown_.height());
    return true;
}

bool LayerEffectPreview::showOutline(const OutlineSettings& s) {
    cancel();
    if (!view_.selection().exists()) return false;
    const LayerEffect plan = outlinePlan(view_, s);
    if (plan.rect.empty() || !drawOutlineNow(view_, s, plan)) return false;
    shown_ = plan.rect;
    view_.repaint(shown_.left, shown_.top, shown_.width(), shown_.height());
    return true;
}

bool LayerEffectPreview::acceptShadow(const ShadowSettings& s) {
    cancel();
    return applyShadow(view_, s);
}

bool LayerEffectPreview::acceptOutline(const OutlineSettings& s) {
    cancel();
    return applyOutline(view_, s);
}

// ---- transforms ----

void transformSourceSize(CKelodrawView& view, int& width, int& height) {
    const CSelectedShowArea& a = view.selection().area();
    width = a.exists() ? a.width() : view.imageWidth();
    height = a.exists() ? a.height() : view.imageHeight();
}

namespace {

// The result of a resampling becomes the selection: at (left, top), or, with
// `shrink`, cut to its selected cells and moved so that their top-left lands
// on (left, top). A temporary whole-image selection resizes the canvas to it.
bool placeResult(CKelodrawView& view, CSelectedShowArea& a, TransformedPlanes t, bool shrink, bool temporary) {
    const int left = a.bounds().left, top = a.bounds().top;
    SelectionPlanes p;
    p.enable = std::move(t.enable);
    p.front = std::move(t.front);
    if (!allocate(p.back, p.enable.size(), "CSelectedShowArea::DataMalloc()", false)) return false;
    std::fill(p.back.begin(), p.back.end(), view.state().col2);
    const CanvasRect at = shrink ? CanvasRect{0, 0, t.width - 1, t.height - 1}
                                 : CanvasRect{left, top, left + t.width - 1, top + t.height - 1};
    if (!a.replacePlanes(std::move(p), at)) return false;
    if (!a.exists()) return true;
    if (shrink) {
        if (!a.DataWare()) return false;
        a.translate(left - a.bounds().left, top - a.bounds().top);
    }
    if (temporary) {
        const CanvasRect& b = a.bounds();
        view.changeCanvasSize(std::min(b.right + 1, kMaxImageSide), std::min(b.bottom + 1, kMaxImageSide), false);
    }
    return true;
}

template <class Resample>
bool resampleSelection(CKelodrawView& view, int kind, bool shrink, Resample resample) {
    ViewSelection& vs = view.selection();
    const bool temporary = !vs.exists();
    EffectContext c = effectContext(view);
    return vs.transform(kind, [&](CSelectedShowArea& a) {
        const EffectPixels src = pixelsOf(a);
        TransformedPlanes t;
        if (!resample(src, c, t)) return false;
        return placeResult(view, a, std::move(t), shrink, temporary);
    });
}

} // namespace

bool flipSelection(CKelodrawView& view, bool leftRight, bool record) {
    return view.selection().transform(leftRight ? kKindFlipLR : kKindFlipUD, [leftRight](CSelectedShowArea& a) {
        EffectPixels px = pixelsOf(a);
        if (leftRight) {
            flipLeftRight(px, a.enable().data());
        } else {
            flipUpDown(px, a.enable().data());
        }
        return a.SetData();
    }, record);
}

bool stretchSelection(CKelodrawView& view, int width, int height, bool linear, const RowProgress& progress) {
    width = std::clamp(width, 1, kMaxImageSide);
    height = std::clamp(height, 1, kMaxImageSide);
    int w = 0, h = 0;
    transformSourceSize(view, w, h);
    if (width == w && height == h) return false;
    return resampleSelection(view, kKindStretch, false, [&](const EffectPixels& src, EffectContext& c, TransformedPlanes& t) {
        return stretchPlanes(src, width, height, linear, c.palette, c.nearest, t, true, progress);
    });
}

bool rotateSelection(CKelodrawView& view, float degrees, bool linear, const RowProgress& progress) {
    if (degrees == 0.0f) return false;
    return resampleSelection(view, kKindRotate, true, [&](const EffectPixels& src, EffectContext& c, TransformedPlanes& t) {
        return rotatePlanes(src, degrees, linear, c.palette, c.nearest, t, true, progress);
    });
}

bool rotateSelectionStrip(CKelodrawView& view, float start, float step, int count, bool linear,
                          const RowProgress& progress) {
    int w = 0, h = 0;
    transformSourceSize(view, w, h);
    count = std::clamp(count, 1, std::max(1, kMaxImageSide / std::max(w, h)));
    if (count == 1 && start == 0.0f) return false;
    return resampleSelection(view, kKindRotateCont, true,
                             [&](const EffectPixels& src, EffectContext& c, TransformedPlanes& t) {
                                 return rotateStrip(src, start, step, count, linear, c.palette, c.nearest, t,
                                                    true, progress);
                             });
}

bool shiftSelection(CKelodrawView& view, int dx, int dy, int n, bool record) {
    ViewSelection& vs = view.selection();
    if (vs.moving() || vs.continuousDrawing() || n <= 0 || (dx == 0) == (dy == 0)) return false;
    dx = std::clamp(dx, -1, 1);
    dy = std::clamp(dy, -1, 1);
    n = std::min(n, 4000);
    if (record && view.undoRecorder())
        view.undoRecorder()->record(kKindShift, (dx & 0xFF) | ((dy & 0xFF) << 8), n);
    return vs.transform(kKindShift, [dx, dy, n](CSelectedShowArea& a) {
        EffectPixels px = pixelsOf(a);
        shiftPixels(px, dx, dy, n);
        return true;
    }, false);
}

// ---- undo kinds ----

namespace {

CKelodrawView* viewOf(HistoryScope& s) { return dynamic_cast<CKelodrawView*>(&s.host); }

// 57, 58: nothing kept; applying mirrors again (on the selection, or on the
// whole layer when there was none, as when the command ran).
class FlipRecord final : public HistoryRecordType {
public:
    explicit FlipRecord(bool leftRight) : leftRight_(leftRight) {}
    CaptureResult capture(HistoryScope&, RecordWriter& out) override {
        return out.ok() ? CaptureResult::Ok : CaptureResult::Failed;
    }
    bool exchange(HistoryScope& s, RecordReader& in, RecordWriter&) override {
        CKelodrawView* view = viewOf(s);
        return view && in.atEnd() && flipSelection(*view, leftRight_, false);
    }

private:
    bool leftRight_;
};

// 62: dx, dy (signed bytes) and n (16 bits); applying shifts the other way
// and keeps the reverse shift.
class ShiftRecord final : public HistoryRecordType {
public:
    CaptureResult capture(HistoryScope& s, RecordWriter& out) override {
        out.u8(unsigned(s.argument1) & 0xFF);
        out.u8((unsigned(s.argument1) >> 8) & 0xFF);
        out.u16(unsigned(s.argument2) & 0xFFFF);
        return out.ok() ? CaptureResult::Ok : CaptureResult::Failed;
    }
    bool exchange(HistoryScope& s, RecordReader& in, RecordWriter& out) override {
        const int dx = std::int8_t(in.u8()), dy = std::int8_t(in.u8());
        const int n = int(in.u16());
        CKelodrawView* view = viewOf(s);
        if (!view || !in.ok() || !in.atEnd()) return false;
        out.u8(unsigned(-dx) & 0xFF);
        out.u8(unsigned(-dy) & 0xFF);
        out.u16(unsigned(n));
        return out.ok() && shiftSelection(*view, -dx, -dy, n, false);
    }
};

// 59, 60, 61: with a selection its planes before (SelectionStateRecord);
// run without one, the whole image with its size (the canvas was resized).
// Layout: u8 0 + the selection record, or u8 1 + the layer span record.
class ResampleRecord final : public HistoryRecordType {
public:
    CaptureResult capture(HistoryScope& s, RecordWriter& out) override {
        ViewSelection* vs = s.host.viewSelection();
        const bool whole = !vs || !vs->exists();
        out.u8(whole ? 1 : 0);
        return whole ? image_.capture(s, out) : selection_.capture(s, out);
    }
    bool exchange(HistoryScope& s, RecordReader& in, RecordWriter& out) override {
        const unsigned whole = in.u8();
        if (!in.ok() || whole > 1) return false;
        out.u8(whole);
        return whole ? image_.exchange(s, in, out) : selection_.exchange(s, in, out);
    }

private:
    SelectionStateRecord selection_;
    LayerSpanRecord image_;
};

} // namespace

void registerEffectHistoryKinds(HistoryKindTable& table) {
    auto pixels = std::make_shared<SelectionStateRecord>();
    for (int kind : {38, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 74, 75, 78, 80})
        table.add(kind, pixels, {.compressed = true, .capturePlace = "void CBackup::ViewBackupSelectedCut",
                                 .exchangePlace = "void CBackup::ViewBackupSelectedCut"});
    auto rect = std::make_shared<SelectionRectRecord>();
    table.add(kKindShadow, rect, {.compressed = true});
    table.add(kKindOutline, rect, {.compressed = true});
    table.add(kKindFlipLR, std::make_shared<FlipRecord>(true));
    table.add(kKindFlipUD, std::make_shared<FlipRecord>(false));
    auto resample = std::make_shared<ResampleRecord>();
    for (int kind : {kKindRotate, kKindRotateCont, kKindStretch})
        table.add(kind, resample, {.compressed = true, .capturePlace = "void CBackup::ViewBackupSelectedRotate",
                                   .exchangePlace = "void CBackup::ViewUndoSelectedRotate"});
    table.add(kKindShift, std::make_shared<ShiftRecord>(),
              {.capturePlace = "BAK_VIEW_SELECTED_SHIFT", .exchangePlace = "BAK_VIEW_SELECTED_SHIFT"});
}

} // namespace kelo
