// The File menu's commands that write pictures besides the document itself:
// the edit layer or every layer as BMP or PNG, the PNG and GIF exports, and
// one icon file of several open images.
#include "kelo/shell/gui/MainFrame.h"

#include "kelo/animation/gui/GifExportDialog.h"
#include "kelo/document/formats/FileFilters.h"
#include "kelo/document/formats/LayerSave.h"
#include "kelo/document/gui/ExportDialog.h"
#include "kelo/document/gui/FileDialogFilters.h"
#include "kelo/document/gui/IconSaveDialog.h"
#include "kelo/editing/DrawingState.h"
#include "kelo/shell/Application.h"
#include "kelo/shell/ProgramPlugins.h"
#include "kelo/shell/gui/ImageWindow.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>

namespace kelo {

void MainFrame::addPictureSaveCommands(QMenu* file) {
    // The name for a per-layer save (the dialog asks before replacing a file).
    auto layerFileName = [this] {
        return QFileDialog::getSaveFileName(this, QString::fromUtf8("名前を付けて保存"), QString(),
                                            qtFileFilters(layerSaveFilters()).join(";;"));
    };
    auto withImage = [this](QAction* a) {
        commands_.enabledWhen(a, [this] { return activeImage() != nullptr; });
        return a;
    };
    file->addSeparator();
    file->addAction(withImage(commands_.add("ID_FILE_NOWLAYER_SAVE_AS", "編集ﾚｲﾔを保存(&Y)...", [this, layerFileName] {
        ImageWindow* image = activeImage();
        if (!image) return;
        const QString path = layerFileName();
        if (!path.isEmpty()) saveEditLayerPicture(image->document(), path.toStdString(), reporter_);
    })));
    file->addAction(withImage(commands_.add("ID_FILE_EVERYLAYER_SAVE_AS", "全ﾚｲﾔを連番で保存(&B)...", [this, layerFileName] {
        ImageWindow* image = activeImage();
        if (!image) return;
        const QString path = layerFileName();
        if (!path.isEmpty()) saveEveryLayerPicture(image->document(), path.toStdString(), reporter_);
    })));
    file->addAction(withImage(commands_.add("ID_FILE_PNG_AS", "PNG形式でｴｸｽﾎﾟｰﾄ(&P)...", [this] {
        if (ImageWindow* image = activeImage())
            runPngExportDialog(this, image->document(), state_.col2, settings(), reporter_);
    })));
    file->addAction(withImage(commands_.add("ID_FILE_GIF_AS", "GIF形式でｴｸｽﾎﾟｰﾄ(&G)...", [this] {
        if (ImageWindow* image = activeImage())
            runGifExportDialog(this, image->document(), state_.col2, settings(), reporter_);
    })));
    file->addAction(withImage(commands_.add("ID_FILE_ICON_AS", "複数画像をｱｲｺﾝとして保存(&K)...", [this] {
        std::vector<IconSource> sources;
        for (ImageWindow* image : images()) sources.push_back({&image->document(), image->title(), state_.col2});
        runIconSaveDialog(this, sources, reporter_);
    })));
    file->addSeparator();
}

std::vector<FileTypeFilter> MainFrame::readerPluginTypes() const { return programReaderPlugins().fileTypes(); }

} // namespace kelo
