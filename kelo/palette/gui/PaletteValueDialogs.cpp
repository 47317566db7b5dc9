#include "kelo/palette/gui/PaletteValueDialogs.h"

#include "kelo/palette/PaletteOperations.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>

namespace kelo {
namespace {

const char* const kChannelNames[3] = {"R", "G", "B"};

QDoubleSpinBox* floatBox(double min, double max, double value, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(min, max);
    box->setDecimals(2);
    box->setSingleStep(1.0);
    box->setValue(value);
    return box;
}

std::array<QDoubleSpinBox*, 3> channelGroup(QBoxLayout* body, const QString& title, std::array<double, 3> values,
                                            QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(group);
    std::array<QDoubleSpinBox*, 3> boxes{};
    for (int c = 0; c < 3; ++c) {
        grid->addWidget(new QLabel(QString::fromLatin1(kChannelNames[c]), group), 0, c * 2);
        boxes[c] = floatBox(-1000, 1000, values[c], group);
        grid->addWidget(boxes[c], 0, c * 2 + 1);
    }
    body->addWidget(group);
    return boxes;
}

} // namespace

StepGradientDialog::StepGradientDialog(PaletteOperations& ops, QWidget* parent)
    : PalettePreviewDialog(ops, QStringLiteral("ステップ・グラデーション作成"), parent) {
    const PaletteEntry first = ops.firstWalkEntry();
    initial = channelGroup(body(), QStringLiteral("初期色指定"), {double(first.red), double(first.green), double(first.blue)},
                           this);
    step = channelGroup(body(), QStringLiteral("ｽﾃｯﾌﾟ毎の変化値指定"), {0, 0, 0}, this);
}

void StepGradientDialog::apply(bool record) {
    std::array<float, 3> a{}, s{};
    for (int c = 0; c < 3; ++c) {
        a[c] = static_cast<float>(initial[c]->value());
        s[c] = static_cast<float>(step[c]->value());
    }
    ops_.stepGradient(a, s, record);
}

BrightnessDialog::BrightnessDialog(PaletteOperations& ops, QWidget* parent)
    : PalettePreviewDialog(ops, QStringLiteral("明るさ"), parent) {
    auto* row = new QHBoxLayout;
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setRange(-100, 100);
    value = new QSpinBox(this);
    value->setRange(-100, 100);
    value->setSuffix(QStringLiteral(" %"));
    row->addWidget(slider, 1);
    row->addWidget(value);
    body()->addLayout(row);
    connect(slider, &QSlider::valueChanged, value, &QSpinBox::setValue);
    connect(value, &QSpinBox::valueChanged, slider, &QSlider::setValue);
}

void BrightnessDialog::apply(bool record) { ops_.brightness(value->value(), record); }

ChannelArithmeticDialog::ChannelArithmeticDialog(PaletteOperations& ops, QWidget* parent)
    : PalettePreviewDialog(ops, QStringLiteral("ＲＧＢ値毎に演算"), parent) {
    auto* grid = new QGridLayout;
    const char* const names[3] = {"赤", "緑", "青"};
    for (int c = 0; c < 3; ++c) {
        grid->addWidget(new QLabel(QString::fromUtf8(names[c]), this), c, 0);
        operand[c] = floatBox(-255, 255, 0, this);
        grid->addWidget(operand[c], c, 1);
        op[c] = new QComboBox(this);
        op[c]->addItems({QStringLiteral("を足す"), QStringLiteral("を掛ける"), QStringLiteral("で割る")});
        grid->addWidget(op[c], c, 2);
        connect(operand[c], &QDoubleSpinBox::valueChanged, this, [this, c] { copyFrom(c); });
        connect(op[c], &QComboBox::currentIndexChanged, this, [this, c] { copyFrom(c); });
    }
    body()->addLayout(grid);
    same = new QCheckBox(QStringLiteral("それぞれに同じ演算をする(&S)"), this);
    body()->addWidget(same);
}

void ChannelArithmeticDialog::copyFrom(int channel) {
    if (copying_ || !same || !same->isChecked()) return;
    copying_ = true;
    for (int c = 0; c < 3; ++c) {
        if (c == channel) continue;
        operand[c]->setValue(operand[channel]->value());
        op[c]->setCurrentIndex(op[channel]->currentIndex());
    }
    copying_ = false;
}

void ChannelArithmeticDialog::apply(bool record) {
    ChannelOperations ops{};
    for (int c = 0; c < 3; ++c) {
        ops[c].op = static_cast<ChannelOperator>(op[c]->currentIndex());
        ops[c].operand = static_cast<float>(operand[c]->value());
    }
    ops_.channelArithmetic(ops, record);
}

} // namespace kelo
