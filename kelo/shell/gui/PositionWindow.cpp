#include "kelo/shell/gui/PositionWindow.h"

#include "kelo/base/Reporter.h"
#include "kelo/base/SettingsStore.h"
#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/shell/gui/ImageWindow.h"
#include "kelo/shell/gui/PositionPicture.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QScreen>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>

namespace kelo {
namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

const char* const kRestartText = "設定を有効にするには、KELOを再起動して下さい。";

// The menu caption of a scale level.
QString scaleCaption(const PositionScale& s) {
    if (s.index == 0) return text("等倍(&C)");
    return (s.reduction ? QStringLiteral("1/%1 ") : QStringLiteral("%1 ")).arg(s.factor()) + text("倍");
}

} // namespace

PositionWindow::PositionWindow(Reporter& reporter, SettingsStore* store, QWidget* parent)
    : QWidget(parent, Qt::Tool), reporter_(reporter), navigator_(settings_) {
    setObjectName(QStringLiteral("PosDlg"));
    setWindowTitle(text("ポジション"));
    if (store) {
        ToolWindowSettings stored;
        loadToolWindowSettings(*store, stored);
        settings_ = stored.position;
    }
    menuBar_ = new QMenuBar(this);
    picture_ = new PositionPicture(navigator_, this);
    // The sunken frame is chosen once, when the window is made.
    picture_->setFrameStyle(settings_.enable_3d_frame ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
    picture_->onScaleShown = [this] { updateActions(); };
    navigator_.onStateChanged = [this] { keepState(); };
    buildMenus();
    buildToolBar();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar_);
    layout->addWidget(toolBar_);
    layout->addWidget(picture_, 1);
    toolBar_->setVisible(settings_.enable_toolbar);
    resize(320, 320);
    updateActions();
}

PositionWindow::~PositionWindow() {
    keepState();
    navigator_.showView(nullptr, {});
}

// ---- the image shown ----

void PositionWindow::showImage(ImageWindow* image) {
    image_ = image;
    bind();
}

ImageWindow* PositionWindow::image() const { return image_.data(); }

void PositionWindow::imageStateChanged(ImageWindow* image) {
    if (!image || image != bound_) return;
    navigator_.showView(&image->view(), image->positionState);
}

void PositionWindow::keepState() {
    if (bound_) bound_->positionState = navigator_.viewState();
}

void PositionWindow::bind() {
    ImageWindow* target = isVisible() ? image_.data() : nullptr;
    if (target == bound_) return;
    keepState();
    if (bound_) disconnect(bound_, &ImageWindow::closing, this, nullptr);
    bound_ = target;
    if (target) {
        // A closing image is let go while its view still exists.
        connect(target, &ImageWindow::closing, this, [this, target] {
            if (bound_ != target) return;
            keepState();
            bound_ = nullptr;
            navigator_.showView(nullptr, {});
        });
    }
    navigator_.showView(target ? &target->view() : nullptr, target ? target->positionState : PositionViewState{});
}

void PositionWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    bind();
}

void PositionWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    bind();
}

// ---- menus and toolbar ----

QAction* PositionWindow::addOption(QMenu* menu, const char* caption, bool PositionWindowSettings::*field) {
    QAction* a = menu->addAction(text(caption));
    a->setCheckable(true);
    a->setChecked(settings_.*field);
    connect(a, &QAction::toggled, this, [this, field](bool on) {
        settings_.*field = on;
        navigator_.settingsChanged();
    });
    return a;
}

void PositionWindow::buildMenus() {
    QMenu* view = menuBar_->addMenu(text("表示(&V)"));
    QAction* bar = addOption(view, "ﾒｲﾝﾂｰﾙﾊﾞｰ表示(&T)", &PositionWindowSettings::enable_toolbar);
    connect(bar, &QAction::toggled, this, [this](bool on) { toolBar_->setVisible(on); });
    QAction* frame = view->addAction(text("ｳｨﾝﾄﾞｳに3D枠を付ける(&W)"));
    frame->setCheckable(true);
    frame->setChecked(settings_.enable_3d_frame);
    connect(frame, &QAction::toggled, this, [this](bool on) {
        settings_.enable_3d_frame = on;  // the frame itself comes at the next start
        reporter_.message(kRestartText, "KELO", MessageIcon::Information);
    });
    view->addSeparator();
    addOption(view, "枠表示(&F)", &PositionWindowSettings::enable_pos_frame);
    addOption(view, "編集ﾚｲﾔのみ表示(&O)", &PositionWindowSettings::m_EnableNowLayerOnly);
    view->addSeparator();
    view->addAction(text("ｳｨﾝﾄﾞｳの大きさを調整(&A)"), this, &PositionWindow::fitToImage);

    // 等倍, the enlargements, then the reductions.
    QMenu* zoom = menuBar_->addMenu(text("ｽﾞｰﾑ(&Z)"));
    auto* scales = new QActionGroup(this);
    scaleItems_.assign(PositionScale::kLevels, nullptr);
    std::vector<int> order{10};
    for (int level = 11; level < PositionScale::kLevels; ++level) order.push_back(level);
    for (int level = 9; level >= 0; --level) order.push_back(level);
    for (int level : order) {
        if (level == 11 || level == 9) zoom->addSeparator();
        const PositionScale s = PositionScale::fromLevel(level);
        QAction* a = zoom->addAction(scaleCaption(s));
        a->setCheckable(true);
        scales->addAction(a);
        connect(a, &QAction::triggered, this, [this, s] { navigator_.setScale(s); });
        scaleItems_[std::size_t(level)] = a;
    }

    QMenu* tools = menuBar_->addMenu(text("ﾂｰﾙ(&T)"));
    auto* group = new QActionGroup(this);
    const char* const toolCaptions[] = {"通常カーソル(&C)", "ルーペ(&L)", "ハンド(&H)"};
    for (int tool = kPositionNormal; tool <= kPositionHand; ++tool) {
        QAction* a = tools->addAction(text(toolCaptions[tool]));
        a->setCheckable(true);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, tool] { navigator_.setTool(tool); });
        toolItems_.push_back(a);
    }
    tools->addSeparator();
    addOption(tools, "矩形指定(&R)", &PositionWindowSettings::enable_rect);
    addOption(tools, "クリックした位置を中心に拡大(&T)", &PositionWindowSettings::enable_zoom_center);
    addOption(tools, "枠ドラッグ中も常に更新(&N)", &PositionWindowSettings::enable_pos_every);
    addOption(tools, "枠に合わせて自動的にｽｸﾛｰﾙ(&S)", &PositionWindowSettings::m_EnableAutoScl);
}

void PositionWindow::buildToolBar() {
    toolBar_ = new QToolBar(this);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Short texts on the buttons; the menus keep the full captions.
    const std::pair<const char*, const char*> buttons[] = {
        {"通常カーソル(&C)", "通常"}, {"ルーペ(&L)", "ﾙｰﾍﾟ"},          {"ハンド(&H)", "ﾊﾝﾄﾞ"},
        {nullptr, nullptr},          {"矩形指定(&R)", "矩形"},        {"枠表示(&F)", "枠"},
        {"編集ﾚｲﾔのみ表示(&O)", "編集"}, {"ｳｨﾝﾄﾞｳの大きさを調整(&A)", "調整"},
    };
    for (const auto& [caption, label] : buttons) {
        if (!caption) {
            toolBar_->addSeparator();
            continue;
        }
        QAction* a = findAction(text(caption));
        a->setIconText(text(label));
        toolBar_->addAction(a);
    }
}

QAction* PositionWindow::findAction(const QString& caption) const {
    for (QAction* top : menuBar_->actions())
        if (top->menu())
            for (QAction* a : top->menu()->actions())
                if (a->text() == caption) return a;
    return nullptr;
}

void PositionWindow::updateActions() {
    if (scaleItems_.empty()) return;
    scaleItems_[std::size_t(navigator_.scale().level())]->setChecked(true);
    toolItems_[std::size_t(navigator_.tool())]->setChecked(true);
}

void PositionWindow::fitToImage() {
    const auto size = navigator_.fittingClientSize();
    if (!size) return;
    // What the window has around the picture, without the scroll bars: they
    // go once the whole image fits.
    QSize chrome = this->size() - picture_->viewport()->size();
    if (picture_->verticalScrollBar()->isVisible()) chrome.rwidth() -= picture_->verticalScrollBar()->width();
    if (picture_->horizontalScrollBar()->isVisible()) chrome.rheight() -= picture_->horizontalScrollBar()->height();
    QSize wanted = chrome + QSize((*size)[0], (*size)[1]);
    if (const QScreen* s = screen()) {
        const QSize room = s->availableGeometry().size();
        // Held to the screen: the bars come back.
        if (wanted.width() > room.width()) wanted.rheight() += picture_->horizontalScrollBar()->sizeHint().height();
        if (wanted.height() > room.height()) wanted.rwidth() += picture_->verticalScrollBar()->sizeHint().width();
        wanted = wanted.boundedTo(room);
    }
    resize(wanted);
}

} // namespace kelo
