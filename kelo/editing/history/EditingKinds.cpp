// The kinds of the editing engine: strokes, layers, canvas size.
#include "kelo/editing/history/HistoryRecord.h"
#include "kelo/editing/history/LayerRecords.h"
#include "kelo/editing/history/RectRecord.h"
#include "kelo/editing/selection/SelectionRecords.h"
#include "kelo/editing/effects/EffectCommands.h"

namespace kelo {

void registerEditingHistoryKinds(HistoryKindTable& table) {
    auto span = std::make_shared<LayerSpanRecord>();
    auto swap = std::make_shared<LayerSwapRecord>();

    table.add(25, std::make_shared<RectPixelsRecord>(), {.compressed = true});
    table.add(66, span, {.compressed = true, .capturePlace = "BAK_LAYER_NEW",
                         .exchangePlace = "void CBackup::ViewUndoLayerNew"});
    table.add(83, span, {.compressed = true, .capturePlace = "BAK_LAYER_NEW",
                         .exchangePlace = "void CBackup::ViewUndoLayerNew"});
    table.add(67, span, {.compressed = true, .capturePlace = "void CBackup::ViewBackupLayerDelete",
                         .exchangePlace = "void CBackup::ViewUndoLayerNew"});
    table.add(68, swap, {.capturePlace = "BAK_LAYER_SWAP", .exchangePlace = "BAK_LAYER_SWAP"});
    table.add(69, swap, {.capturePlace = "BAK_LAYER_SWAP", .exchangePlace = "BAK_LAYER_SWAP"});
    table.add(70, span, {.compressed = true, .capturePlace = "void CBackup::ViewBackupLayerOverlap",
                         .exchangePlace = "void CBackup::ViewUndoLayerOverlap"});
    table.add(71, std::make_shared<LayerPropertyRecord>(),
              {.compressed = true, .capturePlace = "layer sel", .exchangePlace = "ViewUndoLayerSelect"});
    table.add(72, span, {.compressed = true, .capturePlace = "void CBackup::ViewBackupResize",
                         .exchangePlace = "void CBackup::ViewBackupResize"});
    table.add(84, std::make_shared<LayerMoveRecord>(),
              {.capturePlace = "ViewBackupLayerMove", .exchangePlace = "ViewBackupLayerMove"});
    registerSelectionHistoryKinds(table);
    registerEffectHistoryKinds(table);
}

} // namespace kelo
