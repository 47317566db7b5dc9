#pragma once
// One image window: the document, its canvas and its history.
#include "kelo/document/KelodrawDoc.h"
#include "kelo/editing/UndoRecorder.h"

#include <QWidget>

#include <memory>

namespace kelo {

class ImageWindow : public QWidget {
    Q_OBJECT
public:
    ImageWindow(std::unique_ptr<CKelodrawDoc> doc, QWidget* parent = nullptr);
    ~ImageWindow() override;

    CKelodrawDoc& document() { return *doc_; }
    UndoRecorder& recorder();
    int showType() const { return showType_; }
    void setShowType(int type);
    bool continuousDrawing() const { return false; }

    // Layers, edit layer or size changed.
    void layersChanged();
    // Pixels or the palette changed.
    void repaintAll();
    QString title() const;
    void updateTitle();

signals:
    void documentChanged();

private:
    std::unique_ptr<CKelodrawDoc> doc_;
    NullUndoRecorder nullRecorder_;
    int showType_ = 0;
    QWidget* canvas_ = nullptr;
};

} // namespace kelo
