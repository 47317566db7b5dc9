#pragma once
// The player's picture: the canvas zoomed by pixel replication, centred or
// scrolled, or repeated in tile view (PlayerView.h holds the arithmetic).
// With the magnifier cursor a left click zooms in and a right click zooms
// out, keeping the point under the mouse; with the hand cursor a drag
// scrolls.
#include "kelo/animation/frames/FrameCompose.h"
#include "kelo/animation/player/PlayerView.h"

#include <QAbstractScrollArea>
#include <QImage>

namespace kelo {

enum class PlayerCursor { Normal, Magnifier, Hand };

class PlayerCanvas : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PlayerCanvas(QWidget* parent = nullptr);

    // The canvas shown (kept by the caller) and how.
    void setCanvas(const RgbCanvas* canvas);
    void setZoomIndex(int index);
    int zoomIndex() const { return zoomIndex_; }
    int zoom() const { return kPlayerZooms[std::size_t(zoomIndex_)]; }
    void setTile(bool on, int minRoundX, int minRoundY);
    void setCursorMode(PlayerCursor mode);
    PlayerCursor cursorMode() const { return cursor_; }
    // The canvas changed: paint it again (its size may have changed).
    void canvasChanged();
    // What the window shows now (for tests), rendered as paintEvent does.
    QImage picture() const;

signals:
    void zoomChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    PlayerViewInput input() const;
    void updateScrollBars();
    void zoomAt(int delta, QPoint at);

    const RgbCanvas* canvas_ = nullptr;
    int zoomIndex_ = 0;
    bool tile_ = false;
    int roundX_ = 1, roundY_ = 1;
    PlayerCursor cursor_ = PlayerCursor::Normal;
    bool dragging_ = false;
    QPoint dragStart_;
    QPoint scrollStart_;
};

} // namespace kelo
