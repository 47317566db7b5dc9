#include "kelo/shell/gui/NewFileDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kelo {

NewFileDialog::NewFileDialog(const NewFileValues& v, const QStringList& paletteCaptions, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("新規作成"));
    setObjectName("NewFileDialog");
    auto* form = new QFormLayout;
    width_ = new QSpinBox(this);
    height_ = new QSpinBox(this);
    for (QSpinBox* box : {width_, height_}) {
        box->setRange(1, kMaxImageSide);  // typing clamps to 1 … 4000
        box->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    }
    width_->setObjectName("width");
    height_->setObjectName("height");
    width_->setValue(v.width);
    height_->setValue(v.height);
    palette_ = new QComboBox(this);
    palette_->setObjectName("palette");
    palette_->addItems(paletteCaptions);
    palette_->setCurrentIndex(v.palette);
    background_ = new QComboBox(this);
    background_->setObjectName("background");
    background_->addItems({QString::fromUtf8("黒"), QString::fromUtf8("白")});
    background_->setCurrentIndex(v.background);
    form->addRow(QString::fromUtf8("幅"), width_);
    form->addRow(QString::fromUtf8("高さ"), height_);
    form->addRow(QString::fromUtf8("ｶﾗｰﾊﾟﾚｯﾄ"), palette_);
    form->addRow(QString::fromUtf8("背景色"), background_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

NewFileValues NewFileDialog::values() const {
    return NewFileValues{clampImageSide(width_->value()), clampImageSide(height_->value()),
                         palette_->currentIndex(), background_->currentIndex()};
}

} // namespace kelo
