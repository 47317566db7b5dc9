#pragma once
// ViewSelection: everything a canvas view does with selections. It owns the
// view's selection builder (CSelectedArea) and floating selection
// (CSelectedShowArea), runs the selection tools 13–18, the text tool 10 and
// the continuous drawing of tool 19 (it is their ToolDelegate), moves the
// selection with the mouse and the arrow-key commands, carries out the
// selection commands of the menus with their undo entries, keeps the view's
// draw-enable mask and selection bounds up to date and draws the marching
// border and the rubber band over the picture.
//
// Entry points for the subsystems built on it:
// - transforms and effects: transform(kind, op) (see CSelectedShowArea.h),
//   which makes the temporary whole-image selection when there is none;
// - the clipboard and selection files: area().state() / setSelection(kind,
//   state) (records the kind first, e.g. 63 for a paste, 30 for a load);
// - any command that changes the selection itself: record(kind, rect) before
//   the change, then changed(before) after it.
// Every command returns true when it changed something.
#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/editing/selection/SelectedArea.h"
#include "kelo/editing/selection/SelectedShowArea.h"
#include "kelo/editing/selection/SelectionRecords.h"
#include "kelo/editing/selection/TextRenderer.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace kelo {

class ViewSelection : public ToolDelegate, public OpenWork {
public:
    explicit ViewSelection(CKelodrawView& view);
    ~ViewSelection() override;
    ViewSelection(const ViewSelection&) = delete;
    ViewSelection& operator=(const ViewSelection&) = delete;

    CSelectedArea& builder() { return builder_; }
    CSelectedShowArea& area() { return area_; }
    const CSelectedShowArea& area() const { return area_; }
    bool exists() const { return area_.exists(); }

    // ---- what the windows supply ----
    // The font engine of the text tool (none: the text tool does nothing).
    TextRenderer* textRenderer = nullptr;
    // Shows the text dialog; false when it was cancelled.
    std::function<bool(TextStyle&)> askText;
    // A right click with a selection tool that asks for the context menu (window coordinates).
    std::function<void(int wx, int wy)> onContextMenu;

    // The colour list of the colour-range window: one flag a palette index.
    std::array<std::uint8_t, 256>& colourList() { return colourList_; }

    // ---- hand-over of the builder's mask: 0 new, 1 add, 2 subtract ----
    bool handOver(int mode);

    // ---- commands ----
    // Refused (false) while a polygon is placed, tool 19 is active or another
    // multi-step canvas action is open.
    bool selectAll();                  // kind 31
    bool selectBackground(bool except);  // kinds 76 (except) and 77
    bool selectColours(int mode);      // the colour list: 0 new, 1 add, 2 subtract
    bool moveBy(int dx, int dy);       // kind 27, the arrow-key commands
    bool deselect();                   // kind 28
    bool remove();                     // kind 29
    bool deleteSelected();             // kind 39
    bool invert();                     // kind 32
    bool outline();                    // kind 33
    bool grow();                       // kind 34
    bool shrink();                     // kind 35
    bool mask();                       // kind 40
    bool backgroundSwap(bool record = true);  // kind 73 (its own inverse)
    bool draw();                       // kind 55
    // Tool 19: the selection becomes a stamp that follows the pointer (its
    // centre, or the grab point inside it); the selection is deselected (28).
    bool beginContinuousDraw(std::optional<std::array<int, 2>> grab = std::nullopt);
    void endContinuousDraw();
    bool continuousDrawing() const { return contActive_; }

    // Runs a transform or an effect on the selection's planes (see
    // CSelectedShowArea.h): the temporary whole-image selection when there is
    // none, front loaded, `kind` recorded, old place restored, op(), stamp,
    // draw-enable mask, commit and repaint. False when op() refused.
    // recordIt false: run again by the undo of a kind that is its own inverse.
    bool transform(int kind, const std::function<bool(CSelectedShowArea&)>& op, bool recordIt = true);
    // A whole new selection state (paste, selection file), `kind` recorded
    // first (none for a kind below 0: the caller has recorded already).
    bool setSelection(int kind, SelectionState state, bool stamp);

    // ---- recording and updating ----
    // Records `kind`; the selection records capture the layer's pixels inside
    // `layerRect` (what the command is about to change there) with the selection.
    bool record(int kind, const CanvasRect& layerRect = {},
                SelectionRecordMode mode = SelectionRecordMode::Pixels);
    CanvasRect recordRect() const { return recordRect_; }
    SelectionRecordMode recordMode() const { return recordMode_; }
    // After a change of the selection: commits what the layer operations
    // touched, rewrites the draw-enable mask, repaints `before` ∪ the new
    // bounds ∪ the touched area, starts or stops the border animation.
    void changed(const CanvasRect& before);

    // ---- state the canvas and the windows ask for ----
    bool polygonOpen() const { return polygonOpen_; }
    bool moving() const { return moving_; }
    // The pointer is over an enable cell of the selection (the move cursor).
    bool pointerOverSelection() const { return pointerOver_; }
    // Some multi-step canvas action is open (select-all commands refuse).
    bool canvasBusy() const;
    // Finishes an open polygon as placed so far (a tool, layer or window
    // change): closed and handed over; abandoned with fewer than two vertices.
    void finishPolygon();
    // Cancels an open polygon (nothing is handed over).
    void cancelPolygon();

    // The view's layers changed (another edit layer: the selection follows
    // m_bSelectedAreaShare), the canvas size changed.
    void layersChanged();
    void canvasResized();
    // The border animation step (timer 103).
    void borderTick();
    // Draws the border and the rubber band into the screen buffer.
    void renderOverlay(std::uint32_t* screen, int stride, int x0, int y0, int x1, int y1);

    // OpenWork: the polygon being placed is finished on a tool, layer or window change.
    bool workOpen() const override { return polygonOpen_; }
    void finishWork() override { finishPolygon(); }

    // ToolDelegate
    void buttonDown(CKelodrawView& view, int x, int y, bool right, unsigned modifiers) override;
    void mouseMove(CKelodrawView& view, int x, int y, unsigned modifiers) override;
    void buttonUp(CKelodrawView& view, int x, int y, bool right, unsigned modifiers) override;
    void doubleClick(CKelodrawView& view, int x, int y, bool right) override;
    void hover(CKelodrawView& view, int x, int y, unsigned modifiers) override;

private:
    void writeDrawEnable();
    void repaint(const CanvasRect& r);
    void rubber(int tool, int x, int y);
    void finishBuild(int tool, int x, int y);
    void startMove(int x, int y);
    void moveStep(int x, int y);
    void endMove();
    void textPress(int x, int y);
    void contFollow(int x, int y);
    void contStamp();
    void rightClick(int x, int y);
    void setPolygonOpen(bool open);
    void updateBorderTimer();
    std::string moveStatus(const CanvasRect& r) const;
    std::uint8_t textColour(int kind);

    CKelodrawView& view_;
    CSelectedArea builder_;
    CSelectedShowArea area_;
    std::array<std::uint8_t, 256> colourList_{};
    CanvasRect recordRect_;
    SelectionRecordMode recordMode_ = SelectionRecordMode::Pixels;
    bool maskSelection_ = false;  // the draw-enable mask holds a selection (else all 1)
    CanvasRect maskRect_;         // the bounds it was written for

    // gesture
    bool building_ = false;
    int buildTool_ = -1;
    bool rightDrag_ = false;
    bool textPending_ = false;
    int anchorX_ = 0, anchorY_ = 0, prevX_ = 0, prevY_ = 0;
    CanvasRect shown_;  // the rubber band's area on screen
    bool polygonOpen_ = false;
    bool pointerOver_ = false;

    // move with the mouse
    bool moving_ = false;
    int moveStartX_ = 0, moveStartY_ = 0, offsetX_ = 0, offsetY_ = 0;
    CanvasRect moveBefore_;

    // continuous drawing (tool 19)
    bool contActive_ = false;
    int contSavedTool_ = 0;
    SelectionPlanes contStamp_;
    int contW_ = 0, contH_ = 0, contGrabX_ = 0, contGrabY_ = 0;
    CanvasRect contShown_;
    bool contHavePos_ = false;
    int contX_ = 0, contY_ = 0;

    // border animation
    int borderPhase_ = 0;
    bool borderTimer_ = false;
    const LayerRecord* layerOfSelection_ = nullptr;
    std::map<const LayerRecord*, SelectionState> parked_;  // other layers' selections
};

} // namespace kelo
