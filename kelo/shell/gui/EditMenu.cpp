// The Edit menu: undo and redo; the clipboard commands of the selection
// (copy, cut, the layer copies, the pastes, the text copies) and the
// selection files.
#include "kelo/shell/gui/MainFrame.h"

#include "kelo/base/PrivateClipboard.h"
#include "kelo/editing/LayerCommands.h"
#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/editing/clipboard/PasteFile.h"
#include "kelo/editing/clipboard/SelectionClipboard.h"
#include "kelo/editing/clipboard/SelectionFile.h"
#include "kelo/editing/gui/DesktopClipboard.h"
#include "kelo/editing/gui/FileFilters.h"
#include "kelo/editing/gui/Icons.h"
#include "kelo/editing/gui/PrivateClipboard.h"
#include "kelo/editing/history/CBackup.h"
#include "kelo/editing/history/UndoMenu.h"
#include "kelo/editing/selection/ViewSelection.h"
#include "kelo/shell/gui/ImageWindow.h"
#include "kelo/shell/gui/LayerWindow.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

namespace kelo {
namespace {
QString fromUtf8(const std::string& s) { return QString::fromStdString(s); }
} // namespace

void MainFrame::buildEditMenu(QMenu* edit) {
    QAction* undoAction = commands_.add("ID_EDIT_UNDO", "元に戻す(&U)", [this] { undo(); });
    edit->addAction(undoAction);
    QAction* redoAction = commands_.add("ID_EDIT_REDO", "やり直す(&R)", [this] { redo(); });
    edit->addAction(redoAction);
    connect(edit, &QMenu::aboutToShow, this, &MainFrame::updateUndoItems);
    edit->addSeparator();
    buildClipboardCommands(edit);
}

void MainFrame::buildClipboardCommands(QMenu* edit) {
    auto hasImage = [this] { return activeImage() != nullptr; };
    auto hasSelection = [this] { return activeImage() && activeImage()->view().selection().exists(); };
    auto add = [&](const char* name, const char* caption, std::function<void()> run, std::function<bool()> enabled) {
        QAction* a = commands_.add(name, caption, std::move(run));
        if (enabled) commands_.enabledWhen(a, std::move(enabled));
        edit->addAction(a);
        return a;
    };
    auto copy = [this](CopySource source) {
        ImageWindow* image = activeImage();
        SelectionCopy c;
        return image && copySelection(image->view(), source, c) && putSelectionCopy(c);
    };
    add("ID_MENU_CUT", "切り取り(&T)", [this, copy] {
        ImageWindow* image = activeImage();
        if (image && copy(CopySource::Selection) && cutSelection(image->view())) image->updateTitle();
        refreshTools();
    }, hasImage);
    add("ID_MENU_COPY", "コピー(&C)", [copy] { copy(CopySource::Selection); }, hasImage);
    add("ID_MENU_COPY_LAYER_VIEW", "表示レイヤを重ねてコピー", [copy] { copy(CopySource::VisibleLayers); }, hasImage);
    add("ID_MENU_COPY_LAYER_ALL", "全レイヤを重ねてコピー", [copy] { copy(CopySource::AllLayers); }, hasImage);
    edit->addSeparator();
    add("ID_MENU_PASTE2", "貼り付け(&P)", [this] { pasteIntoImage({}); }, hasImage);
    add("ID_MENU_PASTE_COLOR_INDEX", "色番号のまま貼り付け", [this] {
        PasteRequest r;
        r.colourIndex = true;
        pasteIntoImage(r);
    }, hasImage)->setStatusTip(QString::fromUtf8("近時色検索をせずに、色番号をそのまま貼りつけます"));
    add("ID_MENU_PASTE_FILE", "ファイルから貼り付け(&F)...", [this] {
        ImageWindow* image = activeImage();
        if (!image || image->continuousDrawing()) return;
        const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), qtFileFilter(kPasteFileFilter));
        image = activeImage();
        if (path.isEmpty() || !image) return;
        if (pasteImageFile(image->view(), path.toStdString())) image->updateTitle();
        refreshTools();
    }, hasImage);
    add("ID_MENU_PASTE_NEW", "新しいウィンドウへ貼り付け", [this] { pasteNewImage(); }, nullptr);
    add("ID_MENU_PASTE_NEW_LAYER", "新しいレイヤに貼り付け", [this] { pasteIntoImage({}, true); }, hasImage);
    // The toolbar's paste button pastes into the image or, with
    // enable_paste_type 1, as a new image.
    QAction* button = commands_.add("ID_TOOLBAR_PASTE", "貼り付け", [this] {
        if (options_.enable_paste_type == 1)
            pasteNewImage();
        else
            pasteIntoImage({});
    });
    button->setIcon(editorIcon("ID_MENU_PASTE2"));
    commands_.enabledWhen(button, [this] { return options_.enable_paste_type == 1 || activeImage(); });
    edit->addSeparator();
    add("ID_MENU_SELECTED_SAVE", "選択範囲の保存(&S)...", [this] {
        ImageWindow* image = activeImage();
        if (!image || !image->view().selection().exists()) return;
        QString path = QFileDialog::getSaveFileName(this, QString(), QString(), qtFileFilter(kSelectionFileFilter));
        if (path.isEmpty() || !activeImage()) return;
        if (QFileInfo(path).suffix().isEmpty()) path += ".sel";
        saveViewSelection(activeImage()->view(), path.toStdString());
    }, hasSelection);
    add("ID_MENU_SELECTED_LOAD", "選択範囲の読み込み(&L)...", [this] {
        if (!activeImage()) return;
        const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), qtFileFilter(kSelectionFileFilter));
        // Asked again: the active image may have changed while the dialog was open.
        ImageWindow* image = activeImage();
        if (path.isEmpty() || !image) return;
        if (loadViewSelection(image->view(), path.toStdString())) image->updateTitle();
        refreshTools();
    }, hasImage);
    auto textCopy = [this](bool sizes) {
        ImageWindow* image = activeImage();
        if (!image || !image->view().selection().exists()) return;
        const CanvasRect& b = image->view().selection().area().bounds();
        putClipboardText(sizes ? selectionSizeText(b) : selectionCornersText(b));
    };
    add("ID_MENU_SELECTED_TEXT_COPY", "選択範囲の座標をコピー", [textCopy] { textCopy(false); }, hasSelection);
    add("ID_MENU_SELECTED_TEXT_COPY_2", "選択範囲の位置と大きさをコピー", [textCopy] { textCopy(true); }, hasSelection);
}

bool MainFrame::takePicture(ClipboardPicture& picture) {
    switch (takeClipboardPicture(picture, reporter_)) {
    case PictureTake::Taken: return true;
    case PictureTake::None: reporter_.message("張り付けに失敗しました。", "KELO", MessageIcon::Warning); return false;
    case PictureTake::Refused: return false;
    }
    return false;
}

void MainFrame::pasteIntoImage(PasteRequest request, bool intoNewLayer) {
    ImageWindow* image = activeImage();
    if (!image || image->continuousDrawing()) return;
    // The picture first: without one nothing changes (no new layer either).
    ClipboardPicture picture;
    if (!takePicture(picture) || !(image = activeImage())) return;
    const std::optional<std::string> shape = takePrivateRecord();
    if (intoNewLayer) {
        image->view().finishOpenWork();
        LayerCommandContext ctx{image->document(), image->recorder(), reporter_, image->continuousDrawing(),
                                options_.m_bSelectedAreaShare, layerWindow_->overlapName()};
        if (!newLayerOfKind(ctx, kPasteLayerKind)) return;
        image->layersChanged();
        request.record = false;  // the new layer's entry takes the paste away with it
    }
    const bool pasted =
        pasteSelection(image->view(), picture, shape ? std::optional<std::string_view>(*shape) : std::nullopt, request);
    if (pasted || intoNewLayer) image->updateTitle();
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
    commands_.find("ID_EDIT_UNDO")->setText(fromUtf8(s.undoText));
    commands_.find("ID_EDIT_REDO")->setText(fromUtf8(s.redoText));
    // The toolbar buttons show the action alone; the kind name is in their tooltip.
    commands_.find("ID_EDIT_UNDO")->setIconText(QString::fromUtf8("元に戻す"));
    commands_.find("ID_EDIT_REDO")->setIconText(QString::fromUtf8("やり直す"));
    commands_.find("ID_EDIT_UNDO")->setToolTip(fromUtf8(s.undoText).replace("&", "").replace('\t', ' '));
    commands_.find("ID_EDIT_REDO")->setToolTip(fromUtf8(s.redoText).replace("&", "").replace('\t', ' '));
    commands_.find("ID_EDIT_UNDO")->setEnabled(s.undoEnabled);
    commands_.find("ID_EDIT_REDO")->setEnabled(s.redoEnabled);
}

} // namespace kelo
