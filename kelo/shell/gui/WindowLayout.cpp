#include "kelo/shell/gui/WindowLayout.h"

#include "kelo/base/Options.h"
#include "kelo/base/SettingsStore.h"

#include <QDockWidget>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include <memory>

namespace kelo {
namespace {

constexpr const char* kFrameName = "MainFrm";
constexpr const char* kPaletteName = "ColorPal";
constexpr const char* kLayoutKey = "layout";

QRect toQt(const WindowRect& r) { return QRect(r.left, r.top, r.width(), r.height()); }
WindowRect fromQt(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

// A stored screen rectangle that still meets a screen well enough to be seen.
bool onSomeScreen(const QRect& rect) {
    if (rect.width() <= 0 || rect.height() <= 0) return false;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect seen = screen->availableGeometry().intersected(rect);
        if (seen.width() >= 32 && seen.height() >= 16) return true;
    }
    return false;
}

} // namespace

WindowLayout::WindowLayout(QMainWindow& frame, const Options& options) : frame_(frame), options_(options) {}

void WindowLayout::addBar(const char* name, QToolBar* bar) { bars_.push_back({name, bar}); }

void WindowLayout::addToolWindow(ToolWindow window) {
    window.window->setObjectName(window.name);
    if (!window.defaultSize.isEmpty()) window.window->resize(window.defaultSize);
    window.window->hide();
    windows_.push_back(window);
    if (restoredFrom_) restoreToolWindow(*restoredFrom_, window);
}

WindowStateSections WindowLayout::sections() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->size() : QSize();
    return WindowStateSections(options_.m_bSaveWindowEverySize, size.width(), size.height());
}

// ---- saving ----

WindowRecord WindowLayout::captureWindow(const ToolWindow& window) const {
    WindowRecord r;
    QWidget* w = window.window;
    r.visible = !w->isHidden();
    r.showCommand = r.visible ? kShowNormal : kShowHidden;
    auto* dock = qobject_cast<QDockWidget*>(w);
    if (dock && !dock->isFloating()) r.dockArea = int(frame_.dockWidgetArea(dock));
    r.normal = fromQt(w->geometry());
    return r;
}

void WindowLayout::save(SettingsStore& store) const {
    const WindowStateSections s = sections();
    for (const ToolWindow& w : windows_)
        if (std::string_view(w.name) == kPaletteName) writeWindowRecord(store, s.window(w.name), captureWindow(w));
    if (!frame_.isMinimized()) {
        WindowRecord r;
        r.visible = true;
        r.showCommand = (frame_.isMaximized() || frame_.isFullScreen()) ? kShowMaximised : kShowNormal;
        r.normal = fromQt(frame_.isVisible() ? frame_.normalGeometry() : frame_.geometry());
        writeWindowRecord(store, s.window(kFrameName), r);
        store.writeString(s.window(kFrameName), kLayoutKey, frame_.saveState().toBase64().toStdString());
        for (const Bar& b : bars_) {
            BarRecord r;
            r.floating = b.bar->isFloating();
            r.dockArea = r.floating ? 0 : int(frame_.toolBarArea(b.bar));
            r.left = b.bar->geometry().left();
            r.top = b.bar->geometry().top();
            r.visible = !b.bar->isHidden();
            writeBarRecord(store, s.bar(b.name), r);
        }
    }
    for (const ToolWindow& w : windows_)
        if (std::string_view(w.name) != kPaletteName) writeWindowRecord(store, s.window(w.name), captureWindow(w));
    store.writeInt(s.window("StatusBar"), "show", frame_.statusBar()->isHidden() ? 0 : 1);
}

// ---- restoring ----

void WindowLayout::restoreFrame(SettingsStore& store) {
    const WindowStateSections s = sections();
    if (const auto r = readWindowRecord(store, s.window(kFrameName))) {
        if (onSomeScreen(toQt(r->normal))) frame_.setGeometry(toQt(r->normal));
        showMaximised_ = r->showCommand == kShowMaximised || (r->flags & 2) != 0;
    }
    if (!options_.enable_save_window_status) return;
    const std::string layout = store.readString(s.window(kFrameName), kLayoutKey, "");
    exactLayout_ = !layout.empty() && frame_.restoreState(QByteArray::fromBase64(QByteArray::fromStdString(layout)));
    std::vector<std::pair<std::string, BarRecord>> records;
    for (const Bar& b : bars_) {
        const auto r = readBarRecord(store, s.bar(b.name));
        if (!r) continue;
        if (r->floating && b.bar->isFloating() && onSomeScreen(QRect(r->left, r->top, 16, 16)))
            b.bar->move(r->left, r->top);
        records.emplace_back(b.name, *r);
    }
    if (!exactLayout_) dockBarsFromRecords(records);
    for (const Bar& b : bars_)
        for (const auto& [name, r] : records)
            if (name == b.name) b.bar->setVisible(r.visible);
    if (store.readInt(s.window("StatusBar"), "show", 1) == 0) frame_.statusBar()->hide();
}

void WindowLayout::dockBarsFromRecords(const std::vector<std::pair<std::string, BarRecord>>& records) {
    for (int area : {kDockTop, kDockBottom, kDockLeft, kDockRight}) {
        const auto lines = dockingLines(area, records);
        for (std::size_t line = 0; line < lines.size(); ++line) {
            if (line > 0) frame_.addToolBarBreak(Qt::ToolBarArea(area));
            for (const std::string& name : lines[line])
                for (const Bar& b : bars_)
                    if (b.name == name) frame_.addToolBar(Qt::ToolBarArea(area), b.bar);
        }
    }
}

void WindowLayout::showFrame() {
    if (showMaximised_)
        frame_.showMaximized();
    else
        frame_.show();
}

void WindowLayout::placeByDefault(const ToolWindow& window) {
    if (window.placeByDefault) window.placeByDefault();
    // A docked window first shown takes its default size across its side, not
    // whatever its contents would like.
    auto* dock = qobject_cast<QDockWidget*>(window.window);
    if (dock && !window.defaultSize.isEmpty()) {
        auto sized = std::make_shared<QMetaObject::Connection>();
        *sized = QObject::connect(dock, &QDockWidget::visibilityChanged, dock, [this, dock, window, sized](bool shown) {
            if (!shown) return;
            QObject::disconnect(*sized);
            if (dock->isFloating()) return;
            const Qt::DockWidgetArea area = frame_.dockWidgetArea(dock);
            const bool sides = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
            frame_.resizeDocks({dock}, {sides ? window.defaultSize.width() : window.defaultSize.height()},
                               sides ? Qt::Horizontal : Qt::Vertical);
        });
    }
    window.window->setVisible(window.shownByDefault);
}

void WindowLayout::applyWindow(const ToolWindow& window, const WindowRecord& r) {
    QWidget* w = window.window;
    QRect rect = toQt(r.normal);
    if (window.positionOnly) {
        if (!w->testAttribute(Qt::WA_Resized)) w->adjustSize();  // the size it shows with
        rect.setSize(w->size());
    }
    auto* dock = qobject_cast<QDockWidget*>(w);
    if (dock && r.dockArea != 0) {
        if (!exactLayout_) {
            const auto area = Qt::DockWidgetArea(r.dockArea);
            dock->setFloating(false);
            frame_.addDockWidget(area, dock);
            const bool sides = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
            frame_.resizeDocks({dock}, {sides ? rect.width() : rect.height()}, sides ? Qt::Horizontal : Qt::Vertical);
        }
    } else {
        if (dock) dock->setFloating(true);
        if (onSomeScreen(rect)) w->setGeometry(rect);
    }
    w->setVisible(r.visible);
}

void WindowLayout::restoreToolWindow(SettingsStore& store, const ToolWindow& window) {
    const auto r = options_.enable_save_window_status ? readWindowRecord(store, sections().window(window.name))
                                                       : std::nullopt;
    if (r)
        applyWindow(window, *r);
    else
        placeByDefault(window);
}

void WindowLayout::restoreToolWindows(SettingsStore& store) {
    for (const ToolWindow& w : windows_) restoreToolWindow(store, w);
    restoredFrom_ = &store;
}

void WindowLayout::moveFloatingInside() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint origin = screen ? screen->availableGeometry().topLeft() : QPoint(0, 0);
    for (const Bar& b : bars_)
        if (b.bar->isFloating()) b.bar->move(origin);
    for (const ToolWindow& w : windows_)
        if (auto* dock = qobject_cast<QDockWidget*>(w.window); dock && dock->isFloating()) dock->move(origin);
}

} // namespace kelo
