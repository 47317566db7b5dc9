#pragma once
// The two continuous captures: "最後のﾌﾚｰﾑの右側を連続取り込み" asks for the
// number of frames ("選択回数", wrapping at the right edge);
// "最後のﾌﾚｰﾑの付近を連続取り込み" also for the step across and down.
#include "kelo/animation/frames/FrameDialogSettings.h"

#include <QDialog>

class QSpinBox;

namespace kelo {

class ContinuousCaptureDialog : public QDialog {
    Q_OBJECT
public:
    // To the right of the last frame.
    ContinuousCaptureDialog(const CaptureRightSettings& values, QWidget* parent = nullptr);
    // Near the last frame.
    ContinuousCaptureDialog(const CaptureNearSettings& values, QWidget* parent = nullptr);

    CaptureRightSettings rightValues() const;
    CaptureNearSettings nearValues() const;
    QSpinBox* countBox() const { return count_; }
    QSpinBox* stepXBox() const { return stepX_; }
    QSpinBox* stepYBox() const { return stepY_; }

private:
    void build(const char* title, int count, bool steps, int x, int y);
    QSpinBox* count_ = nullptr;
    QSpinBox* stepX_ = nullptr;
    QSpinBox* stepY_ = nullptr;
};

} // namespace kelo
