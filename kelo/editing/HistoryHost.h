#pragma once
// What the undo history (CBackup) needs of the canvas view that owns it.
// The canvas view implements it; tests implement it with a bare document.
#include "kelo/document/KelodrawDoc.h"

namespace kelo {

class Reporter;
struct CanvasRect;  // kelo/editing/canvas/CanvasRect.h
class ViewSelection;  // kelo/editing/selection/ViewSelection.h

class HistoryHost {
public:
    virtual ~HistoryHost() = default;
    virtual CKelodrawDoc& document() = 0;
    virtual Reporter& reporter() = 0;
    // The stroke base copy of the edit layer (equal to the edit layer outside a stroke).
    virtual Plane& strokeBaseCopy() = 0;
    // The edit layer's rectangle changed: the base copy catches up, the rectangle is repainted.
    virtual void commitRect(int left, int top, int width, int height) = 0;
    // Layers, their order, the edit layer or the image size changed: the base copy
    // and display planes are rebuilt, the whole canvas and the layer window repaint.
    virtual void layersChanged() = 0;
    // The palette changed: colour tables are marked stale, canvas and palette window repaint.
    virtual void paletteChanged() = 0;
    // True (after showing the message) when undo and redo are refused right now.
    virtual bool refusesUndo() = 0;
    // The rectangle of the stroke (shape, fill, finished continuous line) that
    // has just been committed, clipped to the image and the selection;
    // history kind 25 records the base copy's pixels inside it.
    virtual CanvasRect lastStrokeRect() const = 0;
    // The view's selections (the selection kinds apply through it); none in
    // hosts without a canvas.
    virtual ViewSelection* viewSelection() { return nullptr; }
    // Finishes a curve, chain or selection left open on the canvas as drawn so
    // far (kelo/editing/canvas/OpenWork.h); commands of other windows call it
    // before they record, so that entry comes first. True when one was open.
    virtual bool finishOpenWork() { return false; }
};

} // namespace kelo
