#include "kelo/animation/gui/BulkChangeDialog.h"

#include "kelo/animation/gui/DialogButtons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kelo {

BulkChangeDialog::BulkChangeDialog(const AnmFrame* current, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("一括変更"));
    auto* target = new QGroupBox(QString::fromUtf8("対象"));
    auto* targetLayout = new QHBoxLayout(target);
    selected_ = new QRadioButton(QString::fromUtf8("選択ﾌﾚｰﾑ(&S)"));
    all_ = new QRadioButton(QString::fromUtf8("全ﾌﾚｰﾑ(&A)"));
    selected_->setChecked(true);
    targetLayout->addWidget(selected_);
    targetLayout->addWidget(all_);

    auto* grid = new QGridLayout;
    const char* names[] = {"ﾃﾞｨﾚｲ(&D)", "表示座標 X(&X)", "表示座標 Y(&Y)"};
    for (int v = 0; v < 3; ++v) {
        valueChecks_[v] = new QCheckBox(QString::fromUtf8(names[v]));
        values_[v] = new QDoubleSpinBox;
        values_[v]->setDecimals(3);
        values_[v]->setRange(-1e6, 1e6);
        operators_[v] = new QComboBox;
        for (const char* op : {"を代入", "を足す", "を引く", "を掛ける", "で割る"}) operators_[v]->addItem(QString::fromUtf8(op));
        grid->addWidget(valueChecks_[v], v, 0);
        grid->addWidget(values_[v], v, 1);
        grid->addWidget(operators_[v], v, 2);
    }
    layerCheck_ = new QCheckBox(QString::fromUtf8("ﾚｲﾔ(&L)"));
    single_ = new QRadioButton(QString::fromUtf8("単独"));
    visible_ = new QRadioButton(QString::fromUtf8("可視"));
    single_->setChecked(true);
    auto* modes = new QButtonGroup(this);
    modes->addButton(single_);
    modes->addButton(visible_);
    grid->addWidget(layerCheck_, 3, 0);
    grid->addWidget(single_, 3, 1);
    grid->addWidget(visible_, 3, 2);
    keyCheck_ = new QCheckBox(QString::fromUtf8("ｶﾗｰｷｰ(&K)"));
    keyUse_ = new QCheckBox(QString::fromUtf8("使用"));
    key_ = new QSpinBox;
    key_->setRange(0, 255);
    grid->addWidget(keyCheck_, 4, 0);
    grid->addWidget(keyUse_, 4, 1);
    grid->addWidget(key_, 4, 2);

    allOn_ = new QPushButton(QString::fromUtf8("全てオン(&O)"));
    allOff_ = new QPushButton(QString::fromUtf8("全てオフ(&F)"));
    fromCurrent_ = new QPushButton(QString::fromUtf8("編集フレームの各値を使用する(&E)"));
    fromCurrent_->setEnabled(current != nullptr);
    connect(allOn_, &QPushButton::clicked, this, [this] { setAllChecks(true); });
    connect(allOff_, &QPushButton::clicked, this, [this] { setAllChecks(false); });
    if (current) {
        const AnmFrame frame = *current;
        connect(fromCurrent_, &QPushButton::clicked, this, [this, frame] { fillFrom(frame); });
    }
    auto* tools = new QHBoxLayout;
    tools->addWidget(allOn_);
    tools->addWidget(allOff_);
    tools->addWidget(fromCurrent_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(target);
    layout->addLayout(grid);
    layout->addLayout(tools);
    addOkCancel(*this, layout);
}

void BulkChangeDialog::setAllChecks(bool on) {
    for (QCheckBox* box : valueChecks_) box->setChecked(on);
    layerCheck_->setChecked(on);
    keyCheck_->setChecked(on);
}

void BulkChangeDialog::fillFrom(const AnmFrame& f) {
    values_[Delay]->setValue(f.delay);
    values_[DestX]->setValue(f.destX);
    values_[DestY]->setValue(f.destY);
    (f.layerMode == kFrameLayerVisible ? visible_ : single_)->setChecked(true);
    keyUse_->setChecked(f.colourKeyEnabled);
    key_->setValue(f.colourKey);
}

BulkChange BulkChangeDialog::change() const {
    BulkChange c;
    c.allFrames = all_->isChecked();
    BulkValue* targets[] = {&c.delay, &c.destX, &c.destY};
    for (int v = 0; v < 3; ++v)
        *targets[v] = {valueChecks_[v]->isChecked(), values_[v]->value(),
                       BulkOperator(operators_[v]->currentIndex())};
    c.setLayerMode = layerCheck_->isChecked();
    c.layerMode = visible_->isChecked() ? kFrameLayerVisible : kFrameLayerSingle;
    c.setColourKey = keyCheck_->isChecked();
    c.colourKeyEnabled = keyUse_->isChecked();
    c.colourKey = std::uint8_t(key_->value());
    return c;
}

} // namespace kelo
