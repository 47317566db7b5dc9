#pragma once
// The 16 × 16 grid of palette entries in the palette window: paints the
// entries (unmarked ones of a search in the neutral colour, everything black
// without a document), the drawing and background colour frames and the
// marching border of the range selection, and turns mouse input into cell
// numbers 0–255 in grid order.
#include "kelo/document/palette/CPaletteSelected.h"
#include "kelo/document/palette/Palette.h"

#include <QWidget>

#include <array>

class QTimer;

namespace kelo {

class PaletteGrid : public QWidget {
    Q_OBJECT
public:
    explicit PaletteGrid(QWidget* parent = nullptr);

    struct View {
        const Palette* palette = nullptr;  // null: no document, painted black
        const std::array<std::uint8_t, 256>* marks = nullptr;
        const CPaletteSelected* selection = nullptr;
        int drawing = 0;
        int background = 0;
    };
    void setView(const View& view);
    // 0 flat fill, 1 cells drawn with a raised bevel.
    void setIndexShowType(int type);

    // The cell under a widget position, clamped into the grid.
    int cellAt(const QPoint& pos) const;
    QRect cellRect(int cell) const;
    QSize sizeHint() const override;

    static QColor neutralColour() { return QColor(160, 160, 160); }

signals:
    void pressed(int cell, bool right);
    void moved(int cell);
    void released(int cell, bool right);
    void doubleClicked(int cell, bool right);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    double cellWidth() const { return width() / 16.0; }
    double cellHeight() const { return height() / 16.0; }

    View view_;
    int indexShowType_ = 0;
    int dashOffset_ = 0;
    int lastMoveCell_ = -1;
    QTimer* timer_;
};

} // namespace kelo
