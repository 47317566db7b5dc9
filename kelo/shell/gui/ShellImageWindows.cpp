#include "kelo/shell/gui/ShellImageWindows.h"

#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/shell/gui/ImageWindow.h"
#include "kelo/shell/gui/MainFrame.h"

#include <QFileInfo>

namespace kelo {
namespace {

ImageWindow* find(const MainFrame& frame, ImageWindowId id) {
    for (ImageWindow* image : frame.images())
        if (image->windowId() == id) return image;
    return nullptr;
}

} // namespace

std::vector<ImageWindowId> ShellImageWindows::windows() const {
    std::vector<ImageWindowId> ids;
    for (ImageWindow* image : frame_.images()) ids.push_back(image->windowId());
    return ids;
}

CKelodrawDoc* ShellImageWindows::document(ImageWindowId window) const {
    ImageWindow* image = find(frame_, window);
    return image ? &image->document() : nullptr;
}

std::string ShellImageWindows::title(ImageWindowId window) const {
    ImageWindow* image = find(frame_, window);
    return image ? image->title().toStdString() : std::string();
}

std::optional<ImageViewport> ShellImageWindows::viewport(ImageWindowId window) const {
    ImageWindow* image = find(frame_, window);
    if (!image) return std::nullopt;
    const CKelodrawView& view = image->view();
    return ImageViewport{view.zoom(), view.clientWidth(), view.clientHeight(), view.scrollX(), view.scrollY()};
}

void ShellImageWindows::scrollImage(ImageWindowId window, int x, int y) {
    if (ImageWindow* image = find(frame_, window)) image->view().setScroll(x, y);
}

bool ShellImageWindows::openFile(const std::string& path) {
    const QString name = QString::fromStdString(path);
    if (frame_.openFile(name)) return true;
    // A file that is open already is only activated.
    const std::string absolute = QFileInfo(name).absoluteFilePath().toStdString();
    for (ImageWindow* image : frame_.images())
        if (image->document().path == absolute) return true;
    return false;
}

} // namespace kelo
