#include "kelo/animation/gui/FramePropertiesWindow.h"

#include "kelo/animation/frames/AnmPattern.h"
#include "kelo/animation/frames/BulkChange.h"
#include "kelo/animation/frames/FrameMessages.h"
#include "kelo/animation/frames/FramePixels.h"
#include "kelo/animation/frames/OpenImageWindows.h"
#include "kelo/animation/gui/KeyColourDialog.h"
#include "kelo/base/AnimationWindowSettings.h"
#include "kelo/document/KelodrawDoc.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kelo {

// The frame's pixels, enlarged by a whole factor when small.
class FramePropertiesWindow::Preview : public QWidget {
public:
    explicit Preview(QWidget* parent) : QWidget(parent) { setMinimumSize(64, 64); }
    QImage picture;
    bool checked = true;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (picture.isNull()) return;
        const QPoint at((width() - picture.width()) / 2, (height() - picture.height()) / 2);
        const QRect area(at, picture.size());
        if (checked) {
            for (int y = 0; y < area.height(); y += 8)
                for (int x = 0; x < area.width(); x += 8)
                    p.fillRect(QRect(area.x() + x, area.y() + y, 8, 8).intersected(area),
                               ((x + y) / 8) % 2 ? QColor(204, 204, 204) : Qt::white);
        }
        p.drawImage(at, picture);
    }
};

FramePropertiesWindow::FramePropertiesWindow(const OpenImageWindows& windows, FramePropertySettings& settings,
                                             QWidget* parent)
    : QWidget(parent, Qt::Tool), windows_(windows), settings_(settings) {
    setObjectName(QStringLiteral("AnmPro"));
    setWindowTitle(QString::fromUtf8(anm::kPropertiesTitle));
    number_ = new QLabel;
    delay_ = new QSpinBox;
    delay_->setRange(kMinDelay, kMaxDelay);
    destX_ = new QSpinBox;
    destY_ = new QSpinBox;
    for (QSpinBox* box : {destX_, destY_}) box->setRange(-kMaxAnimationSide, kMaxAnimationSide);
    single_ = new QRadioButton(QString::fromUtf8("単独"));
    visible_ = new QRadioButton(QString::fromUtf8("可視ﾚｲﾔ"));
    auto* modes = new QButtonGroup(this);
    modes->addButton(single_);
    modes->addButton(visible_);
    keyUse_ = new QCheckBox(QString::fromUtf8("使用(&K)"));
    key_ = new QSpinBox;
    key_->setRange(0, 255);
    pick_ = new QPushButton(QString::fromUtf8("..."));
    background_ = new QCheckBox(QString::fromUtf8("背景表示(&B)"));
    background_->setChecked(settings.m_ShowBG);
    preview_ = new Preview(this);
    preview_->checked = settings.m_ShowBG;

    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8("No."), number_);
    form->addRow(QString::fromUtf8("ﾃﾞｨﾚｲ(&D)"), delay_);
    form->addRow(QString::fromUtf8("表示座標 X(&X)"), destX_);
    form->addRow(QString::fromUtf8("表示座標 Y(&Y)"), destY_);
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(single_);
    modeRow->addWidget(visible_);
    form->addRow(QString::fromUtf8("ﾚｲﾔ"), modeRow);
    auto* keyRow = new QHBoxLayout;
    keyRow->addWidget(keyUse_);
    keyRow->addWidget(key_);
    keyRow->addWidget(pick_);
    form->addRow(QString::fromUtf8("ｶﾗｰｷｰ"), keyRow);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(preview_, 1);
    layout->addWidget(background_);

    connect(delay_, &QSpinBox::editingFinished, this, [this] {
        if (AnmFrame* f = frame(); f && f->delay != delay_->value()) {
            f->delay = delay_->value();
            edited(false);
        }
    });
    for (QSpinBox* box : {destX_, destY_})
        connect(box, &QSpinBox::editingFinished, this, [this] {
            AnmFrame* f = frame();
            if (!f || (f->destX == destX_->value() && f->destY == destY_->value())) return;
            f->destX = destX_->value();
            f->destY = destY_->value();
            edited(true);
        });
    connect(visible_, &QRadioButton::toggled, this, [this](bool on) {
        if (AnmFrame* f = frame()) {
            f->layerMode = on ? kFrameLayerVisible : kFrameLayerSingle;
            edited(false);
        }
    });
    connect(keyUse_, &QCheckBox::toggled, this, [this](bool on) {
        if (AnmFrame* f = frame()) {
            f->colourKeyEnabled = on;
            edited(false);
        }
    });
    connect(key_, &QSpinBox::valueChanged, this, [this](int v) {
        if (AnmFrame* f = frame()) {
            f->colourKey = std::uint8_t(v);
            edited(false);
        }
    });
    connect(pick_, &QPushButton::clicked, this, &FramePropertiesWindow::pickKey);
    connect(background_, &QCheckBox::toggled, this, [this](bool on) {
        settings_.m_ShowBG = on;
        preview_->checked = on;
        preview_->update();
    });
    resize(220, 350);
    showFrame(nullptr, -1);
}

AnmFrame* FramePropertiesWindow::frame() const {
    if (filling_ || !pattern_ || index_ < 0 || index_ >= pattern_->frameCount()) return nullptr;
    return &pattern_->frames[std::size_t(index_)];
}

void FramePropertiesWindow::showFrame(AnmPattern* pattern, int index) {
    pattern_ = pattern;
    index_ = index;
    filling_ = true;
    const AnmFrame* f = pattern && index >= 0 && index < pattern->frameCount() ? &pattern->frames[std::size_t(index)]
                                                                                : nullptr;
    for (QWidget* w : std::initializer_list<QWidget*>{delay_, destX_, destY_, single_, visible_, keyUse_, key_})
        w->setEnabled(f != nullptr);
    number_->setText(f ? QString::number(index + 1) : QString());
    delay_->setValue(f ? f->delay : kMinDelay);
    destX_->setValue(f ? f->destX : 0);
    destY_->setValue(f ? f->destY : 0);
    (f && f->layerMode == kFrameLayerVisible ? visible_ : single_)->setChecked(true);
    keyUse_->setChecked(f && f->colourKeyEnabled);
    key_->setValue(f ? f->colourKey : 0);
    filling_ = false;
    refreshPreview();
}

void FramePropertiesWindow::refreshPreview() {
    const AnmFrame* f = frame();
    const CKelodrawDoc* doc = f ? frameSource(*f, windows_) : nullptr;
    pick_->setEnabled(doc != nullptr);
    preview_->picture = QImage();
    if (doc) {
        const FrameThumbnail t = frameThumbnail(*f, *doc, std::max(preview_->width(), 64),
                                                std::max(preview_->height(), 64), true);
        preview_->picture = QImage(reinterpret_cast<const uchar*>(t.pixels.data()), t.width, t.height, t.width * 4,
                                   QImage::Format_ARGB32)
                                .copy();
    }
    preview_->update();
}

QImage FramePropertiesWindow::previewImage() const { return preview_->picture; }

void FramePropertiesWindow::edited(bool moved) {
    refreshPreview();
    emit frameEdited(moved);
}

void FramePropertiesWindow::pickKey() {
    AnmFrame* f = frame();
    const CKelodrawDoc* doc = f ? frameSource(*f, windows_) : nullptr;
    if (!doc) return;
    KeyColourDialog dialog(doc->palette, f->colourKey, this);
    if (dialog.exec() != QDialog::Accepted) return;
    key_->setValue(dialog.index());
    keyUse_->setChecked(true);
}

} // namespace kelo
