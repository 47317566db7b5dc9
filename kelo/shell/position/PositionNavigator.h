#pragma once
// PositionNavigator: the position window ("ポジション") without any toolkit.
// It shows the picture of one canvas view at its own scale (PositionScale.h)
// as an 8-bit picture of palette indices the size of the window's client
// area, marks the part of the image that the canvas shows with a frame, and
// moves or zooms the canvas from there with three pointer tools:
//
//   normal cursor  a press inside the frame drags it; a press elsewhere in
//                  the image first brings that point to the canvas's centre
//                  and then drags. The canvas follows during the drag with
//                  enable_pos_every, otherwise at the release. With
//                  enable_rect a dragged rectangle makes the canvas zoom to it
//                  (CKelodrawView::zoomToRect).
//   loupe          a left click zooms the window in one step, a right click
//                  out, keeping the clicked pixel under the pointer (or, with
//                  enable_zoom_center, bringing it to the window's centre);
//                  with enable_rect a dragged rectangle is zoomed to: the
//                  largest enlargement at which it fits, its centre at the
//                  window's centre (one pixel: one step in at that point).
//   hand           dragging scrolls the window.
//
// A drag other than the hand's that leaves the window scrolls it as the
// canvas scrolls itself (timer 102, with enable_autoscroll): trunc(d / 8) + 1
// steps per tick for a pointer d pixels beyond the side (a step is one image
// pixel, or f pixels at a reduction 1/f), and the move is repeated.
//
// The picture follows the canvas: the navigator listens to the view's
// onPictureChanged and redraws only the rectangle that changed (the whole
// picture only when the scale, the origin, the view or the whole image
// changes), and to onScrolled for the frame; with m_EnableAutoScl the window
// scrolls to bring the frame back to its centre when the canvas moves it out
// of view. It takes those two callbacks of the view it shows (one position
// window at a time) and gives them back in showView() and its destructor, so
// the view it shows must outlive it or be replaced first.
//
// Window services (invalidation, timers, scroll bars) are asked of a
// PositionHost; all coordinates are picture (client) coordinates.
#include "kelo/base/ToolWindowSettings.h"
#include "kelo/editing/canvas/CanvasRect.h"
#include "kelo/shell/OpenedWindows.h"
#include "kelo/shell/position/PositionScale.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kelo {

class CKelodrawView;

// The three pointer tools.
enum PositionTool : int {
    kPositionNormal = 0,  // "通常カーソル(&C)"
    kPositionLoupe = 1,   // "ルーペ(&L)"
    kPositionHand = 2,    // "ハンド(&H)"
};

inline constexpr int kPositionAutoScrollTimer = 102;
// A change of the whole picture (another edit layer, show mode or palette) is
// drawn when this 0 ms timer fires, so the canvas shows its own picture first.
inline constexpr int kPositionRedrawTimer = 105;

class PositionHost {
public:
    virtual ~PositionHost() = default;
    // A rectangle of the picture must be painted again.
    virtual void invalidatePicture(int x, int y, int width, int height) = 0;
    virtual void startTimer(int id, int milliseconds) = 0;
    virtual void stopTimer(int id) = 0;
    // The scale, the origin, the window size or the image changed: scroll
    // bars and scale items are set again.
    virtual void scrollStateChanged() = 0;
};

class PositionNavigator {
public:
    explicit PositionNavigator(PositionWindowSettings& settings);
    ~PositionNavigator();
    PositionNavigator(const PositionNavigator&) = delete;
    PositionNavigator& operator=(const PositionNavigator&) = delete;

    void setHost(PositionHost* host) { host_ = host; }
    PositionWindowSettings& settings() { return settings_; }

    // Shows `view` (null: none) at the scale and origin of `state`; the view
    // shown before is let go (take its viewState() first).
    void showView(CKelodrawView* view, const PositionViewState& state);
    CKelodrawView* view() const { return view_; }
    // The scale and origin, as the image's window keeps them.
    PositionViewState viewState() const { return viewStateOf(scale_, originX_, originY_); }
    // Called whenever the scale or the origin changed.
    std::function<void()> onStateChanged;
    // enable_pos_frame or m_EnableNowLayerOnly changed: the picture again.
    void settingsChanged();

    // ---- the window ----
    void setClientSize(int width, int height);
    int clientWidth() const { return clientW_; }
    int clientHeight() const { return clientH_; }
    // Client-size bytes, rows top to bottom, indices of the image's palette;
    // only pictureArea() holds image pixels (the rest is not drawn).
    const std::uint8_t* picture() const { return picture_.data(); }
    CanvasRect pictureArea() const;
    // "ｳｨﾝﾄﾞｳの大きさを調整(&A)": the client size that holds the whole
    // image at the current scale (none without a view).
    std::optional<std::array<int, 2>> fittingClientSize() const;

    // ---- scale and origin ----
    const PositionScale& scale() const { return scale_; }
    // Another scale from the menu, the image pixel at the window's centre kept there.
    bool setScale(PositionScale scale);
    // One step in or out at a picture point: the image pixel there stays
    // under it, or comes to the window's centre with enable_zoom_center.
    // False (nothing changes) at 32 and 1/32.
    bool stepScale(bool up, int x, int y);
    int originX() const { return originX_; }
    int originY() const { return originY_; }
    // Aligned to the scale and held to 0 … maxOrigin. True when it moved.
    bool setOrigin(int x, int y);
    std::array<int, 2> maxOrigin() const;

    // ---- pointer tools (picture coordinates) ----
    int tool() const { return tool_; }
    void setTool(int tool);
    void leftButtonDown(int x, int y);
    void rightButtonDown(int x, int y);
    void mouseMove(int x, int y);
    void leftButtonUp(int x, int y);
    void timer(int id);
    bool dragging() const { return drag_ != Drag::None; }

    // The image pixels the canvas shows, within the image (none without a
    // view); during a frame drag without enable_pos_every, where it will be.
    std::optional<CanvasRect> canvasArea() const;
    // That area as a rectangle of picture pixels (the frame: it is drawn
    // around them with enable_pos_frame).
    std::optional<CanvasRect> frameRect() const;
    // Whether a press at the picture point drags the frame as it is.
    bool insideFrame(int x, int y) const;
    // The rectangle dragged with enable_rect (picture pixels).
    std::optional<CanvasRect> rubberRect() const;
    // The image pixel under a picture point (outside the image too).
    std::array<int, 2> imagePoint(int x, int y) const;

private:
    enum class Drag { None, Frame, Rubber, Hand };

    void attach();
    void detach();
    void canvasScrolled();
    void pictureChanged(const CanvasRect& r);
    void redrawAll();
    void drawImageRect(const CanvasRect& r);
    void sourceRow(int y, int x, int step, int count, std::uint8_t* out) const;
    // The image pixels the window shows (within the image or not).
    CanvasRect visibleImageRect() const;
    CanvasRect pictureRectOf(const CanvasRect& imageRect) const;
    void setOriginRaw(int x, int y);
    void scaleChanged(PositionScale scale, int imageX, int imageY, int pictureX, int pictureY);
    void updateFrame();
    void invalidate(const std::optional<CanvasRect>& r);
    void zoomToRubber();
    void endDrag();
    void autoScrollCheck();
    bool autoScrollStep();
    void stopAutoScroll();
    void stateChanged();

    PositionWindowSettings& settings_;
    PositionHost* host_ = nullptr;
    CKelodrawView* view_ = nullptr;
    int imageW_ = 0, imageH_ = 0;  // the image size the picture was drawn for
    PositionScale scale_;
    int originX_ = 0, originY_ = 0;
    int clientW_ = 0, clientH_ = 0;
    std::vector<std::uint8_t> picture_;
    std::vector<std::uint8_t> row_;  // one image row of samples
    std::optional<CanvasRect> frame_;  // as last drawn

    int tool_ = kPositionNormal;
    Drag drag_ = Drag::None;
    int mouseX_ = 0, mouseY_ = 0;
    int pressX_ = 0, pressY_ = 0;
    int anchorX_ = 0, anchorY_ = 0;         // image pixel of the press
    int startX_ = 0, startY_ = 0;           // canvas scroll (frame) or origin (hand) at the press
    std::optional<std::array<int, 2>> pendingScroll_;  // the frame's place during a deferred drag
    std::optional<CanvasRect> rubber_;      // image pixels
    bool autoScrolling_ = false;
    bool redrawPending_ = false;  // kPositionRedrawTimer will draw the whole picture
};

} // namespace kelo
