#pragma once
// The position window "ポジション" (settings name PosDlg): a navigator for the
// active image window, with its menus "表示(&V)", "ｽﾞｰﾑ(&Z)" and "ﾂｰﾙ(&T)",
// a toolbar mirroring them and the picture (PositionPicture.h). The rules
// are PositionNavigator's; this window binds it to the active image, keeps
// each image's scale and origin on its ImageWindow::positionState, and holds
// the "Dialog\Position" options (read at creation; the application writes
// settings() at exit).
//
// It follows a canvas only while it is shown: hidden, it lets the view go,
// so that drawing costs nothing for it.
#include "kelo/base/ToolWindowSettings.h"
#include "kelo/shell/position/PositionNavigator.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QAction;
class QMenuBar;
class QToolBar;

namespace kelo {

class ImageWindow;
class PositionPicture;
class Reporter;
class SettingsStore;

class PositionWindow : public QWidget {
    Q_OBJECT
public:
    PositionWindow(Reporter& reporter, SettingsStore* store, QWidget* parent = nullptr);
    ~PositionWindow() override;

    // The active image window (null: none). The image shown before keeps
    // the window's scale and origin; the new one's are taken.
    void showImage(ImageWindow* image);
    // The image's positionState was set from outside (the list of open
    // images): taken again when it is the one shown.
    void imageStateChanged(ImageWindow* image);
    ImageWindow* image() const;

    const PositionWindowSettings& settings() const { return settings_; }
    PositionNavigator& navigator() { return navigator_; }
    PositionPicture* picture() const { return picture_; }
    QMenuBar* menus() const { return menuBar_; }
    QToolBar* toolBar() const { return toolBar_; }
    // The item with this caption in any of the window's menus (null when none).
    QAction* findAction(const QString& caption) const;

    // "ｳｨﾝﾄﾞｳの大きさを調整(&A)": the picture holds the whole image at the current scale.
    void fitToImage();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildMenus();
    void buildToolBar();
    QAction* addOption(QMenu* menu, const char* caption, bool PositionWindowSettings::*field);
    // Binds the navigator to image_ while the window is shown, else to nothing.
    void bind();
    void keepState();
    void updateActions();

    Reporter& reporter_;
    PositionWindowSettings settings_;
    PositionNavigator navigator_;
    QPointer<ImageWindow> image_;   // the active image
    ImageWindow* bound_ = nullptr;  // the image the navigator shows
    PositionPicture* picture_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    std::vector<QAction*> toolItems_;
    std::vector<QAction*> scaleItems_;  // by level, 0 = 1/32 … 20 = 32
};

} // namespace kelo
