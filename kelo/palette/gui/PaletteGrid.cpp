#include "kelo/palette/gui/PaletteGrid.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace kelo {

PaletteGrid::PaletteGrid(QWidget* parent) : QWidget(parent), timer_(new QTimer(this)) {
    setMinimumSize(16 * 10, 16 * 10);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMouseTracking(false);
    connect(timer_, &QTimer::timeout, this, [this] {
        dashOffset_ = (dashOffset_ + 1) % 8;
        update();
    });
}

QSize PaletteGrid::sizeHint() const { return QSize(16 * 14, 16 * 14); }

void PaletteGrid::setView(const View& view) {
    view_ = view;
    const bool marching = view.selection && view.selection->exists && view.palette;
    if (marching && !timer_->isActive()) timer_->start(150);
    if (!marching) timer_->stop();
    update();
}

void PaletteGrid::setIndexShowType(int type) {
    indexShowType_ = type;
    update();
}

int PaletteGrid::cellAt(const QPoint& pos) const {
    const int column = std::clamp(int(std::floor(pos.x() / cellWidth())), 0, 15);
    const int row = std::clamp(int(std::floor(pos.y() / cellHeight())), 0, 15);
    return row * 16 + column;
}

QRect PaletteGrid::cellRect(int cell) const {
    const int column = cell % 16, row = cell / 16;
    const int x0 = int(std::lround(column * cellWidth())), x1 = int(std::lround((column + 1) * cellWidth()));
    const int y0 = int(std::lround(row * cellHeight())), y1 = int(std::lround((row + 1) * cellHeight()));
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

void PaletteGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    for (int cell = 0; cell < 256; ++cell) {
        const QRect r = cellRect(cell);
        QColor c(0, 0, 0);
        if (view_.palette) {
            const PaletteEntry& e = (*view_.palette)[cell];
            c = QColor(e.red, e.green, e.blue);
            if (view_.marks && !(*view_.marks)[cell]) c = neutralColour();
        }
        p.fillRect(r, c);
        if (indexShowType_ == 1 && view_.palette) {
            p.setPen(c.lighter(140));
            p.drawLine(r.topLeft(), r.topRight());
            p.drawLine(r.topLeft(), r.bottomLeft());
            p.setPen(c.darker(160));
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomRight());
        }
    }
    if (!view_.palette) return;
    // Drawing colour: a white frame inside a black one; background colour: a dotted frame.
    const QRect d = cellRect(view_.drawing).adjusted(0, 0, -1, -1);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(d);
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(d.adjusted(1, 1, -1, -1));
    const QRect b = cellRect(view_.background).adjusted(2, 2, -3, -3);
    p.setPen(QPen(Qt::white, 1, Qt::DotLine));
    p.drawRect(b);

    if (!view_.selection || !view_.selection->exists) return;
    QPen white(Qt::white, 2);
    QPen dash(Qt::black, 2, Qt::CustomDashLine);
    dash.setDashPattern({2, 2});
    dash.setDashOffset(dashOffset_ / 2.0);
    for (const PaletteBorderSegment& s : view_.selection->border) {
        const QRect r = cellRect(s.row * 16 + s.column);
        QLine line;
        switch (s.direction) {
        case 0: line = QLine(r.left(), r.top(), r.right() + 1, r.top()); break;
        case 1: line = QLine(r.right(), r.top(), r.right(), r.bottom() + 1); break;
        case 2: line = QLine(r.left(), r.bottom(), r.right() + 1, r.bottom()); break;
        default: line = QLine(r.left(), r.top(), r.left(), r.bottom() + 1); break;
        }
        p.setPen(white);
        p.drawLine(line);
        p.setPen(dash);
        p.drawLine(line);
    }
}

void PaletteGrid::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton) return;
    lastMoveCell_ = cellAt(e->position().toPoint());
    emit pressed(lastMoveCell_, e->button() == Qt::RightButton);
}

void PaletteGrid::mouseMoveEvent(QMouseEvent* e) {
    const int cell = cellAt(e->position().toPoint());
    if (cell == lastMoveCell_) return;
    lastMoveCell_ = cell;
    emit moved(cell);
}

void PaletteGrid::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton) return;
    emit released(cellAt(e->position().toPoint()), e->button() == Qt::RightButton);
}

void PaletteGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton) return;
    emit doubleClicked(cellAt(e->position().toPoint()), e->button() == Qt::RightButton);
}

} // namespace kelo
