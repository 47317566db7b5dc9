#include "kelo/animation/gui/DelayDialog.h"

#include "kelo/animation/gui/DialogButtons.h"
#include "kelo/animation/frames/AnmPatternSet.h"
#include "kelo/animation/frames/BulkChange.h"

#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kelo {

DelayDialog::DelayDialog(int delay, AnmPatternSet& set, std::function<void()> previewChanged, QWidget* parent)
    : QDialog(parent), set_(set), previewChanged_(std::move(previewChanged)) {
    setWindowTitle(QString::fromUtf8("全ﾃﾞｨﾚｲ一括変更"));
    delay_ = new QSpinBox;
    delay_->setRange(kMinDelay, kMaxDelay);
    delay_->setValue(delay);
    delay_->setSuffix(" ms");
    preview_ = new QPushButton(QString::fromUtf8("ﾌﾟﾚﾋﾞｭｰ(&P)"));
    preview_->setCheckable(true);
    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8("ﾃﾞｨﾚｲ(&D)"), delay_);
    connect(preview_, &QPushButton::toggled, this, &DelayDialog::updatePreview);
    connect(delay_, &QSpinBox::valueChanged, this, [this] {
        if (preview_->isChecked()) updatePreview();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    addOkCancel(*this, layout)->addButton(preview_, QDialogButtonBox::ActionRole);
}

DelayDialog::~DelayDialog() { clearPreview(); }

void DelayDialog::clearPreview() {
    if (!set_.previewDelay) return;
    set_.previewDelay.reset();
    if (previewChanged_) previewChanged_();
}

int DelayDialog::delay() const { return delay_->value(); }

void DelayDialog::updatePreview() {
    if (preview_->isChecked())
        set_.previewDelay = delay_->value();
    else
        set_.previewDelay.reset();
    if (previewChanged_) previewChanged_();
}

void DelayDialog::done(int result) {
    clearPreview();
    QDialog::done(result);
}

} // namespace kelo
