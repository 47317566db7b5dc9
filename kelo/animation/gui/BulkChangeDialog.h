#pragma once
// "一括変更": the target frames, the delay and destination with an operator
// each, the layer mode and the colour key, each with its check box.
#include "kelo/animation/frames/BulkChange.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kelo {

class BulkChangeDialog : public QDialog {
    Q_OBJECT
public:
    // `current`: the frame whose values "編集フレームの各値を使用する(&E)"
    // fills in (null: the button is disabled).
    BulkChangeDialog(const AnmFrame* current, QWidget* parent = nullptr);

    BulkChange change() const;

    enum Value { Delay = 0, DestX = 1, DestY = 2 };
    QCheckBox* valueCheck(Value v) const { return valueChecks_[v]; }
    QDoubleSpinBox* valueBox(Value v) const { return values_[v]; }
    QComboBox* operatorBox(Value v) const { return operators_[v]; }
    QRadioButton* allFramesButton() const { return all_; }
    QCheckBox* layerModeCheck() const { return layerCheck_; }
    QRadioButton* visibleButton() const { return visible_; }
    QCheckBox* colourKeyCheck() const { return keyCheck_; }
    QCheckBox* colourKeyUse() const { return keyUse_; }
    QSpinBox* colourKeyBox() const { return key_; }
    QPushButton* allOnButton() const { return allOn_; }
    QPushButton* allOffButton() const { return allOff_; }
    QPushButton* fromCurrentButton() const { return fromCurrent_; }

private:
    void setAllChecks(bool on);
    void fillFrom(const AnmFrame& frame);

    QRadioButton* selected_;
    QRadioButton* all_;
    std::array<QCheckBox*, 3> valueChecks_{};
    std::array<QDoubleSpinBox*, 3> values_{};
    std::array<QComboBox*, 3> operators_{};
    QCheckBox* layerCheck_;
    QRadioButton* single_;
    QRadioButton* visible_;
    QCheckBox* keyCheck_;
    QCheckBox* keyUse_;
    QSpinBox* key_;
    QPushButton* allOn_;
    QPushButton* allOff_;
    QPushButton* fromCurrent_;
};

} // namespace kelo
