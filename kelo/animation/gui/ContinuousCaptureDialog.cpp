#include "kelo/animation/gui/ContinuousCaptureDialog.h"

#include "kelo/animation/gui/DialogButtons.h"
#include "kelo/animation/frames/AnmFrame.h"

#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kelo {

ContinuousCaptureDialog::ContinuousCaptureDialog(const CaptureRightSettings& v, QWidget* parent) : QDialog(parent) {
    build("最後のﾌﾚｰﾑの右側を連続取り込み", v.m_iCount, false, 0, 0);
}

ContinuousCaptureDialog::ContinuousCaptureDialog(const CaptureNearSettings& v, QWidget* parent) : QDialog(parent) {
    build("最後のﾌﾚｰﾑの付近を連続取り込み", v.m_iCount, true, v.m_iX, v.m_iY);
}

void ContinuousCaptureDialog::build(const char* title, int count, bool steps, int x, int y) {
    setWindowTitle(QString::fromUtf8(title));
    auto* form = new QFormLayout;
    count_ = new QSpinBox;
    count_->setRange(1, kMaxFramesPerPattern);
    count_->setValue(count);
    form->addRow(QString::fromUtf8("選択回数(&N)"), count_);
    if (steps) {
        stepX_ = new QSpinBox;
        stepY_ = new QSpinBox;
        for (QSpinBox* box : {stepX_, stepY_}) box->setRange(-kMaxAnimationSide, kMaxAnimationSide);
        stepX_->setValue(x);
        stepY_->setValue(y);
        form->addRow(QString::fromUtf8("横移動量(&X)"), stepX_);
        form->addRow(QString::fromUtf8("縦移動量(&Y)"), stepY_);
    } else {
        form->addRow(new QLabel(QString::fromUtf8("右端で折り返します")));
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    addOkCancel(*this, layout);
}

CaptureRightSettings ContinuousCaptureDialog::rightValues() const { return {count_->value()}; }

CaptureNearSettings ContinuousCaptureDialog::nearValues() const {
    return {count_->value(), stepX_ ? stepX_->value() : 0, stepY_ ? stepY_->value() : 0};
}

} // namespace kelo
