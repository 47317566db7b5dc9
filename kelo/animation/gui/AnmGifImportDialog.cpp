#include "kelo/animation/gui/AnmGifImportDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace kelo {

AnmGifImportDialog::AnmGifImportDialog(const GifFileInfo& info, const GifImportSettings& settings,
                                       Reporter& reporter, QWidget* parent)
    : QDialog(parent), fileInfo_(info), reporter_(reporter) {
    setWindowTitle(QString::fromUtf8("アニメーションGIFファイルのインポート"));
    auto* layout = new QVBoxLayout(this);

    auto* infoGroup = new QGroupBox(QString::fromUtf8("ファイル情報"), this);
    auto* infoLayout = new QVBoxLayout(infoGroup);
    info_ = new QPlainTextEdit(infoGroup);
    info_->setReadOnly(true);
    QString text = QString::fromUtf8(gifFileInfoText(info).c_str());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    info_->setPlainText(text);
    infoLayout->addWidget(info_);
    layout->addWidget(infoGroup);

    auto* modeGroup = new QGroupBox(QString::fromUtf8("読み込み方法"), this);
    auto* modeLayout = new QVBoxLayout(modeGroup);
    auto* buttons = new QButtonGroup(this);
    const char* captions[3] = {"1枚の画像へ横に並べて読み込む(&H)", "各レイヤへ読み込む(&L)", "別々のウィンドウへ読み込む(&W)"};
    for (int m = 0; m < 3; ++m) {
        modes_[m] = new QRadioButton(QString::fromUtf8(captions[m]), modeGroup);
        buttons->addButton(modes_[m], m);
        modeLayout->addWidget(modes_[m]);
    }
    modes_[std::clamp(settings.readMode, 0, 2)]->setChecked(true);

    auto* widthRow = new QHBoxLayout;
    auto* widthLabel = new QLabel(QString::fromUtf8("画像の横幅"), modeGroup);
    width_ = new QSpinBox(modeGroup);
    width_->setRange(std::clamp(info.screenWidth, 1, kMaxImageSide), kMaxImageSide);
    width_->setValue(QString::fromStdString(settings.imageWidth).toInt());
    widthLabel->setBuddy(width_);
    widthRow->addSpacing(20);
    widthRow->addWidget(widthLabel);
    widthRow->addWidget(width_);
    widthRow->addStretch();
    modeLayout->addLayout(widthRow);
    layout->addWidget(modeGroup);

    records_ = new QCheckBox(QString::fromUtf8("アニメーション情報をアニメーションフレームへ反映させる(&A)"), this);
    records_->setChecked(settings.updateAnmFrame);
    layout->addWidget(records_);

    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::accepted, this, &AnmGifImportDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &AnmGifImportDialog::reject);
    layout->addWidget(box);

    connect(buttons, &QButtonGroup::idToggled, this, [this](int, bool) { updateWidthEnabled(); });
    updateWidthEnabled();
}

void AnmGifImportDialog::updateWidthEnabled() { width_->setEnabled(modes_[0]->isChecked()); }

GifImportSettings AnmGifImportDialog::settings() const {
    GifImportSettings s;
    for (int m = 0; m < 3; ++m)
        if (modes_[m]->isChecked()) s.readMode = m;
    s.imageWidth = std::to_string(width_->value());
    s.updateAnmFrame = records_->isChecked();
    return s;
}

void AnmGifImportDialog::accept() {
    if (fileInfo_.localTables && !modes_[2]->isChecked() && !confirmLocalTables(reporter_)) return;
    QDialog::accept();
}

void installGifImportDialog(QWidget* parent) {
    QPointer<QWidget> owner(parent);
    setGifImportPrompt([owner](const GifFileInfo& info, GifImportSettings& settings, Reporter& reporter) {
        AnmGifImportDialog dialog(info, settings, reporter, owner.data());
        if (dialog.exec() != QDialog::Accepted) return false;
        settings = dialog.settings();
        return true;
    });
}

} // namespace kelo
