#include "kelo/animation/gui/PlayerSettingsDialog.h"

#include "kelo/animation/gui/DialogButtons.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace kelo {
namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

QSpinBox* spin(int low, int high, int value) {
    auto* box = new QSpinBox;
    box->setRange(low, high);
    box->setValue(std::clamp(value, low, high));
    return box;
}

} // namespace

PlayerSettingsDialog::PlayerSettingsDialog(const AnimationPlayerSettings& s, QWidget* parent)
    : QDialog(parent), base_(s) {
    setWindowTitle(text("その他の設定"));
    auto* speed = new QGroupBox(text("全体速度指定の範囲（％）"));
    auto* speedLayout = new QFormLayout(speed);
    speedMin_ = spin(1, kMaxSpeed, s.m_SpeedMin);
    speedMax_ = spin(1, kMaxSpeed, s.m_SpeedMax);
    speedLayout->addRow(text("最小"), speedMin_);
    speedLayout->addRow(text("最大"), speedMax_);

    auto* follow = new QGroupBox(text("ｴﾃﾞｨｯﾄｳｨﾝﾄﾞｳに反映"));
    auto* followLayout = new QVBoxLayout(follow);
    centre_ = new QRadioButton(text("表示されているフレームの画像がエディットウィンドウの中央へ表示されるようにスクロールさせる(&1)"));
    keep_ = new QRadioButton(text("前に表示していたフレームの位置に次の画像が重なるようにエディットウィンドウをスクロールさせる(&2)"));
    followLayout->addWidget(centre_);
    followLayout->addWidget(keep_);
    (s.m_btToEditType == 1 ? keep_ : centre_)->setChecked(true);

    auto* tile = new QGroupBox(text("タイル表示時の最低連続回数"));
    auto* tileLayout = new QFormLayout(tile);
    roundX_ = spin(1, kMaxRounds, s.m_MinRoundX);
    roundY_ = spin(1, kMaxRounds, s.m_MinRoundY);
    tileLayout->addRow(text("横"), roundX_);
    tileLayout->addRow(text("縦"), roundY_);

    auto* window = new QGroupBox(text("ウィンドウ"));
    auto* windowLayout = new QVBoxLayout(window);
    toolBar_ = new QCheckBox(text("ツールバーを表示する(&B)"));
    subToolBar_ = new QCheckBox(text("速度バーを表示する(&V)"));
    statusBar_ = new QCheckBox(text("ステータスバーを表示する(&S)"));
    frame3d_ = new QCheckBox(text("立体枠で表示する(&3)"));
    toolBar_->setChecked(s.m_EnableToolBar);
    subToolBar_->setChecked(s.m_EnableToolBarSub);
    statusBar_->setChecked(s.m_EnableStatusBar);
    frame3d_->setChecked(s.m_Enable3DFrame);
    for (QCheckBox* box : {toolBar_, subToolBar_, statusBar_, frame3d_}) windowLayout->addWidget(box);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(speed);
    layout->addWidget(follow);
    layout->addWidget(tile);
    layout->addWidget(window);
    addOkCancel(*this, layout);
}

AnimationPlayerSettings PlayerSettingsDialog::settings() const {
    AnimationPlayerSettings s = base_;
    s.m_SpeedMin = std::min(speedMin_->value(), speedMax_->value());
    s.m_SpeedMax = std::max(speedMin_->value(), speedMax_->value());
    s.m_btToEditType = keep_->isChecked() ? 1 : 0;
    s.m_MinRoundX = roundX_->value();
    s.m_MinRoundY = roundY_->value();
    s.m_EnableToolBar = toolBar_->isChecked();
    s.m_EnableToolBarSub = subToolBar_->isChecked();
    s.m_EnableStatusBar = statusBar_->isChecked();
    s.m_Enable3DFrame = frame3d_->isChecked();
    return s;
}

} // namespace kelo
