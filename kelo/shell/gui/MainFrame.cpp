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
#include "kelo/editing/gui/PaintOptions.h"
#include "kelo/editing/history/CBackup.h"
#include "kelo/editing/history/UndoMenu.h"
#include "kelo/document/palette/BuiltinPalettes.h"
#include "kelo/palette/gui/CPaletteDlg.h"
#include "kelo/palette/PaletteHistoryKinds.h"
#include "kelo/shell/SettingsLocation.h"
#include "kelo/base/SettingsStore.h"
#include "kelo/shell/ViewTable.h"
#include "kelo/shell/gui/ImageWindow.h"
#include "kelo/shell/gui/LayerPropertiesDialog.h"
#include "kelo/shell/gui/LayerWindow.h"
#include "kelo/shell/gui/NewFileDialog.h"
#include "kelo/shell/gui/StoreSwitchDialog.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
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

QString fromUtf8(const std::string& s) { return QString::fromStdString(s); }

} // namespace

MainFrame::MainFrame(Options& options, DrawingState& state, SettingsLocation* location, QWidget* parent)
    : QMainWindow(parent), options_(options), state_(state), location_(location) {
    setWindowTitle("KELO");
    setObjectName("MainFrm");
    mdi_ = new QMdiArea(this);
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    reporter_.setParent(this);
    reporter_.setStatusBar(statusBar());
    setAllocationReporter(&reporter_);

    layerWindow_ = new LayerWindow(this);
    if (SettingsStore* s = settings()) layerWindow_->setOverlapName(s->readInt("Dialog\\Layer", "m_nOverlapName", 0));
    layerDock_ = addToolWindow(layerWindow_, "LayDlg", Qt::RightDockWidgetArea);
    layerDock_->resize(211, 300);
    historyWindow_ = new HistoryWindow(this);
    historyDock_ = addToolWindow(historyWindow_, "HstDlg", Qt::RightDockWidgetArea);
    ensurePaletteHistoryKinds();
    paletteWindow_ = new CPaletteDlg(reporter_, settings(), this);
    paletteWindow_->setDrawingState(&state_);
    connect(paletteWindow_, &CPaletteDlg::paletteChanged, this, [this] {
        if (ImageWindow* image = activeImage()) image->updateTitle();
    });
    connect(paletteWindow_, &CPaletteDlg::pixelsChanged, this, [this] { refreshTools(); });

    connect(layerWindow_, &LayerWindow::commandTriggered, this, &MainFrame::runLayerCommand);
    connect(layerWindow_, &LayerWindow::editLayerChosen, this, [this](int index) {
        if (ImageWindow* image = activeImage()) {
            image->view().setEditLayer(index);
            refreshTools();
        }
    });
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this] { activeImageChanged(); });
    recentFiles_.setCapacity(options_.show_lastfile);
    if (SettingsStore* s = settings()) recentFiles_.load(*s);
    undoListener().changed = [this] { updateUndoItems(); };
    undoListener().destroyed = [this] { boundImage_ = nullptr; };
    buildMenus();
    buildBars();
    resize(1024, 768);
    activeImageChanged();
}

MainFrame::~MainFrame() {
    // The image windows go after this object: they must not call back into it.
    for (ImageWindow* image : images()) {
        disconnect(image, nullptr, this, nullptr);
        viewTable().remove(&image->view());
    }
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
    auto addAction = [this](QMenu* menu, const char* text, QKeySequence key, auto slot) {
        QAction* a = menu->addAction(QString::fromUtf8(text));
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };

    QMenu* file = menuBar()->addMenu(QString::fromUtf8("ﾌｧｲﾙ(&F)"));
    addAction(file, "新規作成(&N)", QKeySequence::New, [this] { newDocument(); });
    addAction(file, "開く(&O)...", QKeySequence::Open, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, QString::fromUtf8("開く"),
            options_.m_bEnableSameDefaultFolder ? fromUtf8(options_.m_strReadFolder) : QString(),
            QString::fromUtf8("全ての画像ﾌｧｲﾙ (*.kel *.gif);;GIF形式 (*.gif);;KELO形式 (*.kel);;全てのﾌｧｲﾙ (*)"));
        if (path.isEmpty()) return;
        if (options_.m_bEnableSameDefaultFolder)
            options_.m_strReadFolder = QFileInfo(path).absolutePath().toStdString() + "/";
        openFile(path);
    });
    addAction(file, "上書き保存(&S)", QKeySequence::Save, [this] {
        if (ImageWindow* image = activeImage()) saveDocument(image, false);
    });
    addAction(file, "名前を付けて保存(&A)...", QKeySequence(), [this] {
        if (ImageWindow* image = activeImage()) saveDocument(image, true);
    });
    addAction(file, "閉じる(&C)", QKeySequence(), [this] {
        if (QMdiSubWindow* sub = mdi_->activeSubWindow()) sub->close();
    });
    file->addSeparator();
    QAction* storeSwitch = addAction(file, "設定ﾌｧｲﾙの保存先を設定(&I)...", QKeySequence(), [this] {
        if (location_) runStoreSwitchDialog(this, *location_, reporter_);
    });
    storeSwitch->setEnabled(location_ != nullptr);
    file->addSeparator();
    exitDeleteAction_ = addAction(file, "終了してレジストリデータを削除(&D)", QKeySequence(), [this] {
        if (!location_ || !location_->exitWithDeletionEnabled()) return;
        location_->requestDeletionAtExit();
        close();
    });
    QAction* recentSeparator = file->addSeparator();
    QAction* exitAction = addAction(file, "終了(&X)", QKeySequence::Quit, [this] { close(); });
    connect(file, &QMenu::aboutToShow, this, [this, file, recentSeparator, exitAction] {
        exitDeleteAction_->setEnabled(location_ && location_->exitWithDeletionEnabled());
        for (QAction* a : recentActions_) file->removeAction(a);
        qDeleteAll(recentActions_);
        recentActions_.clear();
        const auto& entries = recentFiles_.entries();
        for (int i = 0; i < int(entries.size()); ++i) {
            auto* a = new QAction(fromUtf8(recentFiles_.menuText(i)), file);
            const QString path = fromUtf8(entries[std::size_t(i)]);
            connect(a, &QAction::triggered, this, [this, path] { openFile(path); });
            file->insertAction(exitAction, a);
            recentActions_.append(a);
        }
        recentSeparator->setVisible(!entries.empty());
        if (!entries.empty()) {
            auto* line = new QAction(file);
            line->setSeparator(true);
            file->insertAction(exitAction, line);
            recentActions_.append(line);
        }
    });

    QMenu* edit = menuBar()->addMenu(QString::fromUtf8("編集(&E)"));
    undoAction_ = addAction(edit, "元に戻す(&U)", QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { undo(); });
    redoAction_ = addAction(edit, "やり直す(&R)", QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { redo(); });
    connect(edit, &QMenu::aboutToShow, this, &MainFrame::updateUndoItems);

    viewMenu_ = menuBar()->addMenu(QString::fromUtf8("表示(&V)"));
    const char* zoomTexts[11] = {"等倍(&1)", "2倍(&2)", "3倍(&3)", "4倍(&4)", "6倍(&6)", "8倍(&8)",
                                 "12倍", "16倍", "20倍", "24倍", "32倍"};
    QMenu* zoom = viewMenu_->addMenu(QString::fromUtf8("ズーム(&Z)"));
    auto* zoomGroup = new QActionGroup(this);
    for (int i = 0; i < 11; ++i) {
        const int id = ID_MENU_ZOOM_1 + i;
        QAction* a = addAction(zoom, zoomTexts[i], QKeySequence(), [this, id] {
            if (ImageWindow* image = activeImage()) image->view().onCommand(id);
        });
        a->setCheckable(true);
        a->setData(i);
        zoomGroup->addAction(a);
    }
    zoom->addSeparator();
    addAction(zoom, "拡大(&I)", QKeySequence(Qt::Key_Plus), [this] {
        if (ImageWindow* image = activeImage()) image->view().onCommand(ID_MENU_ZOOM_IN);
    });
    addAction(zoom, "縮小(&O)", QKeySequence(Qt::Key_Minus), [this] {
        if (ImageWindow* image = activeImage()) image->view().onCommand(ID_MENU_ZOOM_OUT);
    });
    connect(zoom, &QMenu::aboutToShow, this, [this, zoomGroup] {
        ImageWindow* image = activeImage();
        for (QAction* a : zoomGroup->actions()) {
            a->setEnabled(image != nullptr);
            a->setChecked(image && image->view().zoomIndex() == a->data().toInt());
        }
    });
    QAction* grid = addAction(viewMenu_, "グリッド(&G)", QKeySequence(Qt::CTRL | Qt::Key_G), [this] {
        if (ImageWindow* image = activeImage()) image->view().setGridVisible(!image->view().gridVisible());
    });
    grid->setCheckable(true);
    connect(viewMenu_, &QMenu::aboutToShow, this, [this, grid] {
        grid->setChecked(activeImage() && activeImage()->view().gridVisible());
    });
    viewMenu_->addSeparator();
    addAction(viewMenu_, "ｷｬﾝﾊﾞｽの大きさ変更(&C)...", QKeySequence(), [this] {
        if (ImageWindow* image = activeImage())
            if (runCanvasSizeDialog(this, image->view())) image->layersChanged();
    });

    QMenu* layer = menuBar()->addMenu(QString::fromUtf8("ﾚｲﾔ(&L)"));
    for (int id : {int(ID_LAYER_NEW), int(ID_LAYER_DELETE), int(ID_LAYER_SWAP_UP), int(ID_LAYER_SWAP_DOWN),
                   int(ID_LAYER_OVERLAP), int(ID_LAYER_SHOW), int(ID_LAYER_PROPERTY)}) {
        QAction* a = layer->addAction(QString::fromUtf8(layerCommandText(id)));
        a->setData(id);
        connect(a, &QAction::triggered, this, [this, id] { runLayerCommand(id); });
    }
    connect(layer, &QMenu::aboutToShow, this, [this, layer] {
        const CKelodrawDoc* doc = activeImage() ? &activeImage()->document() : nullptr;
        for (QAction* a : layer->actions())
            if (a->data().isValid()) a->setEnabled(layerCommandEnabled(a->data().toInt(), doc));
    });

    QMenu* window = menuBar()->addMenu(QString::fromUtf8("ｳｨﾝﾄﾞｳ(&W)"));
    QAction* layers = layerDock_->toggleViewAction();
    layers->setText(QString::fromUtf8("レイヤ管理(&L)"));
    window->addAction(layers);
    QAction* history = historyDock_->toggleViewAction();
    history->setText(QString::fromUtf8("履歴(&H)"));
    window->addAction(history);
    QAction* palette = addAction(window, "カラーパレット(&P)", QKeySequence(), [this](bool on) {
        paletteWindow_->setVisible(on);
    });
    palette->setCheckable(true);
    connect(window, &QMenu::aboutToShow, this, [this, palette] { palette->setChecked(paletteWindow_->isVisible()); });
    window->addSeparator();
    addAction(window, "重ねて表示(&C)", QKeySequence(), [this] { mdi_->cascadeSubWindows(); });
    addAction(window, "並べて表示(&T)", QKeySequence(), [this] { mdi_->tileSubWindows(); });
}

void MainFrame::buildBars() {
    auto* main = addToolBar(QString::fromUtf8("ツールバー"));
    main->setObjectName("ToolBar");
    main->addAction(undoAction_);
    main->addAction(redoAction_);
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
    for (QToolBar* bar : {static_cast<QToolBar*>(toolPalette_), static_cast<QToolBar*>(torn_),
                          static_cast<QToolBar*>(optionBar_), static_cast<QToolBar*>(layerBar_)})
        viewMenu_->addAction(bar->toggleViewAction());
    QAction* statusItem = viewMenu_->addAction(QString::fromUtf8("ステータスバー(&S)"));
    statusItem->setCheckable(true);
    statusItem->setChecked(true);
    connect(statusItem, &QAction::toggled, statusBar(), &QWidget::setVisible);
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
    CKelodrawView* view = &image->view();
    QMdiSubWindow* sub = mdi_->addSubWindow(image);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->installEventFilter(this);
    connect(image, &ImageWindow::documentChanged, this, [this] { refreshTools(); });
    connect(image, &QObject::destroyed, this, [this, view, image] {
        if (boundImage_ == image) boundImage_ = nullptr;
        if (viewTable().remove(view)) statusBar()->clearMessage();
        QMetaObject::invokeMethod(this, [this] { activeImageChanged(); }, Qt::QueuedConnection);
    });
    if (options_.enable_window_full) {
        sub->showMaximized();
    } else {
        sub->show();
        if (options_.enable_autosizing) {
            const QSize wanted = image->canvas()->sizeHint().boundedTo(mdi_->viewport()->size() * 0.9);
            sub->resize(wanted + (sub->size() - sub->contentsRect().size()));
        }
    }
    mdi_->setActiveSubWindow(sub);
    activeImageChanged();
    return image;
}

bool MainFrame::newDocument() {
    if (windowLimitReached()) return false;
    QStringList captions;
    for (const auto& c : builtinPaletteCaptions()) captions << fromUtf8(c);
    const NewFileValues stored = loadNewFileValues(settings(), int(captions.size()));
    NewFileDialog dialog(stored, captions, this);
    const bool ok = dialog.exec() == QDialog::Accepted;
    const NewFileValues values = dialog.values();
    saveNewFileValues(settings(), values);
    if (!ok) return false;
    Palette palette;
    builtinPalette(values.palette, palette);
    auto doc = createNewDocument(values, palette);
    if (!doc) return false;
    return addDocument(std::move(doc)) != nullptr;
}

bool MainFrame::openFile(const QString& path) {
    // The frame's image windows as the open flow sees them.
    struct Windows final : DocumentWindows {
        MainFrame& frame;
        const QString& absolute;  // the path asked for, as activateOpen's argument came from it
        Windows(MainFrame& f, const QString& a) : frame(f), absolute(a) {}
        bool activateOpen(const std::string&) override {
            for (QMdiSubWindow* sub : frame.mdi_->subWindowList()) {
                auto* image = qobject_cast<ImageWindow*>(sub->widget());
                if (image && fromUtf8(image->document().path) == absolute) {
                    frame.mdi_->setActiveSubWindow(sub);
                    return true;
                }
            }
            return false;
        }
        bool windowLimitReached() override { return frame.windowLimitReached(); }
        bool addDocument(std::unique_ptr<CKelodrawDoc> doc) override {
            return frame.addDocument(std::move(doc)) != nullptr;
        }
    };
    const QString absolute = QFileInfo(path).absoluteFilePath();
    Windows windows(*this, absolute);
    OpenOptions options;
    options.settings = settings();
    options.windowRoom = ViewTable::kSlots - viewTable().count();
    return openDocumentFile(absolute.toStdString(), options, windows, recentFiles_, reporter_);
}

bool MainFrame::saveDocument(ImageWindow* image, bool askName) {
    CKelodrawDoc& doc = image->document();
    QString path = fromUtf8(doc.path);
    const bool named = askName || path.isEmpty();  // the name dialog is shown
    if (named) {
        const QString suggestion = path.isEmpty() ? image->title() + ".kel" : path;
        path = QFileDialog::getSaveFileName(this, QString::fromUtf8("名前を付けて保存"), suggestion,
                                            QString::fromUtf8("KELO形式 (*.kel);;GIF形式 (*.gif)"));
        if (path.isEmpty()) return false;
        if (fileExtension(path.toStdString()).empty()) path += ".kel";
    }
    SaveOptions options;
    options.settings = settings();
    const std::string absolute = QFileInfo(path).absoluteFilePath().toStdString();
    if (!saveByExtension(doc, absolute, options, reporter_)) return false;
    if (named) recentFiles_.add(absolute);
    image->updateTitle();
    return true;
}

void MainFrame::runLayerCommand(int commandId) {
    ImageWindow* image = activeImage();
    if (!image) return;
    CKelodrawDoc& doc = image->document();
    if (!layerCommandEnabled(commandId, &doc)) return;
    LayerCommandContext ctx{doc, image->recorder(), reporter_, image->continuousDrawing(),
                            options_.m_bSelectedAreaShare, layerWindow_->overlapName()};
    bool changed = false;
    switch (commandId) {
    case ID_LAYER_NEW: changed = newLayer(ctx); break;
    case ID_LAYER_DELETE: changed = deleteLayer(ctx); break;
    case ID_LAYER_SWAP_UP: changed = swapLayer(ctx, -1); break;
    case ID_LAYER_SWAP_DOWN: changed = swapLayer(ctx, +1); break;
    case ID_LAYER_OVERLAP: changed = mergeDown(ctx); break;
    case ID_LAYER_SHOW: changed = toggleVisible(ctx); break;
    case ID_LAYER_PROPERTY: {
        LayerPropertiesDialog dialog(currentProperties(doc), doc.palette, this);
        if (dialog.exec() != QDialog::Accepted) return;
        applyProperties(ctx, dialog.values());
        changed = true;
        break;
    }
    default:
        if (commandId >= ID_LAYER_SHOW_TYPE_0 && commandId < ID_LAYER_SHOW_TYPE_0 + 6) {
            image->setShowType(commandId - ID_LAYER_SHOW_TYPE_0);
            changed = true;
        }
        break;
    }
    if (changed) image->layersChanged();
    refreshTools();
}

void MainFrame::undo() {
    ImageWindow* image = activeImage();
    if (!image) return;
    if (image->history().undo()) image->updateTitle();
    refreshTools();
}

void MainFrame::redo() {
    ImageWindow* image = activeImage();
    if (!image) return;
    if (image->history().redo()) image->updateTitle();
    refreshTools();
}

void MainFrame::handOver(const QString& fileName) {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
    if (!fileName.isEmpty()) openFile(fileName);
}

void MainFrame::updateUndoItems() {
    ImageWindow* image = activeImage();
    CanvasBusyState busy;
    if (image) {
        busy.continuousDrawing = image->continuousDrawing();
        busy.lineChainOpen = image->view().lineChainOpen();
        busy.bezierOpen = image->view().bezierOpen();
        busy.polygonSelecting = image->view().polygonSelecting();
    }
    const UndoMenuState s = undoMenuState(image ? &image->history() : nullptr, busy);
    undoAction_->setText(fromUtf8(s.undoText));
    redoAction_->setText(fromUtf8(s.redoText));
    // The toolbar buttons show the action alone; the kind name is in their tooltip.
    undoAction_->setIconText(QString::fromUtf8("元に戻す"));
    redoAction_->setIconText(QString::fromUtf8("やり直す"));
    undoAction_->setToolTip(fromUtf8(s.undoText).replace("&", "").replace('\t', ' '));
    redoAction_->setToolTip(fromUtf8(s.redoText).replace("&", "").replace('\t', ' '));
    undoAction_->setEnabled(s.undoEnabled);
    redoAction_->setEnabled(s.redoEnabled);
}

void MainFrame::activeImageChanged() {
    ImageWindow* image = activeImage();
    if (image != boundImage_) {
        if (boundImage_) boundImage_->history().removeListener(&undoListener());
        boundImage_ = image;
        if (image) image->history().addListener(&undoListener());
    }
    CKelodrawView* view = image ? &image->view() : nullptr;
    layerWindow_->setDocument(image ? &image->document() : nullptr, image ? image->showType() : 0);
    historyWindow_->setHistory(image ? &image->history() : nullptr);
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
    if (!image->document().modified) return true;
    const Answer answer = reporter_.question(
        QString::fromUtf8("%1 への変更を保存しますか?").arg(image->title()).toStdString(), "KELO", true,
        MessageIcon::Warning);
    if (answer == Answer::Cancel) return false;
    if (answer == Answer::Yes) return saveDocument(image, false);
    return true;
}

bool MainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close) {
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
    // The settings are saved first, as the frame starts to close.
    if (onClosing) onClosing();
    if (SettingsStore* s = settings()) recentFiles_.save(*s);
    for (ImageWindow* image : images()) {
        if (!confirmClose(image)) {
            event->ignore();
            return;
        }
        image->document().modified = false;
    }
    event->accept();
}

} // namespace kelo
