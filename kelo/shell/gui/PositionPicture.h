#pragma once
// The picture of the position window: translates mouse, timer, scroll-bar and
// resize events for its PositionNavigator and paints the navigator's 8-bit
// picture with the image's palette, the frame of the canvas's area and the
// rectangle being dragged.
#include "kelo/shell/position/PositionNavigator.h"

#include <QAbstractScrollArea>
#include "kelo/editing/gui/EngineTimers.h"

#include <functional>

namespace kelo {

class PositionPicture : public QAbstractScrollArea, public PositionHost {
    Q_OBJECT
public:
    explicit PositionPicture(PositionNavigator& navigator, QWidget* parent = nullptr);
    ~PositionPicture() override;

    // PositionHost
    void invalidatePicture(int x, int y, int width, int height) override;
    void startTimer(int id, int milliseconds) override;
    void stopTimer(int id) override;
    void scrollStateChanged() override;

    // Called after the scale or the scroll state changed (the window's menu follows).
    std::function<void()> onScaleShown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateCursor(int x, int y);

    PositionNavigator& navigator_;
    EngineTimers timers_;
    bool updatingBars_ = false;
};

} // namespace kelo
