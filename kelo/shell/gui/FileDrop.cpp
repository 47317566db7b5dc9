// Files dropped onto the main window open as if chosen in the open dialog.
#include "kelo/shell/gui/MainFrame.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace kelo {
namespace {

QStringList droppedFiles(const QMimeData* data) {
    QStringList files;
    if (!data) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
    return files;
}

} // namespace

void MainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainFrame::dropEvent(QDropEvent* event) {
    const QStringList files = droppedFiles(event->mimeData());
    if (files.isEmpty()) return;
    event->acceptProposedAction();
    // Opened once the drop is over: a message about a file must not hold the drag's source.
    QTimer::singleShot(0, this, [this, files] {
        for (const QString& file : files) runGuarded("ID_FILE_OPEN", [&] { openFile(file); });
    });
}

} // namespace kelo
