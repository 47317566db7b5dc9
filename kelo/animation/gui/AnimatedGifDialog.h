#pragma once
// "アニメーションGIF形式で保存　各種設定": the file name and the settings of the
// animated GIF export (the common colour table's image, the loop count, local
// colour tables, what happens before the next frame).
#include "kelo/animation/export/ExportSettings.h"
#include "kelo/animation/gui/ExportDialogParts.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QRadioButton;
class QSpinBox;

namespace kelo {

class AnimatedGifDialog : public QDialog {
    Q_OBJECT
public:
    AnimatedGifDialog(const GifExportSettings& settings, const ImageChoices& images, ImageWindowId chosen,
                    QWidget* parent = nullptr);
    GifExportSettings settings() const;
    ImageWindowId commonWindow() const { return common_->window(); }
    QString fileName() const { return name_->fileName(); }

    SaveNameRow* nameRow() const { return name_; }
    QCheckBox* topFrameBox() const { return topFrame_; }
    ImageChooser* commonChooser() const { return common_; }
    QSpinBox* loopBox() const { return loop_; }
    QCheckBox* localPaletteBox() const { return local_; }
    QRadioButton* disposalButton(int mode) const { return modes_[std::size_t(mode)]; }

public slots:
    void accept() override;

private:
    GifExportSettings base_;
    SaveNameRow* name_;
    QCheckBox* topFrame_;
    ImageChooser* common_;
    QSpinBox* loop_;
    QCheckBox* local_;
    std::array<QRadioButton*, 4> modes_{};
};

} // namespace kelo
