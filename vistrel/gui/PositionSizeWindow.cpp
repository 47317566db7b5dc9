#include "vistrel/gui/PositionSizeWindow.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>

#include "vistrel/Operations.h"

namespace vistrel {

PositionSizeWindow::PositionSizeWindow(std::function<void(const FunctionCall&)> run,
                                       std::function<LupeSettings()> settings, QWidget* parent)
    : QWidget(parent, Qt::Tool), run_(std::move(run)), settings_(std::move(settings)) {
    setWindowTitle(QStringLiteral("位置・サイズ設定"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto field = [this](int low, int high, int setOperation) {
        auto* box = new QSpinBox(this);
        box->setRange(low, high);
        connect(box, &QSpinBox::valueChanged, this, [this, setOperation](int v) {
            if (!filling_) run_(FunctionCall{kOptionSet << 8 | setOperation, v});
            refresh();
        });
        return box;
    };
    left_ = field(-100000, 100000, kOpLupeLeftSet);
    top_ = field(-100000, 100000, kOpLupeTopSet);
    width_ = field(kMinSize, 100000, kOpLupeWidthSet);
    height_ = field(kMinSize, 100000, kOpLupeHeightSet);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("X座標"), left_);
    form->addRow(QStringLiteral("Y座標"), top_);
    form->addRow(QStringLiteral("幅"), width_);
    form->addRow(QStringLiteral("高さ"), height_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("矢印キーで移動、Shift+矢印キーでサイズ変更。"), this));
    layout->addWidget(new QLabel(QStringLiteral("ダブルクリックかESCキーで終了します。"), this));
    refresh();
}

void PositionSizeWindow::refresh() {
    const LupeSettings s = settings_();
    filling_ = true;
    left_->setValue(s.left);
    top_->setValue(s.top);
    width_->setValue(s.width);
    height_->setValue(s.height);
    filling_ = false;
}

void PositionSizeWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    const int step = (e->modifiers() & Qt::ControlModifier) ? 10 : 1;
    const bool size = e->modifiers() & Qt::ShiftModifier;
    int dx = 0, dy = 0;
    switch (e->key()) {
    case Qt::Key_Left: dx = -step; break;
    case Qt::Key_Right: dx = step; break;
    case Qt::Key_Up: dy = -step; break;
    case Qt::Key_Down: dy = step; break;
    default: QWidget::keyPressEvent(e); return;
    }
    if (size) {
        if (dx) run_({kOptionAdjust << 8 | kOpLupeWidthAdjust, dx});
        if (dy) run_({kOptionAdjust << 8 | kOpLupeHeightAdjust, dy});
    } else {
        if (dx) run_({kOptionAdjust << 8 | kOpLupeLeftAdjust, dx});
        if (dy) run_({kOptionAdjust << 8 | kOpLupeTopAdjust, dy});
    }
    refresh();
}

void PositionSizeWindow::mouseDoubleClickEvent(QMouseEvent*) { close(); }

} // namespace vistrel
