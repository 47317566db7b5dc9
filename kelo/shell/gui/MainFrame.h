#pragma once
// The editor's main window: the image windows (MDI), the menus, the status
// bar and the tool windows.
#include "kelo/shell/Options.h"
#include "kelo/shell/gui/QtReporter.h"

#include <QMainWindow>

#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QDockWidget;

namespace kelo {

class CKelodrawDoc;
class ImageWindow;
class LayerWindow;

class MainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit MainFrame(Options& options, QWidget* parent = nullptr);
    ~MainFrame() override;

    Reporter& reporter() { return reporter_; }
    ImageWindow* activeImage() const;
    QList<ImageWindow*> images() const;
    LayerWindow* layerWindow() const { return layerWindow_; }

    // The New-file dialog and the document it makes.
    bool newDocument();
    // Opens a file by name: an image already open is only activated.
    bool openFile(const QString& path);
    bool saveDocument(ImageWindow* image, bool askName);
    // Adds a window for a document (false at the window limit).
    ImageWindow* addDocument(std::unique_ptr<CKelodrawDoc> doc);
    void runLayerCommand(int commandId);

    // Called when the frame closes, before anything else (settings save).
    std::function<void()> onClosing;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void activeImageChanged();
    void refreshTools();
    bool confirmClose(ImageWindow* image);
    bool windowLimitReached();

    Options& options_;
    QtReporter reporter_;
    QMdiArea* mdi_;
    LayerWindow* layerWindow_;
    QDockWidget* layerDock_;
};

} // namespace kelo
