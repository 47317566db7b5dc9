#include "kelo/animation/gui/FrameList.h"

#include "kelo/animation/frames/FramePixels.h"
#include "kelo/animation/frames/OpenImageWindows.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QStyledItemDelegate>

namespace kelo {
namespace {

// Rows of the height the settings ask for.
class RowHeightDelegate : public QStyledItemDelegate {
public:
    RowHeightDelegate(const int& height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(height_);
        return size;
    }

private:
    const int& height_;
};

QPixmap thumbnail(const AnmFrame& frame, const CKelodrawDoc& doc, int side) {
    const FrameThumbnail t = frameThumbnail(frame, doc, side, side);
    if (t.pixels.empty()) return {};
    QImage image(reinterpret_cast<const uchar*>(t.pixels.data()), t.width, t.height, t.width * 4,
                 QImage::Format_ARGB32);
    return QPixmap::fromImage(image.copy());
}

} // namespace

FrameList::FrameList(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(kColumns);
    setHeaderLabels({QString::fromUtf8("No."), QString::fromUtf8("縮小画像"), QString::fromUtf8("画像"),
                     QString::fromUtf8("参照座標"), QString::fromUtf8("ｻｲｽﾞ"), QString::fromUtf8("表示座標"),
                     QString::fromUtf8("ﾃﾞｨﾚｲ")});
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setAllColumnsShowFocus(true);
    setItemDelegate(new RowHeightDelegate(rowHeight_, this));
    header()->setStretchLastSection(false);
    setRowHeight(rowHeight_);
}

QStringList FrameList::rowTexts(const AnmFrame& f, int index, const OpenImageWindows& windows) {
    const bool valid = frameSource(f, windows) != nullptr;
    QString image = valid ? QString::fromStdString(windows.title(f.window)) : QString::fromStdString(f.windowTitle);
    image += f.layerMode == kFrameLayerVisible ? QString::fromUtf8(" : 可視") : QString(" : %1").arg(f.layer);
    return {QString::number(index + 1),
            QString(),
            image,
            QString("%1,%2").arg(f.srcX).arg(f.srcY),
            QString("%1 x %2").arg(f.width).arg(f.height),
            QString("%1,%2").arg(f.destX).arg(f.destY),
            QString::number(f.delay)};
}

void FrameList::fillRow(QTreeWidgetItem* item, const AnmFrame& f, int index, const OpenImageWindows& windows) {
    const QStringList texts = rowTexts(f, index, windows);
    for (int c = 0; c < kColumns; ++c) item->setText(c, texts[c]);
    const CKelodrawDoc* doc = frameSource(f, windows);
    item->setIcon(1, doc ? QIcon(thumbnail(f, *doc, std::max(1, rowHeight_ - 4))) : QIcon());
    // A frame whose image is not open stays in the list, greyed.
    const QBrush text = palette().brush(doc ? QPalette::Active : QPalette::Disabled, QPalette::Text);
    for (int c = 0; c < kColumns; ++c) item->setForeground(c, text);
    item->setSelected(f.selected);
}

void FrameList::showPattern(const AnmPattern* pattern, const OpenImageWindows& windows) {
    const int count = pattern ? pattern->frameCount() : 0;
    while (topLevelItemCount() > count) delete takeTopLevelItem(topLevelItemCount() - 1);
    while (topLevelItemCount() < count) addTopLevelItem(new QTreeWidgetItem);
    for (int i = 0; i < count; ++i) fillRow(topLevelItem(i), pattern->frames[std::size_t(i)], i, windows);
    showSelection(pattern);
}

void FrameList::updateRow(const AnmPattern& pattern, int index, const OpenImageWindows& windows) {
    if (QTreeWidgetItem* item = topLevelItem(index)) fillRow(item, pattern.frames[std::size_t(index)], index, windows);
}

void FrameList::showSelection(const AnmPattern* pattern) {
    const int count = pattern ? pattern->frameCount() : 0;
    for (int i = 0; i < count && i < topLevelItemCount(); ++i)
        topLevelItem(i)->setSelected(pattern->frames[std::size_t(i)].selected);
    current_ = pattern ? pattern->current : 0;
    if (QTreeWidgetItem* item = topLevelItem(current_))
        setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
}

void FrameList::scrollToRow(int index) {
    if (QTreeWidgetItem* item = topLevelItem(index)) scrollToItem(item);
}

void FrameList::setRowHeight(int height) {
    rowHeight_ = std::max(height, 1);
    setIconSize(QSize(rowHeight_ - 4, rowHeight_ - 4));
    doItemsLayout();
}

void FrameList::setColumnWidths(const std::array<std::int32_t, kColumns>& widths) {
    for (int c = 0; c < kColumns; ++c) setColumnWidth(c, std::max(widths[std::size_t(c)], 8));
}

std::array<std::int32_t, FrameList::kColumns> FrameList::columnWidths() const {
    std::array<std::int32_t, kColumns> widths{};
    for (int c = 0; c < kColumns; ++c) widths[std::size_t(c)] = columnWidth(c);
    return widths;
}

void FrameList::mousePressEvent(QMouseEvent* event) {
    setFocus();
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && event->button() == Qt::LeftButton) {
        const auto mods = event->modifiers();
        emit rowClicked(index.row(), mods & Qt::ControlModifier, mods & Qt::ShiftModifier);
    } else if (index.isValid() && event->button() == Qt::RightButton &&
               !topLevelItem(index.row())->isSelected()) {
        emit rowClicked(index.row(), false, false);  // the context menu acts on the row under the pointer
    }
}

void FrameList::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && event->button() == Qt::LeftButton) emit rowDoubleClicked(index.row());
}

void FrameList::keyPressEvent(QKeyEvent* event) {
    const int count = topLevelItemCount();
    int row = -1;
    switch (event->key()) {
    case Qt::Key_Delete: emit deletePressed(); return;
    case Qt::Key_Up: row = current_ - 1; break;
    case Qt::Key_Down: row = current_ + 1; break;
    case Qt::Key_Home: row = 0; break;
    case Qt::Key_End: row = count - 1; break;
    case Qt::Key_A:
        if (event->modifiers() & Qt::ControlModifier) {
            emit selectAllPressed();
            return;
        }
        break;
    default: break;
    }
    if (row < 0 || row >= count) {
        if (event->key() != Qt::Key_Up && event->key() != Qt::Key_Down) QTreeWidget::keyPressEvent(event);
        return;
    }
    emit rowClicked(row, false, event->modifiers() & Qt::ShiftModifier);
    scrollToRow(row);
}

void FrameList::contextMenuEvent(QContextMenuEvent* event) { emit contextMenuAt(event->globalPos()); }

} // namespace kelo
