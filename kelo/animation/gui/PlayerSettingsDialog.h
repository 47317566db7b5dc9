#pragma once
// The player's "その他の設定": the range of the speed scroll bar, how
// "ｴﾃﾞｨｯﾄｳｨﾝﾄﾞｳに反映" scrolls the image window, the least repetitions of
// tile view and which bars the window shows.
#include "kelo/base/AnimationWindowSettings.h"

#include <QDialog>

class QCheckBox;
class QRadioButton;
class QSpinBox;

namespace kelo {

class PlayerSettingsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxSpeed = 10000;   // percent
    static constexpr int kMaxRounds = 100;

    explicit PlayerSettingsDialog(const AnimationPlayerSettings& settings, QWidget* parent = nullptr);
    // The values in the controls over the given settings (the range in order).
    AnimationPlayerSettings settings() const;

    QSpinBox* speedMinBox() const { return speedMin_; }
    QSpinBox* speedMaxBox() const { return speedMax_; }
    QRadioButton* followTypeButton(int type) const { return type == 0 ? centre_ : keep_; }
    QSpinBox* roundXBox() const { return roundX_; }
    QSpinBox* roundYBox() const { return roundY_; }
    QCheckBox* toolBarBox() const { return toolBar_; }
    QCheckBox* subToolBarBox() const { return subToolBar_; }
    QCheckBox* statusBarBox() const { return statusBar_; }
    QCheckBox* frame3dBox() const { return frame3d_; }

private:
    AnimationPlayerSettings base_;
    QSpinBox* speedMin_;
    QSpinBox* speedMax_;
    QRadioButton* centre_;
    QRadioButton* keep_;
    QSpinBox* roundX_;
    QSpinBox* roundY_;
    QCheckBox* toolBar_;
    QCheckBox* subToolBar_;
    QCheckBox* statusBar_;
    QCheckBox* frame3d_;
};

} // namespace kelo
