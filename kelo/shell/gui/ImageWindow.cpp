#include "kelo/shell/gui/ImageWindow.h"

#include "kelo/editing/DrawingState.h"
#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/editing/gui/CanvasWidget.h"
#include "kelo/editing/gui/QtTextRenderer.h"
#include "kelo/editing/gui/TextDialog.h"
#include "kelo/editing/selection/ViewSelection.h"
#include "kelo/shell/Application.h"
#include "kelo/editing/history/CBackup.h"

#include <QFileInfo>
#include <QVBoxLayout>

#include <algorithm>

namespace kelo {

ImageWindow::ImageWindow(std::unique_ptr<CKelodrawDoc> doc, DrawingState& state, Reporter& reporter,
                         QWidget* parent)
    : QWidget(parent), doc_(std::move(doc)) {
    static std::uint64_t lastWindowId = 0;
    windowId_ = ++lastWindowId;
    setAttribute(Qt::WA_DeleteOnClose);
    auto view = std::make_unique<CKelodrawView>(*doc_, state, reporter);
    if (!view->initialise()) return;
    view_ = std::move(view);
    view_->history().setBackupUse(state.options.backup_use);
    view_->onLayerThumbnailChanged = [this] {
        updateTitle();
        emit documentChanged();
    };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    canvas_ = new CanvasWidget(view_.get(), this);
    layout->addWidget(canvas_);
    static QtTextRenderer fonts;
    ViewSelection& selection = view_->selection();
    selection.textRenderer = &fonts;
    selection.askText = [this](TextStyle& style) { return runTextDialog(this, settings(), style); };
    selection.onContextMenu = [this](int wx, int wy) {
        if (onSelectionMenu) onSelectionMenu(canvas_->viewport()->mapToGlobal(QPoint(wx, wy)));
    };
    resize(std::clamp(doc_->width + 40, 160, 900), std::clamp(doc_->height + 40, 120, 700));
    updateTitle();
}

ImageWindow::~ImageWindow() {
    emit closing();
    delete canvas_;  // it lets go of the view, which goes before the child widgets
}

CBackup& ImageWindow::history() { return view_->history(); }

UndoRecorder& ImageWindow::recorder() {
    UndoRecorder* recorder = view_->undoRecorder();
    return recorder ? *recorder : view_->history();
}

int ImageWindow::showType() const { return view_->layerShowType(); }

void ImageWindow::setShowType(int type) { view_->setLayerShowType(type); }

bool ImageWindow::continuousDrawing() const { return view_->state().tool == kToolContinuousDraw; }

void ImageWindow::layersChanged() {
    view_->layersChanged();
    updateTitle();
    emit documentChanged();
}

void ImageWindow::paletteChanged() {
    view_->paletteChanged();
    updateTitle();
}

void ImageWindow::repaintAll() {
    view_->repaintAll();
    updateTitle();
}

QString ImageWindow::title() const {
    if (doc_->path.empty()) {
        if (!doc_->suggestedName.empty()) return QString::fromStdString(doc_->suggestedName);
        const QString untitled = QString::fromUtf8("無題");
        return untitledNumber_ > 0 ? untitled + QString::number(untitledNumber_) : untitled;
    }
    return QFileInfo(QString::fromStdString(doc_->path)).fileName();
}

void ImageWindow::setUntitledNumber(int number) {
    untitledNumber_ = number;
    updateTitle();
}

void ImageWindow::updateTitle() { setWindowTitle(title() + (doc_->modified ? "*" : "")); }

} // namespace kelo
