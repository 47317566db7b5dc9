#pragma once
// The running loupe: the record (vistrel::Lupe), its window, the repaint
// thread and the screen services, wired together on the interface thread.
// Everything the repaint thread asks for arrives here as a queued call.
#include <QObject>
#include <QPointer>

#include <memory>

#include "vistrel/Lupe.h"
#include "vistrel/RepaintThread.h"
#include "vistrel/gui/LupeWindow.h"
#include "vistrel/x11/X11Screen.h"

namespace kelo {
class ProfileFile;
}

namespace vistrel {

class LupeController : public QObject, public LupeHost, public RepaintTarget {
    Q_OBJECT
public:
    // The screens: one for the interface thread, one (capturing) for the
    // repaint thread.
    LupeController(std::unique_ptr<x11::X11Screen> screen, std::unique_ptr<x11::X11Screen> captureScreen);
    ~LupeController() override;

    // Loads the settings of `ini`, shows the loupe and starts the repaint thread.
    void start(const kelo::ProfileFile& ini);
    // Stops the repaint thread (the loupe is closing); idempotent.
    void stop();
    Lupe& lupe() { return lupe_; }
    LupeWindow& window() { return window_; }

    // LupeHost
    void applyWindow(const LupeSettings& s, bool shown) override;
    void closeLupe() override;
    void raiseLupe() override;
    void showDialog(LupeDialog dialog) override;
    MonitorLayout monitors() override;
    std::optional<Rect> referenceWindow() override;

    // RepaintTarget (called on the repaint thread)
    void showPicture(std::shared_ptr<const PixelImage> picture, const Rect& window) override;
    void moveLupe(Point topLeft) override;
    void hiddenChanged() override;

signals:
    // Operations 2–6.
    void dialogRequested(vistrel::LupeDialog dialog);
    // The loupe was closed (QUIT or its window); the repaint thread has stopped.
    void closed();

private:
    std::unique_ptr<x11::X11Screen> screen_;
    Lupe lupe_;
    LupeWindow window_;
    std::unique_ptr<RepaintThread> thread_;
    bool stopped_ = false;
};

} // namespace vistrel
