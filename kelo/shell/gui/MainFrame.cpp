#include "kelo/shell/gui/MainFrame.h"

#include "kelo/shell/Application.h"

#include "kelo/document/FileDispatch.h"
#include "kelo/document/NewDocument.h"
#include "kelo/shell/OpenFile.h"
#include "kelo/editing/DrawingState.h"
#include "kelo/editing/LayerCommands.h"
#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/editing/gui/CanvasWidget.h"
#include "kelo/editing/gui/DrawingBars.h"
#include "kelo/editing/fill/PaintTool.h"
#include "kelo/editing/gui/HistoryWindow.h"
#include "kelo/editing/gui/Icons.h"
#include "kelo/editing/gui/PaintOptions.h"
#include "kelo/editing/history/CBackup.h"
#include "kelo/editing/history/UndoMenu.h"
#include "kelo/document/palette/BuiltinPalettes.h"
#include "kelo/palette/gui/CPaletteDlg.h"
#include "kelo/palette/PaletteHistoryKinds.h"
#include "kelo/shell/SettingsLocation.h"
#include "kelo/base/SettingsStore.h"
#include "kelo/shell/ViewTable.h"
#include "kelo/shell/gui/FrameActivation.h"
#include "kelo/shell/gui/ImageWindow.h"
#include "kelo/shell/gui/LayerPropertiesDialog.h"
#include "kelo/shell/gui/LayerWindow.h"
#include "kelo/shell/gui/NewFileDialog.h"
#include "kelo/shell/gui/PositionWindow.h"
#include "kelo/shell/gui/ShellImageWindows.h"
#include "kelo/animation/gui/AnimationExports.h"
#include "kelo/animation/gui/CAnmFrameChild.h"
#include "kelo/animation/gui/CAnmPlayerWindow.h"
#include "kelo/animation/gui/FramePropertiesWindow.h"
#include "kelo/shell/gui/StoreSwitchDialog.h"
#include "kelo/shell/gui/WindowLayout.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

namespace kelo {
namespace {

// Keeps the Edit items in step with the history of the bound image.
class UndoItemsListener : public HistoryListener {
public:
    std::function<void()> changed;
    std::function<void()> destroyed;
    void historyChanged() override {
        if (changed) changed();
    }
    void historyDestroyed() override {
        if (destroyed) destroyed();
    }
};

UndoItemsListener& undoListener() {
    static UndoItemsListener listener;
    return listener;
}

// Large enough to read the title beside the window's buttons, however small the image.
QSize readableWindowSize(const QWidget* sub, const QString& title) {
    const int bar = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
    return {sub->fontMetrics().horizontalAdvance(title) + 5 * bar, 3 * bar + 48};
}

} // namespace

MainFrame::MainFrame(Options& options, DrawingState& state, SettingsLocation* location, QWidget* parent)
    : QMainWindow(parent), options_(options), state_(state), location_(location), commands_(this) {
    setWindowTitle("KELO");
    setObjectName("MainFrm");
    setAcceptDrops(true);
    mdi_ = new QMdiArea(this);
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    reporter_.setParent(this);
    reporter_.setStatusBar(statusBar());
    setAllocationReporter(&reporter_);
    windowLayout_ = std::make_unique<WindowLayout>(*this, options_);

    layerWindow_ = new LayerWindow(this);
    if (SettingsStore* s = settings()) layerWindow_->setOverlapName(s->readInt("Dialog\\Layer", "m_nOverlapName", 0));
    layerDock_ = addToolWindow(layerWindow_, "LayDlg", Qt::RightDockWidgetArea);
    historyWindow_ = new HistoryWindow(this);
    historyDock_ = addToolWindow(historyWindow_, "HstDlg", Qt::RightDockWidgetArea);
    ensurePaletteHistoryKinds();
    paletteWindow_ = new CPaletteDlg(reporter_, settings(), this);
    paletteWindow_->setDrawingState(&state_);
    connect(paletteWindow_, &CPaletteDlg::paletteChanged, this, [this] {
        if (ImageWindow* image = activeImage()) image->updateTitle();
    });
    connect(paletteWindow_, &CPaletteDlg::pixelsChanged, this, [this] { refreshTools(); });
    windowLayout_->addToolWindow({"ColorPal", paletteWindow_, QSize(), true, true, [this] {
                                      // at the right of the frame, at its full size, on the screen
                                      paletteWindow_->adjustSize();
                                      QPoint at(geometry().right() - paletteWindow_->width() - 16, geometry().top() + 120);
                                      if (const QScreen* s = screen()) {
                                          const QRect area = s->availableGeometry();
                                          at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - paletteWindow_->frameGeometry().width())));
                                          at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - paletteWindow_->frameGeometry().height())));
                                      }
                                      paletteWindow_->move(at);
                                  }});
    windowLayout_->addToolWindow({"LayDlg", layerDock_, QSize(211, 300), false});
    windowLayout_->addToolWindow({"HstDlg", historyDock_, QSize(230, 320), false});
    imageWindows_ = std::make_unique<ShellImageWindows>(*this);
    animationFrames_ = new CAnmFrameChild(*imageWindows_, state_, reporter_, appSettings().animation, settings(), this);
    animationFrames_->hide();
    windowLayout_->addToolWindow({"AnmFrm", animationFrames_, QSize(310, 400), false});
    windowLayout_->addToolWindow({"AnmPro", animationFrames_->propertiesWindow(), QSize(220, 350), false});
    animationPlayer_ = new CAnmPlayerWindow(*animationFrames_, *imageWindows_, appSettings().animation.player, reporter_,
                                            [this] { return options_.enable_scroll_center; }, this);
    animationPlayer_->hide();
    windowLayout_->addToolWindow({"AnmDlg", animationPlayer_, QSize(220, 280), false});
    auto* exports = new AnimationExports(animationFrames_->patternSet(), *imageWindows_, reporter_, settings(), this);
    animationFrames_->setExportHandler([exports](FrameExport kind) { exports->run(kind); });
    connect(paletteWindow_, &CPaletteDlg::paletteChanged, animationPlayer_, &CAnmPlayerWindow::sourcesChanged);
    positionWindow_ = new PositionWindow(reporter_, settings(), this);
    positionWindow_->hide();
    windowLayout_->addToolWindow({"PosDlg", positionWindow_, QSize(320, 320), false});

    connect(layerWindow_, &LayerWindow::commandTriggered, this,
            [this](int id) { runGuarded(layerCommandText(id), [&] { runLayerCommand(id); }); });
    connect(layerWindow_, &LayerWindow::visibilityToggled, this, [this](int index) {
        runGuarded(layerCommandText(ID_LAYER_SHOW), [&] { runLayerCommand(ID_LAYER_SHOW, index); });
    });
    connect(layerWindow_, &LayerWindow::editLayerChosen, this, [this](int index) {
        if (ImageWindow* image = activeImage()) {
            image->view().setEditLayer(index);
            refreshTools();
        }
    });
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this] { activeImageChanged(); });
    connect(this, &MainFrame::optionsChanged, this, &MainFrame::backupSettingsChanged);
    connect(mdi_, &QMdiArea::subWindowActivated, this, &MainFrame::scheduleFrameTitle);
    // Qt writes a maximised window's title into the frame's; ours follows.
    connect(this, &QWidget::windowTitleChanged, this, &MainFrame::scheduleFrameTitle);
    recentFiles_.setCapacity(options_.show_lastfile);
    if (SettingsStore* s = settings()) {
        recentFiles_.load(*s);
        shortcutKeys_.load(*s);
        gridPresets_.load(*s);
    }
    commands_.setShortcutKeys(&shortcutKeys_, this);
    undoListener().changed = [this] { updateUndoItems(); };
    undoListener().destroyed = [this] { boundImage_ = nullptr; };
    buildMenus();
    buildBars();
    new FrameActivation(this, options_);
    resize(1024, 768);
    activeImageChanged();
}

MainFrame::~MainFrame() {
    // The image windows go after this object: they must not call back into it.
    disconnect(mdi_, nullptr, this, nullptr);
    for (ImageWindow* image : images()) {
        disconnect(image, nullptr, this, nullptr);
        disconnect(image->parentWidget(), nullptr, this, nullptr);  // its sub-window's state changes
        viewTable().remove(&image->view());
        image->view().setToolDelegate(kToolFrameRect, nullptr);
    }
    delete animationPlayer_;  // before the frames it plays
    delete animationFrames_;  // before the image windows it reads go
    positionWindow_->showImage(nullptr);
    if (boundImage_) boundImage_->history().removeListener(&undoListener());
    boundImage_ = nullptr;
    sharedPaintTool().openImages = nullptr;
    undoListener().changed = nullptr;
    undoListener().destroyed = nullptr;
    paletteWindow_->bind(nullptr, nullptr, nullptr);
    if (allocationReporter() == &reporter_) setAllocationReporter(nullptr);
}

QDockWidget* MainFrame::addToolWindow(QWidget* window, const char* name, Qt::DockWidgetArea area) {
    auto* dock = new QDockWidget(window->windowTitle(), this);
    dock->setObjectName(name);
    dock->setWidget(window);
    addDockWidget(area, dock);
    dock->hide();
    return dock;
}

void MainFrame::buildMenus() {
    // The menu bar, left to right; each menu is built in its own file.
    buildFileMenu(menuBar()->addMenu(QString::fromUtf8("ﾌｧｲﾙ(&F)")));
    buildEditMenu(menuBar()->addMenu(QString::fromUtf8("編集(&E)")));
    viewMenu_ = menuBar()->addMenu(QString::fromUtf8("表示(&V)"));
    buildViewMenu(viewMenu_);
    buildLayerMenu(menuBar()->addMenu(QString::fromUtf8("ﾚｲﾔ(&L)")));
    buildSelectMenu(menuBar()->addMenu(QString::fromUtf8("選択範囲(&R)")));
    buildEffectsMenu(menuBar()->addMenu(QString::fromUtf8("特殊効果(&E)")));
    buildWindowMenu(menuBar()->addMenu(QString::fromUtf8("ｳｨﾝﾄﾞｳ(&W)")));
    buildSettingsMenu(menuBar()->addMenu(QString::fromUtf8("設定(&S)")));
    buildHelpMenu(menuBar()->addMenu(QString::fromUtf8("ﾍﾙﾌﾟ(&H)")));
    addToolCommands();
    addScrollCommands();
    for (QMenu* menu : menuBar()->findChildren<QMenu*>()) commands_.refreshOnShow(menu);
}

void MainFrame::buildBars() {
    // Every command with an icon of the set shows it, in the menus too.
    for (const auto& [name, action] : commands_.all())
        if (const QIcon icon = editorIcon(name.c_str()); !icon.isNull()) action->setIcon(icon);
    auto* main = addToolBar(QString::fromUtf8("ツールバー"));
    main->setObjectName("ToolBar");
    // The main toolbar; commands not built (yet) are left out. Null: a separator.
    const char* const kMainBar[] = {"ID_FILE_NEW",  "ID_FILE_OPEN",    "ID_FILE_SAVE",     nullptr,
                                    "ID_MENU_CUT",  "ID_MENU_COPY",    "ID_TOOLBAR_PASTE", nullptr,
                                    "ID_EDIT_UNDO", "ID_EDIT_REDO",    nullptr,            "ID_MENU_ZOOM_IN",
                                    "ID_MENU_ZOOM_OUT", "ID_ENABLE_GRID"};
    bool separate = false;
    for (const char* name : kMainBar) {
        QAction* a = name ? commands_.find(name) : nullptr;
        if (!name) {
            separate = !main->actions().isEmpty();
        } else if (a) {
            if (separate) main->addSeparator();
            separate = false;
            main->addAction(a);
        }
    }
    toolPalette_ = new ToolPalette(state_, this);
    addToolBar(Qt::LeftToolBarArea, toolPalette_);
    torn_ = new Torn(state_, this);
    addToolBar(Qt::TopToolBarArea, torn_);
    addToolBarBreak();
    optionBar_ = new OptionBar(state_, this);
    paintOptions_ = new PaintOptions(state_, optionBar_);
    optionBar_->addSeparator();
    optionBar_->addWidget(paintOptions_);
    addToolBar(Qt::TopToolBarArea, optionBar_);
    // The fill pen's texture comes from one of the open images.
    sharedPaintTool().openImages = [this] {
        std::vector<const CKelodrawDoc*> docs;
        for (ImageWindow* image : images()) docs.push_back(&image->document());
        return docs;
    };
    layerBar_ = new LayerBar(this);
    addToolBar(Qt::TopToolBarArea, layerBar_);
    const std::pair<const char*, QToolBar*> bars[] = {
        {"ToolBar", main}, {"ToolPalette", toolPalette_}, {"Torn", torn_}, {"OptionBar", optionBar_}, {"LayerBar", layerBar_}};
    for (const auto& [name, bar] : bars) windowLayout_->addBar(name, bar);
    addBarToggles(viewMenu_, main);
}

ImageWindow* MainFrame::activeImage() const {
    QMdiSubWindow* sub = mdi_->activeSubWindow();
    if (!sub) {
        const auto list = mdi_->subWindowList();
        if (list.size() == 1) sub = list.front();
    }
    return sub ? qobject_cast<ImageWindow*>(sub->widget()) : nullptr;
}

QList<ImageWindow*> MainFrame::images() const {
    QList<ImageWindow*> result;
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (auto* image = qobject_cast<ImageWindow*>(sub->widget())) result.append(image);
    return result;
}

bool MainFrame::windowLimitReached() { return !viewTable().checkWindowLimit(reporter_); }

ImageWindow* MainFrame::addDocument(std::unique_ptr<CKelodrawDoc> doc) {
    if (windowLimitReached()) return nullptr;
    auto* image = new ImageWindow(std::move(doc), state_, reporter_);
    if (!image->valid() || viewTable().add(&image->view(), reporter_) < 0) {
        delete image;
        return nullptr;
    }
    if (image->document().path.empty() && image->document().suggestedName.empty())
        image->setUntitledNumber(++untitledCount_);
    QMdiSubWindow* before = mdi_->currentSubWindow();
    const bool maximised = before && before->isMaximized();
    CKelodrawView* view = &image->view();
    QMdiSubWindow* sub = mdi_->addSubWindow(image);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->installEventFilter(this);
    connect(image, &ImageWindow::documentChanged, this, [this] { refreshTools(); });
    image->onSelectionMenu = [this](const QPoint& at) { showSelectionMenu(at); };
    connect(image, &QObject::destroyed, this, [this, view, image] {
        if (boundImage_ == image) boundImage_ = nullptr;
        if (viewTable().remove(view)) statusBar()->clearMessage();
        QMetaObject::invokeMethod(this, [this] { activeImageChanged(); }, Qt::QueuedConnection);
    });
    connect(image, &QWidget::windowTitleChanged, this, &MainFrame::scheduleFrameTitle);
    // Animation frames: capture on this image, its GIF frame records, its title and its closing.
    view->setToolDelegate(kToolFrameRect, &animationFrames_->captureTool());
    connect(image, &QWidget::windowTitleChanged, animationFrames_, &CAnmFrameChild::imagesChanged);
    connect(image, &ImageWindow::documentChanged, animationPlayer_, &CAnmPlayerWindow::sourcesChanged);
    connect(image, &ImageWindow::closing, this, [this, image] {
        animationFrames_->imageClosing(image->windowId(), image->title().toStdString(), image->document().path);
        QMetaObject::invokeMethod(animationFrames_, &CAnmFrameChild::imagesChanged, Qt::QueuedConnection);
    });
    connect(sub, &QMdiSubWindow::windowStateChanged, this, &MainFrame::scheduleFrameTitle);
    // A new window opens maximised when the one before it is (resizing it
    // would leave it without its frame).
    if (options_.enable_window_full || maximised) {
        sub->showMaximized();
    } else {
        sub->show();
        const QSize frame = sub->size() - sub->contentsRect().size();
        QSize size = sub->size();
        if (options_.enable_autosizing)
            size = image->canvas()->sizeHint().boundedTo(mdi_->viewport()->size() * 0.9) + frame;
        sub->resize(size.expandedTo(readableWindowSize(sub, image->windowTitle())));
    }
    applyPendingWindow(image, sub);
    attachBackup(image);
    mdi_->setActiveSubWindow(sub);
    activeImageChanged();
    if (!image->document().frameList.empty()) {
        animationFrames_->addImportedFrames(image->windowId());
        image->document().frameList.clear();
    }
    animationFrames_->imagesChanged();
    return image;
}

void MainFrame::scheduleFrameTitle() {
    // After Qt's own handling: it puts the title of a maximised window into the frame's.
    QTimer::singleShot(0, this, &MainFrame::updateFrameTitle);
}

void MainFrame::updateFrameTitle() {
    QString title = "KELO";
    QMdiSubWindow* sub = mdi_->currentSubWindow();
    if (auto* image = sub ? qobject_cast<ImageWindow*>(sub->widget()) : nullptr)
        title += sub->isMaximized() ? " - [" + image->windowTitle() + "]" : " - " + image->windowTitle();
    if (windowTitle() != title) setWindowTitle(title);
}

void MainFrame::handOver(const QString& fileName) {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
    if (!fileName.isEmpty()) openFile(fileName);
}

void MainFrame::activeImageChanged() {
    ImageWindow* image = activeImage();
    // Turning to another image finishes what was left open in the one before.
    if (image && image != lastActive_) {
        if (lastActive_) lastActive_->view().finishOpenWork();
        lastActive_ = image;
    }
    if (image != boundImage_) {
        if (boundImage_) boundImage_->history().removeListener(&undoListener());
        boundImage_ = image;
        if (image) image->history().addListener(&undoListener());
    }
    CKelodrawView* view = image ? &image->view() : nullptr;
    layerWindow_->setDocument(image ? &image->document() : nullptr, image ? image->showType() : 0);
    historyWindow_->setHistory(image ? &image->history() : nullptr);
    positionWindow_->showImage(image);
    if (image)
        paletteWindow_->bindView(&image->view());
    else
        paletteWindow_->bind(nullptr, nullptr, nullptr);
    if (optionBar_) optionBar_->setView(view);
    if (layerBar_) layerBar_->setView(view);
    updateOpenImages();
    updateUndoItems();
}

void MainFrame::updateOpenImages() {
    if (!paintOptions_) return;
    std::vector<std::pair<const CKelodrawDoc*, QString>> list;
    for (ImageWindow* image : images()) list.emplace_back(&image->document(), image->title());
    paintOptions_->setOpenImages(list);
}

void MainFrame::refreshTools() {
    ImageWindow* image = activeImage();
    layerWindow_->setDocument(image ? &image->document() : nullptr, image ? image->showType() : 0);
    if (layerBar_) layerBar_->sync();
    updateUndoItems();
}

bool MainFrame::confirmClose(ImageWindow* image) {
    image->view().finishOpenWork();  // a curve or chain left open is part of the image
    if (!image->document().modified) return true;
    const Answer answer = reporter_.question(
        QString::fromUtf8("%1 への変更を保存しますか?").arg(image->title()).toStdString(), "KELO", true,
        MessageIcon::Warning);
    if (answer == Answer::Cancel) return false;
    if (answer == Answer::Yes) return saveDocument(image, false);
    return true;
}

bool MainFrame::confirmCloseAll() {
    // A No leaves its image modified: when a later image says Cancel, every
    // image stays open as it was, and the next exit asks about each again.
    for (ImageWindow* image : images())
        if (!confirmClose(image)) return false;
    return true;
}

bool MainFrame::closeAllImages() {
    if (!confirmCloseAll()) return false;
    closeConfirmed_ = true;
    for (QMdiSubWindow* sub : mdi_->subWindowList()) sub->close();
    closeConfirmed_ = false;
    return true;
}

bool MainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close && !closeConfirmed_) {
        auto* sub = qobject_cast<QMdiSubWindow*>(watched);
        auto* image = sub ? qobject_cast<ImageWindow*>(sub->widget()) : nullptr;
        if (image && !confirmClose(image)) {
            event->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainFrame::closeEvent(QCloseEvent* event) {
    // Every modified image is asked about first; a Cancel keeps the frame and
    // every image as they were.
    if (!confirmCloseAll()) {
        event->ignore();
        return;
    }
    // The settings are saved as the frame starts to close.
    if (onClosing) onClosing();
    if (SettingsStore* s = settings()) recentFiles_.save(*s);
    saveSession();
    event->accept();
}

} // namespace kelo
