#pragma once
// The frame list of the frame window: one row per frame of the current
// pattern with its number, thumbnail, source image, source position, size,
// destination and delay. It only shows the pattern; clicks and keys go out as
// signals, and the pattern's own selection flags decide what is highlighted.
#include "kelo/animation/frames/AnmPattern.h"

#include <QTreeWidget>

#include <array>

namespace kelo {

class OpenImageWindows;

class FrameList : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 7;
    explicit FrameList(QWidget* parent = nullptr);

    // Shows the pattern (none: an empty list) with thumbnails fitting the row height.
    void showPattern(const AnmPattern* pattern, const OpenImageWindows& windows);
    // Only the texts, thumbnail and highlight of one row.
    void updateRow(const AnmPattern& pattern, int index, const OpenImageWindows& windows);
    // Selection and current row from the pattern's flags.
    void showSelection(const AnmPattern* pattern);
    void scrollToRow(int index);

    void setRowHeight(int height);
    int rowHeight() const { return rowHeight_; }
    void setColumnWidths(const std::array<std::int32_t, kColumns>& widths);
    std::array<std::int32_t, kColumns> columnWidths() const;

    // The texts of a row (also for tests).
    static QStringList rowTexts(const AnmFrame& frame, int index, const OpenImageWindows& windows);

signals:
    void rowClicked(int row, bool control, bool shift);
    void rowDoubleClicked(int row);
    void deletePressed();
    void selectAllPressed();
    void contextMenuAt(const QPoint& globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void fillRow(QTreeWidgetItem* item, const AnmFrame& frame, int index, const OpenImageWindows& windows);
    int current_ = 0;
    int rowHeight_ = 24;
};

} // namespace kelo
