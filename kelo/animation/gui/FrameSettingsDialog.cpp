#include "kelo/animation/gui/FrameSettingsDialog.h"

#include "kelo/animation/gui/DialogButtons.h"
#include "kelo/animation/frames/AnmFrame.h"
#include "kelo/animation/frames/PatternCommands.h"

#include <algorithm>

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kelo {

FrameSettingsDialog::FrameSettingsDialog(const AnimationFrameWindowSettings& settings, Reporter& reporter,
                                         QWidget* parent)
    : QDialog(parent), base_(settings), reporter_(reporter) {
    setWindowTitle(QString::fromUtf8("設定"));
    auto* capture = new QGroupBox(QString::fromUtf8("取り込み方法"));
    auto* captureLayout = new QVBoxLayout(capture);
    const char* names[] = {"１ﾌﾚｰﾑ目のｻｲｽﾞを使用(&F)", "あらかじめｻｲｽﾞを指定(&A)", "毎回ｻｲｽﾞを指定(&E)"};
    for (int m = 0; m < 3; ++m) {
        methods_[std::size_t(m)] = new QRadioButton(QString::fromUtf8(names[m]));
        captureLayout->addWidget(methods_[std::size_t(m)]);
    }
    methods_[std::size_t(std::clamp(settings.m_SelectMode, 0, 2))]->setChecked(true);
    auto* preset = new QFormLayout;
    width_ = new QSpinBox;
    height_ = new QSpinBox;
    row_ = new QSpinBox;
    for (QSpinBox* box : {width_, height_, row_}) box->setRange(1, kMaxAnimationSide);
    width_->setValue(settings.m_SAppWidth);
    height_->setValue(settings.m_SAppHeight);
    row_->setValue(settings.m_Height);
    preset->addRow(QString::fromUtf8("横幅(&W)"), width_);
    preset->addRow(QString::fromUtf8("縦幅(&H)"), height_);
    captureLayout->addLayout(preset);

    auto* list = new QFormLayout;
    list->addRow(QString::fromUtf8("１ﾌﾚｰﾑの高さ"), row_);
    toolBar_ = new QCheckBox(QString::fromUtf8("ツールバーを表示する(&B)"));
    frame3d_ = new QCheckBox(QString::fromUtf8("立体枠で表示する(&3)"));
    loadInfo_ = new QCheckBox(QString::fromUtf8("読み込み結果を報告する(&R)"));
    loadView_ = new QCheckBox(QString::fromUtf8("必要に応じてﾌﾚｰﾑの元画像を読み込む(&G)"));
    toolBar_->setChecked(settings.m_EnableToolBar);
    frame3d_->setChecked(settings.m_Enable3DFrame);
    loadInfo_->setChecked(settings.m_EnableLoadInfo);
    loadView_->setChecked(settings.m_EnableLoadView);
    auto* style = new QGroupBox(QString::fromUtf8("ウィンドウ"));
    auto* styleLayout = new QVBoxLayout(style);
    styleLayout->addLayout(list);
    styleLayout->addWidget(toolBar_);
    styleLayout->addWidget(frame3d_);
    auto* loading = new QGroupBox(QString::fromUtf8("ファイル読み込み"));
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(loadInfo_);
    loadingLayout->addWidget(loadView_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(capture);
    layout->addWidget(style);
    layout->addWidget(loading);
    addOkCancel(*this, layout);
}

AnimationFrameWindowSettings FrameSettingsDialog::settings() const {
    AnimationFrameWindowSettings s = base_;
    for (int m = 0; m < 3; ++m)
        if (methods_[std::size_t(m)]->isChecked()) s.m_SelectMode = m;
    s.m_SAppWidth = width_->value();
    s.m_SAppHeight = height_->value();
    s.m_Height = row_->value();
    s.m_EnableToolBar = toolBar_->isChecked();
    s.m_Enable3DFrame = frame3d_->isChecked();
    s.m_EnableLoadInfo = loadInfo_->isChecked();
    s.m_EnableLoadView = loadView_->isChecked();
    return s;
}

void FrameSettingsDialog::accept() {
    if (checkFrameWindowSettings(settings(), reporter_)) QDialog::accept();
}

} // namespace kelo
