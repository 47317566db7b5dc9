#pragma once
// The paint tool's part of the option bar: the style (pen_paint_type), the
// gradient kind (pen_paint_grad), the texture list of open images, and the
// check boxes "トーン使用" and "相対グラデーション". It edits the drawing
// state and the options directly and follows changes made elsewhere. The
// option bar (or the main frame) embeds it with addWidget and keeps its
// texture list current with setOpenImages whenever image windows open, close
// or are renamed.
#include <QWidget>

#include <QString>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;

namespace kelo {

class CKelodrawDoc;
class DrawingState;

class PaintOptions : public QWidget {
    Q_OBJECT
public:
    explicit PaintOptions(DrawingState& state, QWidget* parent = nullptr);
    ~PaintOptions() override;

    // The open images with the titles to show. A chosen texture that is no
    // longer among them is dropped (the fill paints with the drawing colour).
    void setOpenImages(const std::vector<std::pair<const CKelodrawDoc*, QString>>& images);
    void sync();

    QComboBox* styleBox() const { return style_; }
    QComboBox* gradientBox() const { return gradient_; }
    QComboBox* textureBox() const { return texture_; }
    QCheckBox* toneBox() const { return tone_; }
    QCheckBox* relativeBox() const { return relative_; }

private:
    DrawingState& state_;
    int listener_;
    bool syncing_ = false;
    std::vector<const CKelodrawDoc*> images_;  // texture list entries after "なし"
    QComboBox *style_, *gradient_, *texture_;
    QCheckBox *tone_, *relative_;
};

} // namespace kelo
