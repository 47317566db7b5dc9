#include "kelo/editing/gui/PaintOptions.h"

#include "kelo/editing/DrawingState.h"
#include "kelo/editing/gui/DrawingBars.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace kelo {

PaintOptions::PaintOptions(DrawingState& state, QWidget* parent) : QWidget(parent), state_(state) {
    setObjectName("PaintOptions");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto combo = [&](const char* label, std::initializer_list<const char*> items) {
        row->addWidget(new QLabel(QString::fromUtf8(label), this));
        auto* box = new QComboBox(this);
        for (const char* item : items) box->addItem(QString::fromUtf8(item));
        row->addWidget(box);
        return box;
    };
    style_ = combo("スタイル", {"通常", "内側の縁", "外側の縁", "横一列", "縦一列"});
    texture_ = combo("テクスチャ", {"なし"});
    texture_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    gradient_ = combo("グラデーション", {"なし", "縦", "横", "円形", "矩形"});
    tone_ = new QCheckBox(QString::fromUtf8("トーン使用"), this);
    relative_ = new QCheckBox(QString::fromUtf8("相対グラデーション"), this);
    row->addWidget(tone_);
    row->addWidget(relative_);

    connect(style_, &QComboBox::currentIndexChanged, this, [this](int v) {
        if (syncing_ || v < 0) return;
        state_.options.pen_paint_type = std::uint8_t(v);
        storeOption(state_, "pen_paint_type", v);
        state_.notifyChanged();
    });
    connect(gradient_, &QComboBox::currentIndexChanged, this, [this](int v) {
        if (syncing_ || v < 0) return;
        state_.options.pen_paint_grad = std::uint8_t(v);
        storeOption(state_, "pen_paint_grad", v);
        state_.notifyChanged();
    });
    connect(texture_, &QComboBox::currentIndexChanged, this, [this](int v) {
        if (syncing_ || v < 0) return;
        state_.texture = v >= 1 && std::size_t(v) <= images_.size() ? images_[v - 1] : nullptr;
        state_.notifyChanged();
    });
    connect(tone_, &QCheckBox::toggled, this, [this](bool on) {
        if (syncing_) return;
        state_.tone = on;
        state_.notifyChanged();
    });
    connect(relative_, &QCheckBox::toggled, this, [this](bool on) {
        if (syncing_) return;
        state_.relativeGradient = on;
        state_.notifyChanged();
    });
    listener_ = state_.addListener([this] { sync(); });
    sync();
}

PaintOptions::~PaintOptions() { state_.removeListener(listener_); }

void PaintOptions::setOpenImages(const std::vector<std::pair<const CKelodrawDoc*, QString>>& images) {
    syncing_ = true;
    images_.clear();
    while (texture_->count() > 1) texture_->removeItem(1);
    for (const auto& [doc, title] : images) {
        images_.push_back(doc);
        texture_->addItem(title);
    }
    syncing_ = false;
    if (state_.texture && std::find(images_.begin(), images_.end(), state_.texture) == images_.end()) {
        state_.texture = nullptr;
        state_.notifyChanged();
    } else {
        sync();
    }
}

void PaintOptions::sync() {
    syncing_ = true;
    const Options& o = state_.options;
    style_->setCurrentIndex(o.pen_paint_type <= 4 ? o.pen_paint_type : 0);
    gradient_->setCurrentIndex(o.pen_paint_grad <= 4 ? o.pen_paint_grad : 0);
    const auto it = std::find(images_.begin(), images_.end(), state_.texture);
    texture_->setCurrentIndex(state_.texture && it != images_.end() ? int(it - images_.begin()) + 1 : 0);
    tone_->setChecked(state_.tone);
    relative_->setChecked(state_.relativeGradient);
    syncing_ = false;
}

} // namespace kelo
