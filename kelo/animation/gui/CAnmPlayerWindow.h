#pragma once
// The animation player "アニメーション プレイヤ" (tool window "AnmDlg"): it
// plays the current pattern of the frame window. Its menu "設定(&T)", its
// toolbar, the speed bar and the status line ("%d/%d", the zoom, the speed)
// turn into calls of the player (kelo/animation/player/AnmPlayer.h), which
// holds every rule; the window paints the player's canvas and runs its timer
// (a precise single-shot timer, set afresh for each frame).
//
// It follows the frame window by itself: its patterns, the file being opened
// (playback stops), the delay dialog's preview and "再生ウィンドウ表示(&P)".
// Closing or hiding the window stops playback.
#include "kelo/animation/player/AnmPlayer.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QScrollBar;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;

namespace kelo {

class CAnmFrameChild;
class OpenImageWindows;
class PlayerCanvas;
class Reporter;
struct AnimationPlayerSettings;

class CAnmPlayerWindow : public QWidget {
    Q_OBJECT
public:
    // `settings` ("Dialog\Anm") is kept up to date as it changes (the
    // application writes it at exit); `scrollCentre` tells whether the image
    // may scroll until its border reaches the window's middle (the option
    // enable_scroll_center), asked when the reflect item is turned on.
    CAnmPlayerWindow(CAnmFrameChild& frames, OpenImageWindows& windows, AnimationPlayerSettings& settings,
                     Reporter& reporter, std::function<bool()> scrollCentre, QWidget* parent = nullptr);
    ~CAnmPlayerWindow() override;

    AnmPlayer& player() { return *player_; }
    PlayerCanvas* canvas() const { return canvas_; }
    QMenuBar* menus() const { return menuBar_; }
    QToolBar* toolBar() const { return toolBar_; }
    QToolBar* speedBar() const { return speedBar_; }
    QScrollBar* speedScroll() const { return speedScroll_; }
    QToolButton* speedReset() const { return speedReset_; }
    QStatusBar* statusLine() const { return status_; }
    // The texts of the status line's three panes.
    QString frameText() const;
    QString zoomText() const;
    QString speedText() const;
    // The item with this caption in the menu or its zoom menu (null when none).
    QAction* findAction(const QString& caption) const;

    // Images were edited: the frame shown is read again (coalesced).
    void sourcesChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    class Timer;
    void buildMenu(QMenu* menu);
    void buildBars();
    QAction* add(QMenu* menu, const char* caption, std::function<void()> run);
    // Runs `work` in the out-of-memory guard; playback stops when memory ran out.
    void guarded(const std::function<void()>& work);
    void applyWindowStyle();
    void runSettingsDialog();
    // After the player's state changed: the items, the speed bar, the status line.
    void stateChanged();

    CAnmFrameChild& frames_;
    AnimationPlayerSettings& settings_;
    std::function<bool()> scrollCentre_;
    std::unique_ptr<Timer> timer_;
    std::unique_ptr<AnmPlayer> player_;
    QMenuBar* menuBar_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QToolBar* speedBar_ = nullptr;
    QScrollBar* speedScroll_ = nullptr;
    QToolButton* speedReset_ = nullptr;
    PlayerCanvas* canvas_ = nullptr;
    QStatusBar* status_ = nullptr;
    QLabel* framePane_ = nullptr;
    QLabel* zoomPane_ = nullptr;
    QLabel* speedPane_ = nullptr;
    QAction* play_ = nullptr;
    QAction* reverse_ = nullptr;
    QAction* stop_ = nullptr;
    std::vector<QAction*> modes_;
    QAction* tile_ = nullptr;
    QAction* follow_ = nullptr;
    QAction* clear_ = nullptr;
    std::vector<QAction*> cursors_;
    std::vector<QAction*> zooms_;
    bool updating_ = false;
    bool refreshPending_ = false;
};

} // namespace kelo
