#pragma once
// The loupe: a frameless top-level window that never takes the focus. It
// shows the pictures the repaint thread draws and passes its mouse input on;
// what the loupe does lives in vistrel::Lupe.
#include <QWidget>

#include <memory>
#include <optional>

#include "vistrel/LupeSettings.h"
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

protected:
    void paintEvent(QPaintEvent*) override;
    void moveEvent(QMoveEvent*) override;
    void closeEvent(QCloseEvent*) override;

private:
    std::shared_ptr<const PixelImage> picture_;
    quint32 preparedId_ = 0;
    std::optional<bool> clickThrough_;
    std::optional<bool> keepAbove_;
    bool wasShown_ = false;
    int shape_ = -1;
    QSize maskSize_;
};

} // namespace vistrel
