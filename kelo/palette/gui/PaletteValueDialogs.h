#pragma once
// The three value dialogs of the palette window: step gradient, brightness
// and the per-channel arithmetic. They only collect values; the arithmetic
// is PaletteOperations'.
#include "kelo/palette/gui/PalettePreviewDialog.h"

#include <array>

class QDoubleSpinBox;
class QSpinBox;
class QComboBox;
class QCheckBox;

namespace kelo {

// "ステップ・グラデーション作成": "初期色指定" R, G, B and "ｽﾃｯﾌﾟ毎の変化値指定" R, G, B.
class StepGradientDialog : public PalettePreviewDialog {
    Q_OBJECT
public:
    StepGradientDialog(PaletteOperations& ops, QWidget* parent = nullptr);
    std::array<QDoubleSpinBox*, 3> initial{};
    std::array<QDoubleSpinBox*, 3> step{};

protected:
    void apply(bool record) override;
};

// "明るさ": one value in percent, −100 … 100.
class BrightnessDialog : public PalettePreviewDialog {
    Q_OBJECT
public:
    BrightnessDialog(PaletteOperations& ops, QWidget* parent = nullptr);
    QSpinBox* value = nullptr;

protected:
    void apply(bool record) override;
};

// "ＲＧＢ値毎に演算": an operand and an operator for each of red, green, blue.
class ChannelArithmeticDialog : public PalettePreviewDialog {
    Q_OBJECT
public:
    ChannelArithmeticDialog(PaletteOperations& ops, QWidget* parent = nullptr);
    std::array<QDoubleSpinBox*, 3> operand{};
    std::array<QComboBox*, 3> op{};
    QCheckBox* same = nullptr;

protected:
    void apply(bool record) override;

private:
    void copyFrom(int channel);
    bool copying_ = false;
};

} // namespace kelo
