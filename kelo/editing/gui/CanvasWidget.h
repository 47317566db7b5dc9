#pragma once
// The canvas window of one image: translates mouse, keyboard, timer and resize
// events for its CKelodrawView and copies the view's screen buffer to the screen.
#include "kelo/editing/canvas/KelodrawView.h"

#include <QAbstractScrollArea>
#include "kelo/editing/gui/EngineTimers.h"

namespace kelo {

class CanvasWidget : public QAbstractScrollArea, public CanvasHost {
    Q_OBJECT
public:
    explicit CanvasWidget(CKelodrawView* view, QWidget* parent = nullptr);
    ~CanvasWidget() override;

    CKelodrawView* view() const { return view_; }

    // CanvasHost
    void invalidateWindow(int x, int y, int width, int height) override;
    void setMouseCapture(bool on) override;
    void startTimer(int id, int milliseconds) override;
    void stopTimer(int id) override;
    void scrollStateChanged() override;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Ctrl + wheel zooms around the pointer; the wheel alone scrolls.
    void wheelEvent(QWheelEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    unsigned modifiers(const QMouseEvent* event) const;
    CKelodrawView* view_;
    EngineTimers timers_;
    void updateCursor();
    bool updatingBars_ = false;
    int wheelAngle_ = 0;  // Ctrl + wheel turned short of a notch
};

// The canvas-size dialog of "ｷｬﾝﾊﾞｽの大きさ変更(&C)...": asks for the new size
// and changes it on the view. Returns true when the size changed.
bool runCanvasSizeDialog(QWidget* parent, CKelodrawView& view);

} // namespace kelo
