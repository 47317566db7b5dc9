#include "kelo/animation/gui/KeyColourDialog.h"

#include <QDialogButtonBox>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace kelo {

// The 16 × 16 entries; the chosen one outlined.
class KeyColourDialog::Cells : public QWidget {
public:
    static constexpr int kCell = 14;
    Cells(const Palette& palette, KeyColourDialog* dialog) : QWidget(dialog), palette_(palette), dialog_(dialog) {
        setFixedSize(16 * kCell + 1, 16 * kCell + 1);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        for (int i = 0; i < 256; ++i) {
            const PaletteEntry& e = palette_[std::size_t(i)];
            const QRect r((i % 16) * kCell, (i / 16) * kCell, kCell, kCell);
            p.fillRect(r, QColor(e.red, e.green, e.blue));
            p.setPen(i == dialog_->index() ? Qt::red : Qt::gray);
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        const int x = at.x() / kCell, y = at.y() / kCell;
        if (x >= 0 && x < 16 && y >= 0 && y < 16) dialog_->choose(y * 16 + x);
    }

private:
    Palette palette_;
    KeyColourDialog* dialog_;
};

KeyColourDialog::KeyColourDialog(const Palette& palette, int index, QWidget* parent)
    : QDialog(parent), index_(index) {
    setWindowTitle(QString::fromUtf8("カラーキーの選択"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new Cells(palette, this));
    layout->addWidget(buttons);
}

void KeyColourDialog::choose(int index) {
    index_ = index & 255;
    accept();
}

} // namespace kelo
