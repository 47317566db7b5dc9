#pragma once
// The loupe: a frameless top-level window that never takes the focus. It
// shows the pictures the repaint thread draws and passes its mouse input on;
// what the loupe does lives in vistrel::Lupe.
//
// Mouse: the left button drags the loupe; a left double click asks for the
// default item of the right-button menu; releasing the right button asks for
// that menu; the middle button (or Shift with the right button) asks for the
// system menu, which a window without a frame has no other way to open.
#include <QWidget>

#include <memory>
#include <optional>

#include "vistrel/LupeSettings.h"
#include "vistrel/MenuFile.h"
#include "vistrel/PixelImage.h"

namespace vistrel {

class LupeWindow : public QWidget {
    Q_OBJECT
public:
    LupeWindow();

    // Apply's window operations: geometry, shape, opacity, click-through,
    // stacking and whether it is seen.
    void applySettings(const LupeSettings& s, bool shown);
    void setPicture(std::shared_ptr<const PixelImage> picture);
    // The X window id (created and readied on first use).
    quint32 nativeId();

signals:
    void moved(QPoint topLeft);
    void closing();
    void defaultRequested();
    void menuRequested(vistrel::MenuSlot slot, QPoint where);

protected:
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void moveEvent(QMoveEvent*) override;
    void closeEvent(QCloseEvent*) override;

private:
    std::shared_ptr<const PixelImage> picture_;
    quint32 preparedId_ = 0;
    std::optional<bool> clickThrough_;
    std::optional<bool> keepAbove_;
    bool wasShown_ = false;
    std::optional<QPoint> dragOffset_;  // a drag the window moves itself
    int shape_ = -1;
    QSize maskSize_;
};

} // namespace vistrel
