#include "kelo/animation/gui/AviExportDialog.h"

#include "kelo/animation/export/ExportMessages.h"
#include "kelo/animation/gui/KeyColourDialog.h"
#include "kelo/base/Reporter.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace kelo {
namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

} // namespace

AviExportDialog::AviExportDialog(const AviExportSettings& s, const ImageChoices& images, ImageWindowId chosen,
                                 PaletteOf paletteOf, Reporter& reporter, QWidget* parent)
    : QDialog(parent),
      base_(s),
      paletteOf_(std::move(paletteOf)),
      reporter_(reporter),
      red_(s.m_BGCustom_R),
      green_(s.m_BGCustom_G),
      blue_(s.m_BGCustom_B) {
    setWindowTitle(text("アニメーションパターンをAVIファイルへ保存"));
    name_ = new SaveNameRow(text("AVI形式 (*.avi)"), ".avi", this);

    auto* colours = new QGroupBox(text("色数"));
    auto* coloursLayout = new QVBoxLayout(colours);
    const char* typeNames[] = {"256色 - 8Bit (&0)", "ハイカラー - 16Bit(&1)", "フルカラー - 24Bit(2)"};
    for (int t = 0; t < 3; ++t) {
        types_[std::size_t(t)] = new QRadioButton(text(typeNames[t]));
        coloursLayout->addWidget(types_[std::size_t(t)]);
    }
    types_[std::size_t(std::clamp(s.m_nColorType, 0, 2))]->setChecked(true);
    topPalette_ = new QCheckBox(text("先頭フレームのパレットを使用する(&H)"));
    topPalette_->setChecked(s.m_bUseTopPalette);
    palette_ = new ImageChooser(images, chosen, this);
    auto* paletteRow = new QFormLayout;
    paletteRow->addRow(text("使用するパレット(&P)"), palette_);
    coloursLayout->addWidget(topPalette_);
    coloursLayout->addLayout(paletteRow);

    auto* background = new QGroupBox(text("背景色"));
    auto* backgroundLayout = new QHBoxLayout(background);
    const char* backgroundNames[] = {"白(&W)", "黒(&L)", "指定(&P)"};
    for (int b = 0; b < 3; ++b) {
        backgrounds_[std::size_t(b)] = new QRadioButton(text(backgroundNames[b]));
        backgroundLayout->addWidget(backgrounds_[std::size_t(b)]);
    }
    backgrounds_[std::size_t(std::clamp(s.m_nBGColor, 0, 2))]->setChecked(true);
    swatch_ = new QLabel;
    swatch_->setFixedSize(24, 16);
    custom_ = new QPushButton(text("..."));
    custom_->setFixedWidth(32);
    backgroundLayout->addWidget(swatch_);
    backgroundLayout->addWidget(custom_);
    backgroundLayout->addStretch(1);
    pickColour = [this](int& r, int& g, int& b) {
        if (types_[kAvi8Bit]->isChecked()) return pickFromPalette(r, g, b);
        const QColor c = QColorDialog::getColor(QColor(r, g, b), this);
        if (!c.isValid()) return false;
        r = c.red(), g = c.green(), b = c.blue();
        return true;
    };
    connect(custom_, &QPushButton::clicked, this, [this] {
        int r = red_, g = green_, b = blue_;
        if (pickColour && pickColour(r, g, b)) {
            red_ = r, green_ = g, blue_ = b;
            showCustom();
        }
    });

    clearEach_ = new QCheckBox(text("フレーム描画前に毎回背景色で塗りつぶす(&I)"));
    clearEach_->setChecked(s.m_bInitFrame);
    loop_ = new QCheckBox(text("ループさせる(&O)"));
    loop_->setChecked(s.m_bLoop);
    loops_ = new QSpinBox;
    loops_->setRange(1, kMaxExportLoops);
    loops_->setValue(std::clamp(s.m_nLoop, 1, kMaxExportLoops));
    fps_ = new QSpinBox;
    fps_->setRange(1, kMaxAviFps);
    fps_->setValue(std::clamp(s.m_nFPS, 1, kMaxAviFps));
    auto* numbers = new QFormLayout;
    numbers->addRow(text("繰り返す回数"), loops_);
    numbers->addRow(text("FPS"), fps_);

    caution_ = new QPushButton(text("注意(&H)"));
    connect(caution_, &QPushButton::clicked, this,
            [this] { reporter_.message(anm::kAviCaution, anm::kCaption, MessageIcon::Information); });
    auto* nameRow = new QFormLayout;
    nameRow->addRow(text("ファイル名(&N)"), name_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addWidget(colours);
    layout->addWidget(background);
    layout->addWidget(clearEach_);
    layout->addWidget(loop_);
    layout->addLayout(numbers);
    addSaveCancel(*this, layout)->addButton(caution_, QDialogButtonBox::HelpRole);
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(topPalette_), static_cast<QAbstractButton*>(loop_)})
        connect(b, &QAbstractButton::toggled, this, &AviExportDialog::updateEnabled);
    for (QRadioButton* b : types_) connect(b, &QRadioButton::toggled, this, &AviExportDialog::updateEnabled);
    for (QRadioButton* b : backgrounds_) connect(b, &QRadioButton::toggled, this, &AviExportDialog::updateEnabled);
    showCustom();
    updateEnabled();
}

bool AviExportDialog::pickFromPalette(int& r, int& g, int& b) {
    const Palette* palette = paletteOf_ ? paletteOf_(topPalette_->isChecked(), palette_->window()) : nullptr;
    if (!palette) {
        reporter_.message(anm::kNoFrames, anm::kCaption, MessageIcon::Warning);
        return false;
    }
    KeyColourDialog dialog(*palette, 0, this);
    if (dialog.exec() != QDialog::Accepted) return false;
    const PaletteEntry& e = (*palette)[std::size_t(dialog.index())];
    r = e.red, g = e.green, b = e.blue;
    return true;
}

void AviExportDialog::showCustom() {
    swatch_->setStyleSheet(QString("background: rgb(%1, %2, %3); border: 1px solid black;").arg(red_).arg(green_).arg(blue_));
}

void AviExportDialog::updateEnabled() {
    const bool indexed = types_[kAvi8Bit]->isChecked();
    topPalette_->setEnabled(indexed);
    palette_->setEnabled(indexed && !topPalette_->isChecked());
    custom_->setEnabled(backgrounds_[kAviCustom]->isChecked());
    loops_->setEnabled(loop_->isChecked());
}

AviExportSettings AviExportDialog::settings() const {
    AviExportSettings s = base_;
    for (int t = 0; t < 3; ++t)
        if (types_[std::size_t(t)]->isChecked()) s.m_nColorType = t;
    s.m_bUseTopPalette = topPalette_->isChecked();
    for (int b = 0; b < 3; ++b)
        if (backgrounds_[std::size_t(b)]->isChecked()) s.m_nBGColor = b;
    s.m_BGCustom_R = red_;
    s.m_BGCustom_G = green_;
    s.m_BGCustom_B = blue_;
    s.m_bInitFrame = clearEach_->isChecked();
    s.m_bLoop = loop_->isChecked();
    s.m_nLoop = loops_->value();
    s.m_nFPS = fps_->value();
    return s;
}

void AviExportDialog::accept() {
    if (fileName().isEmpty()) {
        name_->edit()->setFocus();
        return;
    }
    QDialog::accept();
}

} // namespace kelo
