// The palette window's file, export and clipboard commands and the
// registration list: file names are asked here, the work is
// kelo/palette/PaletteFileCommands.h's.
#include "kelo/palette/gui/CPaletteDlg.h"

#include "kelo/base/Allocation.h"
#include "kelo/editing/gui/FileFilters.h"
#include "kelo/editing/gui/PrivateClipboard.h"
#include "kelo/palette/PaletteClipboard.h"
#include "kelo/palette/PaletteFile.h"
#include "kelo/palette/PaletteImageImport.h"
#include "kelo/palette/PaletteText.h"
#include "kelo/palette/RegisteredPalettes.h"
#include "kelo/palette/gui/PaletteRegistDialog.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>

namespace kelo {
namespace {

QString askOpen(QWidget* parent, const char* filter) {
    return QFileDialog::getOpenFileName(parent, QString(), QString(), qtFileFilter(filter));
}

// A name without an extension gets `extension`.
QString askSave(QWidget* parent, const char* filter, const char* extension) {
    QString path = QFileDialog::getSaveFileName(parent, QString(), QString(), qtFileFilter(filter));
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += QLatin1String(extension);
    return path;
}

} // namespace

void CPaletteDlg::openPaletteFile() {
    ops_.cancelDrag();
    const QString path = askOpen(this, kPaletteFileFilter);
    if (!path.isEmpty()) kelo::openPaletteFile(ops_, path.toStdString(), messages());
}

void CPaletteDlg::savePaletteFile() {
    ops_.cancelDrag();
    const QString path = askSave(this, kPaletteFileFilter, ".pal");
    if (!path.isEmpty()) savePaletteAs(ops_, path.toStdString(), messages());
}

void CPaletteDlg::importFromImage() {
    ops_.cancelDrag();
    const QString path = askOpen(this, kPaletteImageFilter);
    if (!path.isEmpty()) importPaletteFromImage(ops_, path.toStdString(), messages());
}

void CPaletteDlg::exportPalette(PaletteExport kind) {
    ops_.cancelDrag();
    const bool html = kind == PaletteExport::Html;
    const QString path = askSave(this, html ? kPaletteHtmlFilter : kPaletteTextFilter, html ? ".htm" : ".txt");
    if (!path.isEmpty()) kelo::exportPalette(ops_, kind, path.toStdString(), messages());
}

void CPaletteDlg::importText() {
    ops_.cancelDrag();
    const QString path = askOpen(this, kPaletteTextFilter);
    if (!path.isEmpty()) importPaletteText(ops_, path.toStdString(), messages());
}

void CPaletteDlg::copyEntries(bool cut) {
    std::optional<std::string> record;
    runGuarded("CPaletteDlg::ClipboardWrite", [&] { record = copyPaletteEntries(ops_); });
    if (!record) return;
    if (!putPrivateRecord(*record)) {
        messages().message("クリップボードを開けませんでした", "KELO", MessageIcon::Warning);
        return;
    }
    if (cut) ops_.removeSelection(6);
}

void CPaletteDlg::pasteEntries() {
    const std::optional<std::string> record = takePrivateRecord();
    pastePaletteEntries(ops_, record ? std::optional<std::string_view>(*record) : std::nullopt, pasteAt_, messages());
}

void CPaletteDlg::updatePasteItem() {
    if (!paste_) return;
    const std::optional<std::string> record = ops_.hasDocument() ? takePrivateRecord() : std::nullopt;
    paste_->setEnabled(record && isPaletteRecord(*record));
}

void CPaletteDlg::editRegistration() {
    ops_.cancelDrag();
    PaletteRegistDialog dialog(loadRegisteredPalettes(store_), messages(), this);
    if (dialog.exec() == QDialog::Accepted) saveRegisteredPalettes(store_, dialog.entries());
}

} // namespace kelo
