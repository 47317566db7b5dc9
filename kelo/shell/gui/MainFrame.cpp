#include "kelo/shell/gui/MainFrame.h"

#include "kelo/document/FileDispatch.h"
#include "kelo/editing/LayerCommands.h"
#include "kelo/palette/BuiltinPalettes.h"
#include "kelo/document/NewDocument.h"
#include "kelo/shell/SettingsStore.h"
#include "kelo/shell/gui/ImageWindow.h"
#include "kelo/shell/gui/LayerPropertiesDialog.h"
#include "kelo/shell/gui/LayerWindow.h"
#include "kelo/shell/gui/NewFileDialog.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>

#include <cstdio>

namespace kelo {

MainFrame::MainFrame(Options& options, QWidget* parent) : QMainWindow(parent), options_(options) {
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
    layerDock_ = new QDockWidget(layerWindow_->windowTitle(), this);
    layerDock_->setObjectName("LayDlg");
    layerDock_->setWidget(layerWindow_);
    addDockWidget(Qt::RightDockWidgetArea, layerDock_);
    layerDock_->hide();
    connect(layerWindow_, &LayerWindow::commandTriggered, this, &MainFrame::runLayerCommand);
    connect(layerWindow_, &LayerWindow::editLayerChosen, this, [this](int index) {
        if (ImageWindow* image = activeImage()) {
            image->document().editLayer = static_cast<std::uint16_t>(index);
            image->layersChanged();
        }
    });
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this] { activeImageChanged(); });
    buildMenus();
    resize(1024, 768);
    activeImageChanged();
}

MainFrame::~MainFrame() {
    if (allocationReporter() == &reporter_) setAllocationReporter(nullptr);
}

void MainFrame::buildMenus() {
    QMenu* file = menuBar()->addMenu(QString::fromUtf8("ﾌｧｲﾙ(&F)"));
    auto addAction = [this](QMenu* menu, const char* text, QKeySequence key, auto slot) {
        QAction* a = menu->addAction(QString::fromUtf8(text));
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    addAction(file, "新規作成(&N)", QKeySequence::New, [this] { newDocument(); });
    addAction(file, "開く(&O)...", QKeySequence::Open, [this] {
        QStringList patterns;
        const QString path = QFileDialog::getOpenFileName(
            this, QString::fromUtf8("開く"),
            options_.m_bEnableSameDefaultFolder ? QString::fromStdString(options_.m_strReadFolder) : QString(),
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
    addAction(file, "終了(&X)", QKeySequence::Quit, [this] { close(); });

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
    window->addSeparator();
    addAction(window, "重ねて表示(&C)", QKeySequence(), [this] { mdi_->cascadeSubWindows(); });
    addAction(window, "並べて表示(&T)", QKeySequence(), [this] { mdi_->tileSubWindows(); });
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

bool MainFrame::windowLimitReached() {
    if (mdi_->subWindowList().size() < kMaxLayers) return false;
    char text[96];
    std::snprintf(text, sizeof text, "同時に %d 以上のウィンドウは作成出来ません", 128);
    reporter_.message(text, "KELO", MessageIcon::Error);
    return true;
}

ImageWindow* MainFrame::addDocument(std::unique_ptr<CKelodrawDoc> doc) {
    if (windowLimitReached()) return nullptr;
    auto* image = new ImageWindow(std::move(doc));
    QMdiSubWindow* sub = mdi_->addSubWindow(image);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->installEventFilter(this);
    connect(image, &ImageWindow::documentChanged, this, [this] { refreshTools(); });
    connect(image, &QObject::destroyed, this, [this] { QMetaObject::invokeMethod(this, [this] { activeImageChanged(); }, Qt::QueuedConnection); });
    if (options_.enable_window_full)
        sub->showMaximized();
    else
        sub->show();
    mdi_->setActiveSubWindow(sub);
    activeImageChanged();
    return image;
}

bool MainFrame::newDocument() {
    if (windowLimitReached()) return false;
    QStringList captions;
    for (const auto& c : builtinPaletteCaptions()) captions << QString::fromStdString(c);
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
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        auto* image = qobject_cast<ImageWindow*>(sub->widget());
        if (image && QString::fromStdString(image->document().path) == absolute) {
            mdi_->setActiveSubWindow(sub);
            return false;
        }
    }
    if (windowLimitReached()) return false;
    OpenResult result;
    OpenOptions options;
    if (!openByExtension(absolute.toStdString(), result, options, reporter_)) return false;
    bool first = true;
    for (auto& doc : result.documents) {
        if (first) doc->path = absolute.toStdString();
        doc->modified = !first;
        first = false;
        if (!addDocument(std::move(doc))) break;
    }
    return true;
}

bool MainFrame::saveDocument(ImageWindow* image, bool askName) {
    CKelodrawDoc& doc = image->document();
    QString path = QString::fromStdString(doc.path);
    if (askName || path.isEmpty()) {
        QString suggestion = path.isEmpty() ? image->title() + ".kel" : path;
        path = QFileDialog::getSaveFileName(this, QString::fromUtf8("名前を付けて保存"), suggestion,
                                            QString::fromUtf8("KELO形式 (*.kel);;GIF形式 (*.gif)"));
        if (path.isEmpty()) return false;
        if (fileExtension(path.toStdString()).empty()) path += ".kel";
    }
    SaveOptions options;
    if (!saveByExtension(doc, path.toStdString(), options, reporter_)) return false;
    if (fileExtension(path.toStdString()) == ".kel" || !options_.enable_kel_nochange) {
        doc.path = QFileInfo(path).absoluteFilePath().toStdString();
        doc.modified = false;
    }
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

void MainFrame::activeImageChanged() {
    ImageWindow* image = activeImage();
    layerWindow_->setDocument(image ? &image->document() : nullptr, image ? image->showType() : 0);
}

void MainFrame::refreshTools() { activeImageChanged(); }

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
    for (ImageWindow* image : images()) {
        if (!confirmClose(image)) {
            event->ignore();
            return;
        }
        image->document().modified = false;
    }
    if (onClosing) onClosing();
    if (SettingsStore* s = settings()) s->writeInt("Dialog\\Layer", "m_nOverlapName", layerWindow_->overlapName());
    event->accept();
}

} // namespace kelo
