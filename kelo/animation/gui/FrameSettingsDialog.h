#pragma once
// The frame window's settings dialog: the capture method with the preset
// size, the row height of the frame list, the window style and the two
// loading options. OK checks the sizes first (each at least 24).
#include "kelo/base/AnimationWindowSettings.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QRadioButton;
class QSpinBox;

namespace kelo {

class Reporter;

class FrameSettingsDialog : public QDialog {
    Q_OBJECT
public:
    FrameSettingsDialog(const AnimationFrameWindowSettings& settings, Reporter& reporter, QWidget* parent = nullptr);
    // The values in the controls over the given settings.
    AnimationFrameWindowSettings settings() const;

    QRadioButton* methodButton(int method) const { return methods_[std::size_t(method)]; }
    QSpinBox* presetWidthBox() const { return width_; }
    QSpinBox* presetHeightBox() const { return height_; }
    QSpinBox* rowHeightBox() const { return row_; }
    QCheckBox* toolBarBox() const { return toolBar_; }
    QCheckBox* frame3dBox() const { return frame3d_; }
    QCheckBox* loadInfoBox() const { return loadInfo_; }
    QCheckBox* loadViewBox() const { return loadView_; }

public slots:
    void accept() override;

private:
    AnimationFrameWindowSettings base_;
    Reporter& reporter_;
    std::array<QRadioButton*, 3> methods_{};
    QSpinBox* width_;
    QSpinBox* height_;
    QSpinBox* row_;
    QCheckBox* toolBar_;
    QCheckBox* frame3d_;
    QCheckBox* loadInfo_;
    QCheckBox* loadView_;
};

} // namespace kelo
