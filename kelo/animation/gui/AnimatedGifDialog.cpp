#include "kelo/animation/gui/AnimatedGifDialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace kelo {
namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

constexpr const char* kLocalTableNote =
    "固有カラー・テーブルを使用すると、共通カラー・テーブルの画像以外から取り込んだフレームは、"
    "その画像のパレットをそのまま持ちます（ファイルは大きくなります）。\n"
    "使用しない場合、それらのフレームの各色は共通カラー・テーブルの近似色に置き換えられます。";

} // namespace

AnimatedGifDialog::AnimatedGifDialog(const GifExportSettings& s, const ImageChoices& images, ImageWindowId chosen,
                                 QWidget* parent)
    : QDialog(parent), base_(s) {
    setWindowTitle(text("アニメーションGIF形式で保存　各種設定"));
    name_ = new SaveNameRow(text("GIF形式 (*.gif)"), ".gif", this);

    auto* table = new QGroupBox(text("カラー・テーブル"));
    auto* tableLayout = new QVBoxLayout(table);
    topFrame_ = new QCheckBox(text("先頭フレームのパレットを使用する(&T)"));
    topFrame_->setChecked(s.m_bPaletteUseTopFrame);
    common_ = new ImageChooser(images, chosen, this);
    auto* commonRow = new QFormLayout;
    commonRow->addRow(text("共通カラー・テーブル(&P)"), common_);
    local_ = new QCheckBox(text("固有カラー・テーブルを使用する(&L)"));
    local_->setChecked(s.m_bLocalPalette);
    auto* note = new QLabel(text(kLocalTableNote));
    note->setWordWrap(true);
    tableLayout->addWidget(topFrame_);
    tableLayout->addLayout(commonRow);
    tableLayout->addWidget(local_);
    tableLayout->addWidget(note);
    const auto follow = [this] { common_->setEnabled(!topFrame_->isChecked()); };
    connect(topFrame_, &QCheckBox::toggled, this, follow);
    follow();

    loop_ = new QSpinBox;
    loop_->setRange(0, 65535);
    loop_->setValue(std::clamp(s.m_nLoop, 0, 65535));
    auto* loopRow = new QHBoxLayout;
    loopRow->addWidget(new QLabel(text("ループ数")));
    loopRow->addWidget(loop_);
    loopRow->addWidget(new QLabel(text("（0 で無限）")));
    loopRow->addStretch(1);

    auto* disposal = new QGroupBox(text("次のフレームを表示する前に行う処理(&B)"));
    auto* disposalLayout = new QVBoxLayout(disposal);
    const char* modeNames[] = {"指定しない(&D)", "何もしない(&N)", "背景色でクリアする(&B)", "前の状態に戻す(&R)"};
    for (int m = 0; m < 4; ++m) {
        modes_[std::size_t(m)] = new QRadioButton(text(modeNames[m]));
        disposalLayout->addWidget(modes_[std::size_t(m)]);
    }
    modes_[std::size_t(std::clamp(s.m_nBGMode, 0, 3))]->setChecked(true);

    auto* nameRow = new QFormLayout;
    nameRow->addRow(text("ファイル名(&N)"), name_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addWidget(table);
    layout->addLayout(loopRow);
    layout->addWidget(disposal);
    addSaveCancel(*this, layout);
}

GifExportSettings AnimatedGifDialog::settings() const {
    GifExportSettings s = base_;
    s.m_bPaletteUseTopFrame = topFrame_->isChecked();
    s.m_nLoop = loop_->value();
    s.m_bLocalPalette = local_->isChecked();
    for (int m = 0; m < 4; ++m)
        if (modes_[std::size_t(m)]->isChecked()) s.m_nBGMode = m;
    return s;
}

void AnimatedGifDialog::accept() {
    if (fileName().isEmpty()) {
        name_->edit()->setFocus();
        return;
    }
    QDialog::accept();
}

} // namespace kelo
