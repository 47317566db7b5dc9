#pragma once
// CKelodrawView: the canvas of one image window, without any toolkit. It maps
// window coordinates to image pixels at a zoom factor, runs the drawing tools
// on the edit layer, keeps the stroke base copy, the draw-enable mask, the
// colour tables and the display planes, and renders the visible part of the
// window into a 32-bit screen buffer that the canvas widget only copies out.
// Window-system services (capture, timers, invalidation, scroll bars) are asked
// of a CanvasHost; messages and status texts go to the Reporter.
#include "kelo/document/KelodrawDoc.h"
#include "kelo/editing/DrawingState.h"
#include "kelo/editing/HistoryHost.h"
#include "kelo/editing/canvas/CanvasRect.h"
#include "kelo/editing/canvas/LayerComposition.h"
#include "kelo/editing/canvas/OpenWork.h"
#include "kelo/document/palette/NearestColour.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelo {

class Reporter;
class UndoRecorder;
class CLineCont;
class CKelodrawView;
class CBackup;
class ViewSelection;

// Zoom commands (the index 0–10 follows from the command) and zoom steps.
enum ZoomCommandId : int {
    ID_MENU_ZOOM_1 = 34100,
    ID_MENU_ZOOM_2,
    ID_MENU_ZOOM_3,
    ID_MENU_ZOOM_4,
    ID_MENU_ZOOM_6,
    ID_MENU_ZOOM_8,
    ID_MENU_ZOOM_12,
    ID_MENU_ZOOM_16,
    ID_MENU_ZOOM_20,
    ID_MENU_ZOOM_24,
    ID_MENU_ZOOM_32,
    ID_MENU_ZOOM_IN,
    ID_MENU_ZOOM_OUT,
    ID_MENU_CHANGE_SIZE,  // "ｷｬﾝﾊﾞｽの大きさ変更(&C)..."
};
inline constexpr std::array<int, 11> kZoomTable{1, 2, 3, 4, 6, 8, 12, 16, 20, 24, 32};
inline constexpr int kAutoScrollTimer = 102;
inline constexpr int kSelectionBorderTimer = 103;  // the marching border of the selection
// Idle-time composition of the Up and Down planes beyond what was shown.
inline constexpr int kComposeTimer = 104;

// Modifier keys and buttons of a mouse event.
enum MouseModifier : unsigned {
    kModShift = 1u,
    kModControl = 2u,
    kModLeftButton = 4u,
    kModRightButton = 8u,
};

// What the view needs of the window that shows it (the canvas widget).
class CanvasHost {
public:
    virtual ~CanvasHost() = default;
    // A rectangle of the window (client coordinates) must be painted from the screen buffer.
    virtual void invalidateWindow(int x, int y, int width, int height) = 0;
    virtual void setMouseCapture(bool on) = 0;
    virtual void startTimer(int id, int milliseconds) = 0;
    virtual void stopTimer(int id) = 0;
    // Zoom, scroll position or image size changed: scroll bars are set again.
    virtual void scrollStateChanged() = 0;
};

// Tools whose input is handled elsewhere (fill 12, text 10, selection tools
// 13–18, continuous drawing 19, frame marking 20, the rectangle selection
// taking over a right drag) register a delegate. The view still does the
// window-to-image mapping, the temporary hand and the invisible-layer refusal.
class ToolDelegate {
public:
    virtual ~ToolDelegate() = default;
    virtual void buttonDown(CKelodrawView& view, int x, int y, bool right, unsigned modifiers) {}
    virtual void mouseMove(CKelodrawView& view, int x, int y, unsigned modifiers) {}
    virtual void buttonUp(CKelodrawView& view, int x, int y, bool right, unsigned modifiers) {}
    virtual void doubleClick(CKelodrawView& view, int x, int y, bool right) {}
    // The pointer moved to another pixel while no button drag is under way.
    virtual void hover(CKelodrawView& view, int x, int y, unsigned modifiers) {}
};

// The layer show modes (display restriction) of a view.
enum LayerShowType : int {
    kShowAll = 0,
    kShowEditOnly = 1,
    kShowEditAndAbove = 2,     // the edit layer and the one above it
    kShowEditAndBelow = 3,     // the edit layer and the one below it
    kShowEditAndAllAbove = 4,
    kShowEditAndAllBelow = 5,
};

class CKelodrawView : public HistoryHost {
public:
    CKelodrawView(CKelodrawDoc& doc, DrawingState& state, Reporter& reporter);
    ~CKelodrawView() override;
    CKelodrawView(const CKelodrawView&) = delete;
    CKelodrawView& operator=(const CKelodrawView&) = delete;

    // Makes the planes and tables for the document's size (when the window
    // opens, and after a size change). False after the allocation message.
    bool initialise();

    // The window that shows the view (it also runs the idle composition).
    void setHost(CanvasHost* host);
    // The view's own undo history (made with the view, limit Options::backup_use).
    CBackup& history() { return *history_; }
    // Where entries go: the view's history unless another recorder is set (tests).
    void setUndoRecorder(UndoRecorder* recorder) { recorder_ = recorder; }
    UndoRecorder* undoRecorder() const { return recorder_; }
    void setToolDelegate(int tool, ToolDelegate* delegate);
    // Called after a committed stroke (the layer window refreshes its thumbnail).
    std::function<void()> onLayerThumbnailChanged;
    // Called after zoom changes (the option bar's zoom box) with the new index.
    std::function<void(int)> onZoomChanged;
    // Called after the part of the image the window shows moved or changed
    // size (scroll, zoom, window size; the position window's frame follows).
    std::function<void()> onScrolled;
    // Called after the picture the view shows changed over an image rectangle
    // (a repaint of pixels; the whole image when the layers, the show mode,
    // the palette or the size changed). The position window follows it
    // rectangle by rectangle; shownRow() reads the new picture.
    std::function<void(const CanvasRect&)> onPictureChanged;
    // Called when the view wants its colours shown again (a right-button pick).
    std::function<void()> onColoursPicked;

    // HistoryHost.
    CKelodrawDoc& document() override { return doc_; }
    Reporter& reporter() override { return reporter_; }
    Plane& strokeBaseCopy() override { return base_; }
    void commitRect(int left, int top, int width, int height) override;
    void layersChanged() override;
    void paletteChanged() override;
    bool refusesUndo() override;
    ViewSelection* viewSelection() override { return selection_.get(); }

    // The selection builder, the floating selection and the selection tools
    // (10, 13–19) of this view.
    ViewSelection& selection() { return *selection_; }

    DrawingState& state() { return state_; }
    const Options& options() const { return state_.options; }

    // ---- planes, tables and the change rectangle (also used by the fill tool) ----
    Plane& editPlane() { return doc_.edit().plane; }
    Plane& drawEnableMask() { return enable_; }
    int imageWidth() const { return doc_.width; }
    int imageHeight() const { return doc_.height; }
    CanvasRect& changeRect() { return change_; }
    // The rectangle of the last finished stroke (what the history entry of kind 25 covers).
    CanvasRect lastStrokeRect() const override { return lastStroke_; }
    // Builds the opacity and pen-effect tables when stale or when the
    // opacity, effect, strength or pen_slide changed since the last build.
    void ensureTables();
    void markTablesStale() { tablesStale_ = true; }
    bool tablesStale() const { return tablesStale_; }
    // Row c of the opacity table: index drawing colour c gives over existing index s.
    const std::uint8_t* opacityRow(int c) const { return &opacity_[std::size_t(c & 255) * 256]; }
    const std::vector<std::uint8_t>& opacityTable() const { return opacity_; }
    const std::array<std::uint8_t, 256>& penEffectTable() const { return effect_; }
    bool penEffectActive() const { return state_.penEffect != kPenEffectNone; }
    // The table a pen write goes through: the pen-effect table while an effect
    // is active, else row col1 of the opacity table.
    const std::uint8_t* drawTable() const;
    NearestColour& nearest() { return nearest_; }

    // Selection hooks (kept by the selection code): whether a selection exists and its bounds.
    void setSelectionBounds(std::optional<CanvasRect> bounds) { selectionBounds_ = bounds; }
    std::optional<CanvasRect> selectionBounds() const { return selectionBounds_; }
    void setPolygonSelecting(bool on) { polygonSelecting_ = on; }
    bool polygonSelecting() const { return polygonSelecting_; }

    // ---- per-point primitives and the pen line ----
    void penStamp(int x, int y);
    void blurStamp(int x, int y);
    void sprayStamp(int x, int y);
    enum class StampKind { Pen, Blur, Spray };
    void penLine(int x1, int y1, int x2, int y2, bool drawFirst, bool repaint, StampKind kind = StampKind::Pen);
    // Shapes on the edit layer with the current pen (corners as dragged).
    void drawBox(int x0, int y0, int x1, int y1);
    void drawBoxFill(int x0, int y0, int x1, int y1);
    void drawEllipse(int x0, int y0, int x1, int y1);
    void drawEllipseFill(int x0, int y0, int x1, int y1);
    // The curve over points, in pen_bezier_precision steps.
    void drawBezier(const std::vector<std::array<int, 2>>& points);

    // Commit: edit layer → base copy; Restore: base copy → edit layer.
    void commit(const CanvasRect& r);
    void restore(const CanvasRect& r);

    // ---- mouse, keyboard and timer input (window coordinates) ----
    void leftButtonDown(int wx, int wy, unsigned modifiers);
    void leftButtonUp(int wx, int wy, unsigned modifiers);
    void leftDoubleClick(int wx, int wy, unsigned modifiers);
    void rightButtonDown(int wx, int wy, unsigned modifiers);
    void rightButtonUp(int wx, int wy, unsigned modifiers);
    void rightDoubleClick(int wx, int wy, unsigned modifiers);
    void mouseMove(int wx, int wy, unsigned modifiers);
    void timer(int id);
    // Window → image pixel (truncating division).
    void windowToImage(int wx, int wy, int& x, int& y) const;
    int captureMode() const { return capture_; }
    int currentX() const { return curX_; }
    int currentY() const { return curY_; }

    // ---- zoom and scroll ----
    int zoomIndex() const { return zoomIndex_; }
    int zoom() const { return kZoomTable[zoomIndex_]; }
    // Index change by delta; false (index held) beyond 0 … 10. With `atPointer`
    // the given window position keeps (or, with enable_zoom_center, centres) its pixel.
    bool changeZoom(int delta, std::optional<std::array<int, 2>> atPointer = std::nullopt);
    // Ctrl + wheel: `steps` notches (positive in), held to 0 … 10, the pixel
    // under the window position staying under it. False when the index stays.
    bool wheelZoom(int steps, int wx, int wy);
    bool setZoomIndex(int index);
    // The zoom tool's rectangle rule: the largest zoom at which the rectangle
    // fits the window, its centre at the window's centre; a rectangle of one
    // pixel zooms in one step with that pixel at the centre. False when
    // nothing changed.
    bool zoomToRect(const CanvasRect& r);
    // Handles ID_MENU_ZOOM_*; false for other commands.
    bool onCommand(int commandId);
    void setClientSize(int width, int height);
    int clientWidth() const { return clientW_; }
    int clientHeight() const { return clientH_; }
    int scrollX() const { return scrollX_; }
    int scrollY() const { return scrollY_; }
    // The allowed scroll positions (image pixels at the window's top-left).
    void scrollRange(int& minX, int& maxX, int& minY, int& maxY) const;
    // Sets the scroll position (clamped); repaints when it moved. True when it moved.
    bool setScroll(int x, int y);

    // ---- layers and display ----
    int layerShowType() const { return showType_; }
    void setLayerShowType(int type);
    void setEditLayer(int index);
    // Recomposes the display buffer over an image rectangle and repaints it on screen.
    void repaint(int left, int top, int width, int height);
    void repaintAll();
    void setGridVisible(bool on);
    bool gridVisible() const { return grid_; }
    // The screen buffer (client size, 0xFFRRGGBB per pixel, rows top to bottom).
    const std::uint32_t* screenBits() const { return screen_.data(); }
    int screenWidth() const { return clientW_; }
    int screenHeight() const { return clientH_; }
    // Renders a window rectangle of the screen buffer from the display buffer.
    void renderWindow(int x, int y, int width, int height);
    const Plane& displayBuffer() const { return display_; }
    // The indices the view shows at the image pixels (x + i·step, y), i <
    // count (all inside the image; nothing is written otherwise), composed as
    // a repaint composes the display buffer, but anywhere in the image: the
    // display buffer itself holds only what was shown since the last change.
    // A dense read (step 1 or 2) composes the Up and Down tiles it meets; a
    // sparse one (a reduced picture) composes nothing and reads the layers
    // where the tiles are not ready yet.
    void shownRow(int y, int x, int step, int count, std::uint8_t* out) const;
    // The composed planes (complete: whatever the idle composition had left is composed first).
    const Plane& upPlane() const { return composition_.up(); }
    const Plane& downPlane() const { return composition_.down(); }
    // Whether the composition is still being finished by the idle timer.
    bool composing() const { return !composition_.complete(); }
    // The index shown at an image pixel: the visible layers composed as the
    // display is, under the view's layer show mode.
    std::uint8_t visibleIndexAt(int x, int y) const;
    // 24-bit display (true) or the 8-bit display form (DrawingState::fullColourDisplay
    // as it was when the view was initialised).
    bool fullColour() const { return fullColour_; }
    // The rectangle the zoom tool marks while enable_zoom_rect drags (image pixels).
    std::optional<CanvasRect> zoomMark() const { return zoomMark_; }
    // Outlines an image rectangle the same way, for a tool delegate that marks
    // an area while dragging (the animation frame capture); none removes it.
    void setMarkedRect(std::optional<CanvasRect> rect);

    // ---- canvas size ("ｷｬﾝﾊﾞｽの大きさ変更(&C)...") ----
    // Records kind 72 first (unless `record` is false: a transform run without
    // a selection, which recorded its own kind); false when the size is
    // unchanged or memory fails.
    bool changeCanvasSize(int newWidth, int newHeight, bool record = true);

    // ---- tool states that refuse undo ----
    bool lineChainOpen() const;
    bool bezierOpen() const { return !bezier_.empty(); }

    // ---- open work (kelo/editing/canvas/OpenWork.h) ----
    // The Bezier curve and the continuous-line chain are registered by the
    // view itself; other tools add theirs.
    void addOpenWork(OpenWork* work);
    void removeOpenWork(OpenWork* work);
    bool hasOpenWork() const;
    // Finishes every open work as drawn so far; true when something was open.
    bool finishOpenWork() override;

    // The edit unit (eux × euy, or the large grid with enable_eunit_same_grid), at least 1.
    int editUnitWidth() const;
    int editUnitHeight() const;

    // The rectangle rules of dragged shapes (square, from the centre, edit-unit
    // snapping) applied to the corners (x0, y0) = anchor and (x1, y1) = pointer.
    void rectangleRules(int& x0, int& y0, int& x1, int& y1) const;
    // Renders the window over an image rectangle again without composing
    // (overlays such as the selection border changed).
    void redrawRect(const CanvasRect& r) { renderWindowRect(r); }
    // Starts or stops the selection border's animation timer.
    void setBorderTimer(bool on);

    // The status-bar text of a drag line between two pixels.
    static std::string dragLineText(int x0, int y0, int x1, int y1);

private:
    friend class CLineCont;
    // tool steps
    void toolDown(int tool);
    void toolMove(int tool);
    void toolUp(int tool);
    void finishStroke();
    void cancelStroke();
    void shapePreview(int tool);
    void bezierDown();
    void bezierMove();
    void bezierUp();
    void bezierRight();
    void bezierDrawCurrent();
    void bezierFinish();
    void clearBezier();
    void toolMaybeChanged();
    void pickColour(int x, int y, bool background);
    bool refuseInvisible();
    void zoomToolDown(bool right);
    bool zoomTo(int index, std::optional<std::array<int, 2>> atPointer, bool centre);
    void zoomToolUp();
    void autoScrollCheck(int wx, int wy);
    bool autoScrollStep();
    void clampScroll();
    void setScrollRaw(int x, int y);
    // display
    struct ViewPlanes {
        Plane base, enable, display, up, down;
    };
    // Allocates the view's planes for n pixels (the composed planes only with
    // more than one layer); nothing of the view changes. False after the message.
    bool allocatePlanes(std::size_t n, int layers, ViewPlanes& out) const;
    void installPlanes(ViewPlanes& planes);
    bool makePlanes();
    bool planesFit() const { return base_.size() == doc_.planeSize() && enable_.size() == base_.size(); }
    void markZoomRect();
    void clearZoomMark();
    // The mouse capture of a left drag with the given tool, and its end (with
    // the auto-scroll stopped); the temporary hand's tool given back.
    void beginLeftCapture(int tool);
    void releaseLeftCapture();
    void stopAutoScroll();
    void endTempHand();
    void renderWindowRect(const CanvasRect& imageRect);
    void renderGrid(int x0, int y0, int x1, int y1);
    void renderZoomMark(int x0, int y0, int x1, int y1);
    // Starts a new composition of the Up and Down planes (layers or show mode
    // changed); what is shown is composed as it is painted, the rest in idle time.
    void restartComposition();
    void composeRect(const CanvasRect& r);
    // dst = the Down plane, the edit layer and the Up plane overlaid, as shown.
    void combineShown(std::uint8_t* dst, const std::uint8_t* down, const std::uint8_t* edit,
                      const std::uint8_t* up, std::size_t n) const;
    void pictureChanged(const CanvasRect& r);
    void wholePictureChanged();
    void buildScreenColours();
    void stampPixel(std::size_t p, const std::uint8_t* table);
    void fillSpan(int x, int y0, int y1, const std::uint8_t* table);
    void repaintRect(const CanvasRect& r);
    void previewRepaint(const CanvasRect& before);
    void status(const std::string& text);
    void message(const char* text);
    CanvasRect clipToImage(const CanvasRect& r) const;
    CanvasRect strokeClip(const CanvasRect& r) const;

    CKelodrawDoc& doc_;
    DrawingState& state_;
    Reporter& reporter_;
    CanvasHost* host_ = nullptr;
    UndoRecorder* recorder_ = nullptr;
    std::array<ToolDelegate*, kToolCount> delegates_{};

    // planes
    Plane base_, enable_, display_;
    mutable LayerComposition composition_;
    mutable std::vector<std::uint8_t> rowUp_, rowDown_, rowEdit_;  // shownRow's samples
    std::vector<std::uint32_t> screen_;
    std::array<std::uint32_t, 256> screenColours_{};
    bool fullColour_ = true;
    std::optional<CanvasRect> zoomMark_;

    // tables
    std::vector<std::uint8_t> opacity_;
    std::array<std::uint8_t, 256> effect_{};
    NearestColour nearest_;
    bool tablesStale_ = true;
    int builtOpacity_ = -1, builtEffect_ = -1, builtStrength_ = -1, builtSlide_ = -1;

    // pointer and stroke
    int zoomIndex_ = 0;
    int scrollX_ = 0, scrollY_ = 0;
    int clientW_ = 0, clientH_ = 0;
    int mouseX_ = 0, mouseY_ = 0;
    int curX_ = 0, curY_ = 0, prevX_ = 0, prevY_ = 0, anchorX_ = 0, anchorY_ = 0;
    int capture_ = 0;
    int strokeTool_ = -1;
    bool tempHand_ = false;
    int savedTool_ = 0;
    int handStartWX_ = 0, handStartWY_ = 0, handScrollX_ = 0, handScrollY_ = 0;
    bool autoScrollRunning_ = false;
    bool rightDragSelection_ = false;
    std::uint8_t pickedBefore_ = 0;
    CanvasRect change_, lastStroke_, lastPreview_;
    bool havePreview_ = false;
    std::optional<CanvasRect> selectionBounds_;
    bool polygonSelecting_ = false;
    int showType_ = kShowAll;
    bool grid_ = false;

    // Bezier
    std::vector<std::array<int, 2>> bezier_;
    int bezierPlacing_ = 0;
    int bezierElements_ = 0;

    // Open work: the tool it was opened under, the view's own Bezier entry,
    // the registered works (the chain's and the Bezier's first).
    struct BezierWork final : OpenWork {
        CKelodrawView& view;
        explicit BezierWork(CKelodrawView& v) : view(v) {}
        bool workOpen() const override { return view.bezierOpen(); }
        void finishWork() override { view.bezierFinish(); }
    };
    BezierWork bezierWork_{*this};
    std::vector<OpenWork*> openWork_;
    int knownTool_ = 0;
    int stateListener_ = 0;

    std::unique_ptr<CLineCont> lineCont_;
    std::unique_ptr<CBackup> history_;
    std::unique_ptr<ViewSelection> selection_;
};

} // namespace kelo
