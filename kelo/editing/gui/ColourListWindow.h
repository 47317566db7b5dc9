#pragma once
// The colour-range window: "複数の色を指定し、それらの色（範囲）を一気に選択します".
// It shows the palette of the active image with the marks of that view's
// colour list (a click marks or unmarks a colour, a drag marks a range),
// selects the marked colours as a new selection, an addition or a
// subtraction, and saves and loads the marks as .scm files.
#include <QWidget>

#include <functional>

namespace kelo {

class ViewSelection;
class Reporter;
struct PaletteEntry;

class ColourListWindow : public QWidget {
    Q_OBJECT
public:
    ColourListWindow(Reporter& reporter, QWidget* parent = nullptr);

    // The active view's selections and palette, asked at every use (none: the
    // buttons do nothing).
    std::function<ViewSelection*()> target;
    std::function<const PaletteEntry*()> palette;
    // The three selection buttons: 0 new, 1 add, 2 subtract.
    void select(int mode);

signals:
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int cellAt(const QPoint& p) const;
    QRect cellRect(int index) const;
    void markRange(int to);
    void save();
    void load();

    Reporter& reporter_;
    ViewSelection* current() const { return target ? target() : nullptr; }
    int pressed_ = -1;
    bool marking_ = true;
};

} // namespace kelo
