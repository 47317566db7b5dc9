#include "kelo/shell/gui/ImageWindow.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kelo {
namespace {

// Shows the visible layers combined at zoom 1.
class CompositePreview : public QWidget {
public:
    explicit CompositePreview(CKelodrawDoc& doc, QWidget* parent) : QWidget(parent), doc_(doc) {
        setFixedSize(doc.width, doc.height);
    }
    void paintEvent(QPaintEvent*) override {
        Plane composed;
        if (!doc_.LayerAllToOne(composed, true)) return;
        QImage image(composed.data(), doc_.width, doc_.height, doc_.width, QImage::Format_Indexed8);
        QList<QRgb> table;
        for (const auto& e : doc_.palette) table.append(qRgb(e.red, e.green, e.blue));
        image.setColorTable(table);
        QPainter(this).drawImage(0, 0, image);
    }

private:
    CKelodrawDoc& doc_;
};

} // namespace

ImageWindow::ImageWindow(std::unique_ptr<CKelodrawDoc> doc, QWidget* parent)
    : QWidget(parent), doc_(std::move(doc)) {
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    canvas_ = new CompositePreview(*doc_, scroll);
    scroll->setWidget(canvas_);
    layout->addWidget(scroll);
    resize(std::min(doc_->width + 24, 800), std::min(doc_->height + 24, 600));
    updateTitle();
}

ImageWindow::~ImageWindow() = default;

UndoRecorder& ImageWindow::recorder() { return nullRecorder_; }

void ImageWindow::setShowType(int type) {
    showType_ = type;
    repaintAll();
}

void ImageWindow::layersChanged() {
    repaintAll();
    emit documentChanged();
}

void ImageWindow::repaintAll() {
    if (canvas_) canvas_->update();
    updateTitle();
}

QString ImageWindow::title() const {
    if (doc_->path.empty())
        return doc_->suggestedName.empty() ? QString::fromUtf8("無題") : QString::fromStdString(doc_->suggestedName);
    return QFileInfo(QString::fromStdString(doc_->path)).fileName();
}

void ImageWindow::updateTitle() { setWindowTitle(title() + (doc_->modified ? "*" : "")); }

} // namespace kelo
