#pragma once
// The layer commands of the layer window and its menus: new, delete, swap
// with the layer above or below, merge into the layer below, show or hide,
// properties. Each checks its refusals, records its history entry and then
// changes the document; the caller repaints when a command reports a change.
#include "kelo/document/KelodrawDoc.h"

#include <string>

namespace kelo {

class Reporter;
class UndoRecorder;

// Command identifiers of the layer menu.
enum LayerCommandId {
    ID_LAYER_NEW = 33189,
    ID_LAYER_DELETE = 33190,
    ID_LAYER_SHOW = 33196,
    ID_LAYER_SWAP_UP = 33231,
    ID_LAYER_SWAP_DOWN = 33232,
    ID_LAYER_OVERLAP = 33233,
    ID_LAYER_PROPERTY = 33235,
    ID_LAYER_SHOW_TYPE_0 = 33242,  // … 33247 for the display restrictions 0–5
};

// Names kept by a merge ("m_nOverlapName").
enum OverlapName { kKeepEditLayerName = 0, kKeepLowerLayerName = 1 };

struct LayerCommandContext {
    CKelodrawDoc& doc;
    UndoRecorder& recorder;
    Reporter& reporter;
    bool continuousDrawing = false;  // the continuous-drawing tool (19) is active
    bool selectedAreaShare = false;  // "m_bSelectedAreaShare"
    int overlapName = kKeepEditLayerName;  // "m_nOverlapName"
};

// The history kind of a new layer that a paste fills ("新しいﾚｲﾔに貼り付け").
inline constexpr int kPasteLayerKind = 83;

// Each returns true when the document changed.
bool newLayer(LayerCommandContext& ctx);
// newLayer() recording `kind` (kPasteLayerKind) for its history entry.
bool newLayerOfKind(LayerCommandContext& ctx, int kind);
bool deleteLayer(LayerCommandContext& ctx);
// direction −1: with the layer above, +1: with the layer below. With record
// false no history entry is made (used when a swap is undone).
bool swapLayer(LayerCommandContext& ctx, int direction, bool record = true);
bool mergeDown(LayerCommandContext& ctx);
// Shows or hides the edit layer, or layer `index` (the layer window's
// visibility mark) without making it the edit layer.
bool toggleVisible(LayerCommandContext& ctx, int index = -1);

// The values of the properties dialog "レイヤのプロパティ".
struct LayerProperties {
    std::string name;  // UTF-8
    bool visible = true;
    std::uint8_t transparentIndex = 0;
};
LayerProperties currentProperties(const CKelodrawDoc& doc);
// Stores the values (history entry "ﾚｲﾔ 変更" first when anything differs).
// Returns true when the whole canvas must be painted again (the transparent
// index or the visible flag changed).
bool applyProperties(LayerCommandContext& ctx, const LayerProperties& values);

// Whether a layer command can be chosen now (doc null: no active document).
bool layerCommandEnabled(int commandId, const CKelodrawDoc* doc);

// The menu texts of the layer commands.
const char* layerCommandText(int commandId);

} // namespace kelo
