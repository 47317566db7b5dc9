#include "kelo/animation/gui/CAnmPlayerWindow.h"

#include "kelo/animation/gui/CAnmFrameChild.h"
#include "kelo/animation/gui/PlayerCanvas.h"
#include "kelo/animation/gui/PlayerSettingsDialog.h"
#include "kelo/animation/player/PlayerView.h"
#include "kelo/base/Allocation.h"
#include "kelo/base/AnimationWindowSettings.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelo {
namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

constexpr const char* kGuardLabel = "CAnmPlayerWindow";

} // namespace

// The player's one-shot timer on a precise Qt timer.
class CAnmPlayerWindow::Timer : public PlayerTimer {
public:
    explicit Timer(QObject* owner) : timer_(new QTimer(owner)) {
        timer_->setSingleShot(true);
        timer_->setTimerType(Qt::PreciseTimer);
    }
    QTimer* qtimer() const { return timer_; }
    PlayerClock::time_point now() const override { return PlayerClock::now(); }
    void arm(std::chrono::milliseconds wait) override { timer_->start(int(wait.count())); }
    void cancel() override { timer_->stop(); }

private:
    QTimer* timer_;
};

CAnmPlayerWindow::CAnmPlayerWindow(CAnmFrameChild& frames, OpenImageWindows& windows,
                                   AnimationPlayerSettings& settings, Reporter& reporter,
                                   std::function<bool()> scrollCentre, QWidget* parent)
    : QWidget(parent, Qt::Tool), frames_(frames), settings_(settings), scrollCentre_(std::move(scrollCentre)) {
    setObjectName(QStringLiteral("AnmDlg"));
    setWindowTitle(text("アニメーション プレイヤ"));
    timer_ = std::make_unique<Timer>(this);
    player_ = std::make_unique<AnmPlayer>(frames.patternSet(), windows, settings_, *timer_, reporter);
    // A canvas too large for the memory left stops playback after the message.
    connect(timer_->qtimer(), &QTimer::timeout, this, [this] { guarded([this] { player_->tick(); }); });

    menuBar_ = new QMenuBar(this);
    buildMenu(menuBar_->addMenu(text("設定(&T)")));
    buildBars();
    canvas_ = new PlayerCanvas(this);
    canvas_->setCanvas(&player_->canvas());
    status_ = new QStatusBar(this);
    status_->setSizeGripEnabled(false);
    framePane_ = new QLabel(this);
    zoomPane_ = new QLabel(this);
    speedPane_ = new QLabel(this);
    for (QLabel* pane : {framePane_, zoomPane_, speedPane_}) status_->addWidget(pane, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar_);
    layout->addWidget(toolBar_);
    layout->addWidget(speedBar_);
    layout->addWidget(canvas_, 1);
    layout->addWidget(status_);

    player_->onCanvasChanged = [this] { canvas_->canvasChanged(); };
    player_->onStateChanged = [this] { stateChanged(); };
    connect(canvas_, &PlayerCanvas::zoomChanged, this, [this] { stateChanged(); });
    connect(&frames_, &CAnmFrameChild::patternsChanged, this, [this] { guarded([this] { player_->patternsChanged(); }); });
    connect(&frames_, &CAnmFrameChild::animationOpening, this, [this] { player_->stop(); });
    connect(&frames_, &CAnmFrameChild::delayPreviewChanged, this, [this] { player_->previewChanged(); });
    connect(&frames_, &CAnmFrameChild::playerRequested, this, [this] {
        show();
        raise();
        activateWindow();
    });
    applyWindowStyle();
    resize(220, 280);
    player_->patternsChanged();
    stateChanged();
}

CAnmPlayerWindow::~CAnmPlayerWindow() {
    player_->onCanvasChanged = nullptr;
    player_->onStateChanged = nullptr;
    timer_->cancel();
}

// ---- menu and bars ----

QAction* CAnmPlayerWindow::add(QMenu* menu, const char* caption, std::function<void()> run) {
    QAction* action = menu->addAction(text(caption));
    connect(action, &QAction::triggered, this, [this, run = std::move(run)] { guarded(run); });
    return action;
}

void CAnmPlayerWindow::guarded(const std::function<void()>& work) {
    if (!runGuarded(kGuardLabel, work)) player_->stop();
}

void CAnmPlayerWindow::buildMenu(QMenu* menu) {
    add(menu, "最初のﾌﾚｰﾑ表示(&F)", [this] { player_->showFirst(); });
    play_ = add(menu, "再生(&P)", [this] { player_->play(); });
    reverse_ = add(menu, "逆再生(&C)", [this] { player_->playReverse(); });
    stop_ = add(menu, "停止(&S)", [this] { player_->stop(); });
    play_->setCheckable(true);
    reverse_->setCheckable(true);
    menu->addSeparator();
    auto* modes = new QActionGroup(this);
    int mode = 0;
    for (const char* caption : {"最初のﾌﾚｰﾑ → 最後のﾌﾚｰﾑ(&O)", "最初のﾌﾚｰﾑ → 最後のﾌﾚｰﾑ → 最初のﾌﾚｰﾑ(&T)",
                                "最初のﾌﾚｰﾑ → 最後のﾌﾚｰﾑ  繰り返し(&L)"}) {
        QAction* a = add(menu, caption, [this, mode] { player_->setMode(mode); });
        a->setCheckable(true);
        modes->addAction(a);
        modes_.push_back(a);
        ++mode;
    }
    menu->addSeparator();
    tile_ = add(menu, "ﾀｲﾙ状に表示(&I)", [this] { player_->setTile(tile_->isChecked()); });
    follow_ = add(menu, "ｴﾃﾞｨｯﾄｳｨﾝﾄﾞｳに反映(&E)",
                  [this] { player_->setFollow(follow_->isChecked(), !scrollCentre_ || scrollCentre_()); });
    clear_ = add(menu, "背景ｸﾘｱ後にﾌﾚｰﾑ表示(&L)", [this] { player_->setBackgroundClear(clear_->isChecked()); });
    for (QAction* a : {tile_, follow_, clear_}) a->setCheckable(true);
    menu->addSeparator();
    auto* cursors = new QActionGroup(this);
    const std::pair<const char*, PlayerCursor> cursorItems[] = {{"通常ｶｰｿﾙ(&N)", PlayerCursor::Normal},
                                                                {"拡大鏡ｶｰｿﾙ(&M)", PlayerCursor::Magnifier},
                                                                {"ﾊﾝﾄﾞｶｰｿﾙ(&H)", PlayerCursor::Hand}};
    for (const auto& [caption, cursor] : cursorItems) {
        QAction* a = add(menu, caption, [this, cursor = cursor] {
            canvas_->setCursorMode(cursor);
            stateChanged();
        });
        a->setCheckable(true);
        cursors->addAction(a);
        cursors_.push_back(a);
    }
    QMenu* zoom = menu->addMenu(text("表示倍率(&Z)"));
    auto* zooms = new QActionGroup(this);
    for (std::size_t i = 0; i < kPlayerZooms.size(); ++i) {
        const QString caption = QString::fromStdString(kelo::zoomText(kPlayerZooms[i]));
        QAction* a = zoom->addAction(i < 9 ? caption + QString("(&%1)").arg(i + 1) : caption);
        connect(a, &QAction::triggered, this, [this, i] { canvas_->setZoomIndex(int(i)); });
        a->setCheckable(true);
        zooms->addAction(a);
        zooms_.push_back(a);
    }
    menu->addSeparator();
    add(menu, "その他の設定(&O)...", [this] { runSettingsDialog(); });
}

void CAnmPlayerWindow::buildBars() {
    toolBar_ = new QToolBar(this);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const std::pair<const char*, QAction*> buttons[] = {
        {"先頭", menuBar_->actions().front()->menu()->actions().front()},
        {"再生", play_},
        {"逆再生", reverse_},
        {"停止", stop_},
    };
    for (const auto& [label, action] : buttons) {
        action->setIconText(text(label));
        toolBar_->addAction(action);
    }
    speedBar_ = new QToolBar(this);
    speedBar_->addWidget(new QLabel(text("速度 "), speedBar_));
    speedScroll_ = new QScrollBar(Qt::Horizontal, speedBar_);
    speedScroll_->setSingleStep(1);
    speedScroll_->setPageStep(10);
    speedScroll_->setMinimumWidth(80);
    speedBar_->addWidget(speedScroll_);
    speedReset_ = new QToolButton(speedBar_);
    speedReset_->setText(text("100%"));
    speedReset_->setToolTip(text("速度を 100% に戻す"));
    speedBar_->addWidget(speedReset_);
    connect(speedScroll_, &QScrollBar::valueChanged, this, [this](int value) {
        if (!updating_) player_->setSpeed(value);
    });
    connect(speedReset_, &QToolButton::clicked, this, [this] { player_->setSpeed(kNormalSpeed); });
}

QAction* CAnmPlayerWindow::findAction(const QString& caption) const {
    QList<QMenu*> menus = menuBar_->findChildren<QMenu*>();
    for (QMenu* menu : menus)
        for (QAction* a : menu->actions())
            if (a->text() == caption) return a;
    return nullptr;
}

void CAnmPlayerWindow::applyWindowStyle() {
    toolBar_->setVisible(settings_.m_EnableToolBar);
    speedBar_->setVisible(settings_.m_EnableToolBarSub);
    status_->setVisible(settings_.m_EnableStatusBar);
    canvas_->setFrameShape(settings_.m_Enable3DFrame ? QFrame::StyledPanel : QFrame::NoFrame);
    canvas_->setFrameShadow(QFrame::Sunken);
}

void CAnmPlayerWindow::runSettingsDialog() {
    PlayerSettingsDialog dialog(settings_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    settings_ = dialog.settings();
    applyWindowStyle();
    player_->settingsChanged();
}

// ---- state shown ----

QString CAnmPlayerWindow::frameText() const {
    return QString::fromStdString(frameCountText(player_->state().current, player_->frameCount()));
}

QString CAnmPlayerWindow::zoomText() const { return QString::fromStdString(kelo::zoomText(canvas_->zoom())); }

QString CAnmPlayerWindow::speedText() const { return QString::fromStdString(kelo::speedText(player_->speed())); }

void CAnmPlayerWindow::stateChanged() {
    if (!canvas_) return;  // still being made
    updating_ = true;
    const bool playing = player_->playing();
    play_->setChecked(playing && !player_->state().reverse);
    reverse_->setChecked(playing && player_->state().reverse);
    stop_->setEnabled(playing);
    modes_[std::size_t(player_->mode())]->setChecked(true);
    tile_->setChecked(settings_.m_Tile);
    follow_->setChecked(settings_.m_ToEditEnable);
    clear_->setChecked(settings_.m_BGClear);
    cursors_[std::size_t(canvas_->cursorMode())]->setChecked(true);
    zooms_[std::size_t(canvas_->zoomIndex())]->setChecked(true);
    int low = std::min(settings_.m_SpeedMin, settings_.m_SpeedMax), high = std::max(settings_.m_SpeedMin, settings_.m_SpeedMax);
    speedScroll_->setRange(std::max(1, low), std::max(1, high));
    speedScroll_->setValue(player_->speed());
    canvas_->setTile(settings_.m_Tile, settings_.m_MinRoundX, settings_.m_MinRoundY);
    framePane_->setText(frameText());
    zoomPane_->setText(zoomText());
    speedPane_->setText(speedText());
    updating_ = false;
}

void CAnmPlayerWindow::sourcesChanged() {
    if (refreshPending_ || !isVisible()) return;
    refreshPending_ = true;
    QTimer::singleShot(0, this, [this] {
        refreshPending_ = false;
        guarded([this] { player_->sourcesChanged(); });
    });
}

void CAnmPlayerWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    player_->sourcesChanged();  // images may have changed while it was hidden
}

void CAnmPlayerWindow::hideEvent(QHideEvent* event) {
    player_->stop();
    QWidget::hideEvent(event);
}

} // namespace kelo
