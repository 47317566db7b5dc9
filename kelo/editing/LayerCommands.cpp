#include "kelo/editing/LayerCommands.h"

#include "kelo/editing/UndoRecorder.h"
#include "kelo/base/Reporter.h"

#include <algorithm>

namespace kelo {
namespace {

constexpr const char* kContinuousDrawingRefusal = "連続描画中にレイヤの作成・消去は出来ません";

enum UndoKind {
    BAK_LAYER_NEW = 66,
    BAK_LAYER_DELETE = 67,
    BAK_LAYER_SWAP_UP = 68,
    BAK_LAYER_SWAP_DOWN = 69,
    BAK_LAYER_OVERLAP = 70,
    BAK_LAYER_CHANGE = 71,
};

bool refuseWhileContinuous(LayerCommandContext& ctx) {
    if (!ctx.continuousDrawing) return false;
    ctx.reporter.message(kContinuousDrawingRefusal, "KELO", MessageIcon::Warning);
    return true;
}

} // namespace

bool newLayer(LayerCommandContext& ctx) { return newLayerOfKind(ctx, BAK_LAYER_NEW); }

bool newLayerOfKind(LayerCommandContext& ctx, int kind) {
    CKelodrawDoc& doc = ctx.doc;
    if (refuseWhileContinuous(ctx)) return false;
    if (doc.layerCount + 1 > kMaxLayers) {
        ctx.reporter.message("これ以上レイヤを増やすことは出来ません", "KELO", MessageIcon::Warning);
        return false;
    }
    // The layer is made before the entry, so that a refused allocation leaves
    // no entry behind whose undo would remove a layer that was never added.
    auto layer = doc.CreateLayer();
    if (!layer) return false;
    ctx.recorder.record(kind);
    std::fill(layer->plane.begin(), layer->plane.end(), doc.transparentIndex);
    doc.insertLayer(0, std::move(layer));
    if (ctx.selectedAreaShare) doc.layer(0).selectionMask = doc.layer(doc.editLayer + 1).selectionMask;
    doc.editLayer = 0;
    doc.modified = true;
    return true;
}

bool deleteLayer(LayerCommandContext& ctx) {
    CKelodrawDoc& doc = ctx.doc;
    if (refuseWhileContinuous(ctx)) return false;
    if (doc.layerCount <= 1) {
        ctx.reporter.message("これ以上レイヤを消す事は出来ません", "KELO", MessageIcon::Warning);
        return false;
    }
    ctx.recorder.record(BAK_LAYER_DELETE);
    doc.removeLayer(doc.editLayer);
    if (doc.editLayer >= doc.layerCount) doc.editLayer = static_cast<std::uint16_t>(doc.layerCount - 1);
    doc.modified = true;
    return true;
}

bool swapLayer(LayerCommandContext& ctx, int direction, bool record) {
    CKelodrawDoc& doc = ctx.doc;
    const int target = std::clamp(int(doc.editLayer) + direction, 0, int(doc.layerCount) - 1);
    if (target == doc.editLayer) return false;
    doc.swapLayers(doc.editLayer, target);
    doc.editLayer = static_cast<std::uint16_t>(target);
    if (record) ctx.recorder.record(direction < 0 ? BAK_LAYER_SWAP_UP : BAK_LAYER_SWAP_DOWN);
    doc.modified = true;
    return true;
}

bool mergeDown(LayerCommandContext& ctx) {
    CKelodrawDoc& doc = ctx.doc;
    if (doc.editLayer + 1 >= doc.layerCount) return false;
    if (refuseWhileContinuous(ctx)) return false;
    Plane merged;
    if (!allocate(merged, doc.planeSize(), "LayerAllToOne", false)) return false;
    ctx.recorder.record(BAK_LAYER_OVERLAP);
    std::fill(merged.begin(), merged.end(), doc.transparentIndex);
    const int lower = doc.editLayer + 1;
    doc.combineOnto(merged, doc.layer(lower).plane);
    doc.combineOnto(merged, doc.edit().plane);
    if (ctx.overlapName == kKeepLowerLayerName) doc.edit().name = doc.layer(lower).name;
    doc.removeLayer(lower);
    doc.edit().plane.swap(merged);
    doc.modified = true;
    return true;
}

bool toggleVisible(LayerCommandContext& ctx, int index) {
    if (index < 0) index = ctx.doc.editLayer;
    if (index >= ctx.doc.layerCount) return false;
    if (refuseWhileContinuous(ctx)) return false;
    LayerRecord& layer = ctx.doc.layer(index);
    layer.visible = layer.visible ? 0 : 1;
    ctx.doc.modified = true;
    return true;
}

LayerProperties currentProperties(const CKelodrawDoc& doc) {
    const LayerRecord& layer = doc.layer(doc.editLayer);
    return LayerProperties{layer.nameText(), layer.visible != 0, doc.transparentIndex};
}

bool applyProperties(LayerCommandContext& ctx, const LayerProperties& values) {
    CKelodrawDoc& doc = ctx.doc;
    LayerRecord& layer = doc.edit();
    LayerRecord renamed;
    renamed.name = layer.name;
    renamed.setNameText(values.name);
    const bool nameChanged = renamed.nameBytes() != layer.nameBytes();
    const bool visibleChanged = (layer.visible != 0) != values.visible;
    const bool transparentChanged = doc.transparentIndex != values.transparentIndex;
    if (!nameChanged && !visibleChanged && !transparentChanged) return false;
    ctx.recorder.record(BAK_LAYER_CHANGE);
    if (nameChanged) layer.name = renamed.name;
    layer.visible = values.visible ? 1 : 0;
    doc.transparentIndex = values.transparentIndex;
    doc.modified = true;
    return visibleChanged || transparentChanged;
}

bool layerCommandEnabled(int commandId, const CKelodrawDoc* doc) {
    if (!doc || doc->layerCount == 0) return false;
    switch (commandId) {
    case ID_LAYER_DELETE:
        return doc->layerCount > 1;
    case ID_LAYER_SWAP_UP:
        return doc->editLayer > 0;
    case ID_LAYER_SWAP_DOWN:
    case ID_LAYER_OVERLAP:
        return doc->editLayer + 1 < doc->layerCount;
    default:
        return true;
    }
}

const char* layerCommandText(int commandId) {
    switch (commandId) {
    case ID_LAYER_NEW: return "新規作成(&N)";
    case ID_LAYER_DELETE: return "削除(&D)";
    case ID_LAYER_SWAP_UP: return "一つ上のﾚｲﾔと交換(&H)";
    case ID_LAYER_SWAP_DOWN: return "一つ下のﾚｲﾔと交換(&L)";
    case ID_LAYER_OVERLAP: return "一つ下のﾚｲﾔと重ねる(&A)";
    case ID_LAYER_SHOW: return "表示(&S)";
    case ID_LAYER_PROPERTY: return "プロパティ(&P)...";
    case ID_LAYER_SHOW_TYPE_0 + 0: return "表示制限無し(&0)";
    case ID_LAYER_SHOW_TYPE_0 + 1: return "編集ﾚｲﾔのみ表示(&1)";
    case ID_LAYER_SHOW_TYPE_0 + 2: return "編集ﾚｲﾔと一つ上のﾚｲﾔのみ(&2)";
    case ID_LAYER_SHOW_TYPE_0 + 3: return "編集ﾚｲﾔと一つ下のﾚｲﾔのみ(&3)";
    case ID_LAYER_SHOW_TYPE_0 + 4: return "編集ﾚｲﾔ以上を表示(&4)";
    case ID_LAYER_SHOW_TYPE_0 + 5: return "編集ﾚｲﾔ以下を表示(&5)";
    default: return "";
    }
}

} // namespace kelo
