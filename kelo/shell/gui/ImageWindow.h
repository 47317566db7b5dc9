#pragma once
// One image window: the document, its canvas view (which owns the history)
// and the canvas widget.
#include "kelo/document/KelodrawDoc.h"
#include "kelo/shell/OpenedWindows.h"

#include <QWidget>

#include <functional>
#include <cstdint>
#include <memory>

namespace kelo {

class CKelodrawView;
class CanvasWidget;
class CBackup;
class DrawingState;
class Reporter;
class UndoRecorder;

class ImageWindow : public QWidget {
    Q_OBJECT
public:
    // Null view() after the allocation message when the planes could not be made.
    ImageWindow(std::unique_ptr<CKelodrawDoc> doc, DrawingState& state, Reporter& reporter,
                QWidget* parent = nullptr);
    ~ImageWindow() override;

    bool valid() const { return view_ != nullptr; }
    // The window's number for the animation frames: unique during the run.
    std::uint64_t windowId() const { return windowId_; }
    CKelodrawDoc& document() { return *doc_; }
    CKelodrawView& view() { return *view_; }
    CanvasWidget* canvas() const { return canvas_; }
    CBackup& history();
    UndoRecorder& recorder();
    int showType() const;
    void setShowType(int type);
    bool continuousDrawing() const;

    // Layers, edit layer or size changed.
    void layersChanged();
    // The palette changed.
    void paletteChanged();
    void repaintAll();
    // The file name, the suggested name, or "無題" with the window's number.
    QString title() const;
    // The number an untitled image shows in its title (0: none).
    void setUntitledNumber(int number);
    void updateTitle();

    // A right click with a selection tool asks for the selection's context menu.
    std::function<void(const QPoint& globalPosition)> onSelectionMenu;

    // Kept for this image in the list of open images: the position window's
    // scale and origin, and the layer window's scroll position.
    PositionViewState positionState;
    int layerScrollY = 0;

signals:
    // Layers, the edit layer or the layer thumbnail changed.
    void documentChanged();
    void historyChanged();
    // The window is going: its document and title are still there.
    void closing();

private:
    std::unique_ptr<CKelodrawDoc> doc_;
    std::unique_ptr<CKelodrawView> view_;
    CanvasWidget* canvas_ = nullptr;
    int untitledNumber_ = 0;
    std::uint64_t windowId_;
};

} // namespace kelo
