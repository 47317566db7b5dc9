#pragma once
// The editor's main window: the image windows (MDI), the menus, the bars, the
// status bar and the tool windows.
#include "kelo/base/Options.h"
#include "kelo/editing/clipboard/SelectionClipboard.h"
#include "kelo/shell/GridPresets.h"
#include "kelo/shell/OpenedWindows.h"
#include "kelo/shell/RecentFiles.h"
#include "kelo/shell/ShortcutKeys.h"
#include "kelo/shell/gui/CommandRegistry.h"
#include "kelo/shell/gui/QtReporter.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QMdiArea;
class QMdiSubWindow;
class QDockWidget;
class QMenu;
class QToolBar;

namespace kelo {

class CKelodrawDoc;
class DrawingState;
class ImageWindow;
class LayerWindow;
class HistoryWindow;
class SettingsLocation;
class ToolPalette;
class Torn;
class OptionBar;
class LayerBar;
class PaintOptions;
class CPaletteDlg;
struct FileTypeFilter;
class WindowLayout;
class CAnmFrameChild;
class CAnmPlayerWindow;
class PositionWindow;
class ShellImageWindows;

class MainFrame : public QMainWindow {
    Q_OBJECT
public:
    // `location` may be null (tests): the store-switch commands are then disabled.
    MainFrame(Options& options, DrawingState& state, SettingsLocation* location = nullptr,
              QWidget* parent = nullptr);
    ~MainFrame() override;

    Reporter& reporter() { return reporter_; }
    // Every command of the menus, bars and shortcut keys, by name.
    CommandRegistry& commands() { return commands_; }
    ImageWindow* activeImage() const;
    QList<ImageWindow*> images() const;
    LayerWindow* layerWindow() const { return layerWindow_; }
    HistoryWindow* historyWindow() const { return historyWindow_; }
    CPaletteDlg* paletteWindow() const { return paletteWindow_; }
    // "アニメーション フレーム" (its frame properties window with it).
    CAnmFrameChild* animationFrameWindow() const { return animationFrames_; }
    // "アニメーション プレイヤ".
    CAnmPlayerWindow* animationPlayer() const { return animationPlayer_; }
    // "ポジション": the navigator of the active image.
    PositionWindow* positionWindow() const { return positionWindow_; }
    const RecentFiles& recentFiles() const { return recentFiles_; }
    // The shortcut keys of the commands (loaded from "Key\Shortcut").
    CAccelKey& shortcutKeys() { return shortcutKeys_; }
    GridPresets& gridPresets() { return gridPresets_; }
    // The main menus, left to right.
    std::vector<QMenu*> mainMenus() const;
    // The bars and tool windows whose places are kept (see WindowLayout.h for
    // how a tool window registers).
    WindowLayout& windowLayout() { return *windowLayout_; }

    // The start-up after the frame is made (on the first timer tick): the
    // frame's placement, bars and status bar as left at the last exit, the
    // frame shown, the tool windows, the images that were open (with
    // enable_save_opened_wnd), then `commandLineFile` (empty: none).
    void startUp(const QString& commandLineFile);

    // ID_MENU_ACCELKEY: the shortcut-key dialog; after OK the keys are saved and applied.
    void editShortcutKeys();
    // ID_MENU_GRIDUNIT_0 … 9 and ID_MENU_GRIDUNIT_CONFIG.
    void applyGridPreset(int index);
    void editGridPresets();
    // ID_MENU_HELP: the user manual in the desktop's viewer.
    void openManual();

    // The New-file dialog and the document it makes.
    bool newDocument();
    // Opens a file by name: an image already open is only activated.
    bool openFile(const QString& path);
    bool saveDocument(ImageWindow* image, bool askName);
    // Adds a window for a document (null at the window limit or out of memory).
    ImageWindow* addDocument(std::unique_ptr<CKelodrawDoc> doc);
    // `layer`: the layer that ID_LAYER_SHOW shows or hides (-1: the edit layer).
    void runLayerCommand(int commandId, int layer = -1);
    void undo();
    void redo();
    // A second start handed a file name over (empty: only come to the front).
    void handOver(const QString& fileName);

    // Called when the frame closes, after the questions about modified images
    // (settings save).
    std::function<void()> onClosing;
    // Loads the reader plug-ins again from the folder m_SpiDir. Once set, the
    // options dialog shows that folder with its button "再検索(&R)".
    std::function<void()> rescanPlugins;

    // ID_VIEW_OPTION: the options dialog, every change applied at once.
    void showOptionsDialog();

signals:
    // Options of section "Option" changed in the options dialog (their keys);
    // the frame has repainted the images and applied what it keeps itself.
    void optionsChanged(const QStringList& keys);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Files dropped onto the window open (FileDrop.cpp).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The menus, one file each (FileMenu.cpp, EditMenu.cpp, …).
    void buildMenus();
    void buildFileMenu(QMenu* menu);
    // The edit-layer and every-layer saves, the PNG and GIF exports and the
    // icon of several images (FilePictureCommands.cpp).
    void addPictureSaveCommands(QMenu* file);
    // The file types of the reader plug-ins, for the open dialog.
    std::vector<FileTypeFilter> readerPluginTypes() const;
    void buildEditMenu(QMenu* menu);
    // The selection's clipboard commands and files (EditMenu.cpp).
    void buildClipboardCommands(QMenu* menu);
    bool takePicture(ClipboardPicture& picture);
    // ID_MENU_PASTE2 and the other pastes; `intoNewLayer`: ID_MENU_PASTE_NEW_LAYER.
    void pasteIntoImage(PasteRequest request, bool intoNewLayer = false);
    // ID_MENU_PASTE_NEW: the clipboard's picture as a new image (PasteNewImage.cpp).
    bool pasteNewImage();
    void buildViewMenu(QMenu* menu);
    void buildLayerMenu(QMenu* menu);
    void buildWindowMenu(QMenu* menu);
    void buildSelectMenu(QMenu* menu);
    // The image window's context menu over a selection (SelectMenu.cpp).
    void showSelectionMenu(const QPoint& globalPosition);
    // "特殊効果(&E)" and the selection transforms (EffectsMenu.cpp); the
    // add*Items functions place the registered commands in another menu.
    void buildEffectsMenu(QMenu* menu);
    void buildTransformItems(QMenu* menu);
    void addEffectItems(QMenu* menu);
    void addTransformItems(QMenu* menu);
    void applyOptions(const QStringList& keys);
    void buildSettingsMenu(QMenu* menu);
    void buildHelpMenu(QMenu* menu);
    void addToolCommands();
    // The frame's title names the active image ("KELO - a.kel", "KELO - [a.kel]" when maximised).
    void scheduleFrameTitle();
    void updateFrameTitle();
    // At exit, once every image's question is answered: window and bar
    // state, the presets and the list of open images.
    void saveSession();
    // A window opened from the list of open images takes what the list kept.
    void applyPendingWindow(ImageWindow* image, QMdiSubWindow* sub);
    OpenedWindow captureWindow(ImageWindow* image) const;
    // Each image window's automatic backup (Backups.cpp).
    void attachBackup(ImageWindow* image);
    void backupSettingsChanged(const QStringList& keys);
    void addBarToggles(QMenu* view, QToolBar* mainBar);
    void buildBars();
    QDockWidget* addToolWindow(QWidget* window, const char* name, Qt::DockWidgetArea area);
    void activeImageChanged();
    void refreshTools();
    void updateUndoItems();
    void updateOpenImages();
    // Asks whether a modified image is saved (Yes saves, No leaves it as it
    // is); false on Cancel or a failed save. It changes no modified flag.
    bool confirmClose(ImageWindow* image);
    // The question for every image in turn; false as soon as one says Cancel.
    bool confirmCloseAll();
    // ID_MENU_ALL_CLOSE: every image window, after the questions.
    bool closeAllImages();
    void arrangeMinimisedImages();
    void addScrollCommands();
    bool windowLimitReached();

    Options& options_;
    DrawingState& state_;
    SettingsLocation* location_;
    QtReporter reporter_;
    CommandRegistry commands_;
    QMdiArea* mdi_;
    LayerWindow* layerWindow_;
    HistoryWindow* historyWindow_;
    CPaletteDlg* paletteWindow_;
    std::unique_ptr<ShellImageWindows> imageWindows_;
    CAnmFrameChild* animationFrames_ = nullptr;
    CAnmPlayerWindow* animationPlayer_ = nullptr;
    PositionWindow* positionWindow_ = nullptr;
    QDockWidget* layerDock_;
    QDockWidget* historyDock_;
    ToolPalette* toolPalette_ = nullptr;
    Torn* torn_ = nullptr;
    OptionBar* optionBar_ = nullptr;
    LayerBar* layerBar_ = nullptr;
    PaintOptions* paintOptions_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    ImageWindow* boundImage_ = nullptr;
    // The image window that was active last (its open work is finished when another one becomes active).
    QPointer<ImageWindow> lastActive_;
    // Set while windows close whose questions were answered already.
    bool closeConfirmed_ = false;
    // Untitled images are numbered in the order they were made ("無題1", "無題2", …).
    int untitledCount_ = 0;
    RecentFiles recentFiles_;
    CAccelKey shortcutKeys_;
    GridPresets gridPresets_;
    std::unique_ptr<WindowLayout> windowLayout_;
    // While one file of the list of open images is being opened: what the list kept for it.
    std::optional<OpenedWindow> pendingWindow_;
    QPointer<ImageWindow> reopened_;  // the window that took the pending state
    QList<QAction*> recentActions_;
};

} // namespace kelo
