// The commands that scroll the active image (ID_WINDOW_SCROLL_*): by one image
// pixel, as the scroll bars' arrows do, or by one edit unit (the _EU_ ones).
// They sit in no menu; as commands of the main window they carry the shortcut
// keys of their names.
#include "kelo/shell/gui/MainFrame.h"

#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/shell/gui/ImageWindow.h"

#include <QAction>

namespace kelo {

void MainFrame::addScrollCommands() {
    struct Scroll {
        const char* name;
        int dx, dy;
        bool editUnit;
    };
    constexpr Scroll kScrolls[] = {
        {"ID_WINDOW_SCROLL_UP", 0, -1, false},      {"ID_WINDOW_SCROLL_DOWN", 0, 1, false},
        {"ID_WINDOW_SCROLL_LEFT", -1, 0, false},    {"ID_WINDOW_SCROLL_RIGHT", 1, 0, false},
        {"ID_WINDOW_SCROLL_EU_UP", 0, -1, true},    {"ID_WINDOW_SCROLL_EU_DOWN", 0, 1, true},
        {"ID_WINDOW_SCROLL_EU_LEFT", -1, 0, true},  {"ID_WINDOW_SCROLL_EU_RIGHT", 1, 0, true},
    };
    for (const Scroll& s : kScrolls) {
        const Scroll step = s;
        QAction* a = commands_.add(s.name, s.name, [this, step] {
            ImageWindow* image = activeImage();
            if (!image) return;
            CKelodrawView& view = image->view();
            const int ux = step.editUnit ? std::max(1, int(options_.eux)) : 1;
            const int uy = step.editUnit ? std::max(1, int(options_.euy)) : 1;
            view.setScroll(view.scrollX() + step.dx * ux, view.scrollY() + step.dy * uy);
        });
        commands_.enabledWhen(a, [this] { return activeImage() != nullptr; });
    }
}

} // namespace kelo
