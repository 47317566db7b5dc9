#pragma once
// The animation frame window "アニメーション フレーム": it owns every pattern
// of the running program and shows the current one as a list of frames. Its
// menus ("ﾌｧｲﾙ(&F)", "ﾊﾟﾀｰﾝ(&P)", "ﾌﾚｰﾑ(&F)", "設定(&T)") and the list's
// context menu run the commands; the rules are those of
// kelo/animation/frames, the window only shows their results.
//
// For the player and the exports: patternSet() is the data (read the current
// pattern); patternsChanged() says when frames or patterns changed,
// animationOpening() comes before a file replaces them (the player stops),
// delayPreviewChanged() when the delay dialog's preview delay
// (AnmPatternSet::previewDelay) is set or cleared, playerRequested() for
// "再生ウィンドウ表示(&P)"; the four export items call setExportHandler's
// function.
#include "kelo/animation/frames/AnmPatternSet.h"
#include "kelo/animation/frames/CaptureTool.h"
#include "kelo/animation/frames/FrameClipboard.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QAction;
class QComboBox;
class QMenu;
class QMenuBar;
class QToolBar;

namespace kelo {

class DrawingState;
class FrameList;
class FramePropertiesWindow;
class OpenImageWindows;
class Reporter;
class SettingsStore;
struct AnimationWindowSettings;
struct BulkChange;

enum class FrameExport { Bitmap8, Bitmap4, Avi, Gif };

class CAnmFrameChild : public QWidget {
    Q_OBJECT
public:
    // `settings` holds the window's keys ("Dialog\AnmFrm", "Dialog\AnmPro"),
    // kept up to date as they change (the application writes them at exit);
    // `store` keeps the small dialogs' values; `reporter` shows the messages
    // and the status line.
    CAnmFrameChild(OpenImageWindows& windows, DrawingState& state, Reporter& reporter,
                   AnimationWindowSettings& settings, SettingsStore* store, QWidget* parent = nullptr);
    ~CAnmFrameChild() override;

    AnmPatternSet& patternSet() { return set_; }
    // The canvas delegate of tool 20, for every image window's view.
    FrameCaptureTool& captureTool() { return tool_; }
    bool capturing() const { return capture_.active(); }
    FramePropertiesWindow* propertiesWindow() const { return properties_; }
    FrameList* list() const { return list_; }
    QComboBox* patternBox() const { return patternBox_; }
    QMenuBar* menus() const { return menuBar_; }
    QToolBar* toolBar() const { return toolBar_; }
    // The item with this caption in the menu of that title, its sub-menus
    // included (null when none).
    QAction* findAction(const QString& menuTitle, const QString& caption) const;
    QMenu* contextMenu() const { return contextMenu_; }

    // ---- calls of the application ----
    // An image window opened: the frame records its document carries (from
    // a GIF import) become frames of the current pattern.
    void addImportedFrames(ImageWindowId window);
    // An image window is closing: its frames keep its title and image path
    // (UTF-8) for later saves.
    void imageClosing(ImageWindowId window, const std::string& title, const std::string& path);
    // Image windows opened, closed or were renamed: the list is shown again.
    void imagesChanged();
    void setExportHandler(std::function<void(FrameExport)> handler);

    // ---- commands (the menu items call these) ----
    void newAnimation();
    bool openAnimation(const QString& path);
    bool saveAnimation(const QString& path);
    void newPattern();
    void copyPattern();
    void cutPattern();
    void pastePattern(PasteMode mode);
    void deletePattern();
    void editPatternProperties();
    void copyFrames();
    void cutFrames();
    void pasteFrames(PasteMode mode);
    void deleteFrames();
    void selectAllFrames();
    void setPropertiesShown(bool shown);
    void applyBulkChange(const BulkChange& change);
    void setAllDelays(int delay);
    void closeUpMargins();
    void startCapture();
    void endCapture();
    void captureRight(int count);
    void captureNear(int count, int dx, int dy);
    void setCaptureMethod(int method);
    void refreshThumbnails();

    // The file names the open and save items ask for (replaceable for
    // tests); an empty name cancels.
    std::function<QString()> askOpenName;
    std::function<QString()> askSaveName;

signals:
    void patternsChanged();
    void animationOpening();
    void delayPreviewChanged();
    void playerRequested();

private:
    void buildMenus();
    void buildFileMenu(QMenu* menu);
    void buildPatternMenu(QMenu* menu);
    void buildFrameMenu(QMenu* menu);
    void buildSettingsMenu(QMenu* menu);
    void buildToolBar();
    QAction* add(QMenu* menu, const char* caption, std::function<void()> run);
    void applyWindowStyle();
    // After any change: the list, the pattern box, the properties window, the items.
    void changed(bool scrollToCurrent = false);
    void updatePatternBox();
    void updateActions();
    void showContextMenu(const QPoint& at);
    void runBulkChangeDialog();
    void runDelayDialog();
    void runCaptureRightDialog();
    void runCaptureNearDialog();
    void runSettingsDialog();
    void openFromDialog();
    // Puts a copied record on the clipboard; false (after the message when
    // the clipboard could not be had) when nothing went there.
    bool toClipboard(const std::optional<std::string>& block);
    void saveFromDialog();
    AnmPattern* pattern() { return set_.currentPattern(); }

    OpenImageWindows& windows_;
    Reporter& reporter_;
    AnimationWindowSettings& settings_;
    SettingsStore* store_;
    AnmPatternSet set_;
    CaptureMode capture_;
    FrameCaptureTool tool_;
    int captureListener_ = 0;
    DrawingState& state_;
    std::function<void(FrameExport)> exportHandler_;

    QMenuBar* menuBar_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QComboBox* patternBox_ = nullptr;
    FrameList* list_ = nullptr;
    FramePropertiesWindow* properties_ = nullptr;
    QMenu* contextMenu_ = nullptr;
    bool updating_ = false;

    // Items whose state follows the data.
    struct Gate {
        QAction* action;
        std::function<bool()> enabled;
    };
    std::vector<Gate> gates_;
    QAction* propertiesItem_ = nullptr;
    QAction* normalCursor_ = nullptr;
    QAction* captureStart_ = nullptr;
    QAction* captureEnd_ = nullptr;
    std::vector<QAction*> methodItems_;
};

} // namespace kelo
