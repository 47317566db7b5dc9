#include "kelo/editing/gui/ColourListWindow.h"

#include "kelo/document/KelodrawDoc.h"
#include "kelo/editing/selection/ColourListFile.h"
#include "kelo/editing/selection/ViewSelection.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelo {
namespace {
constexpr int kCell = 14, kTop = 40;

QString filterText() {
    // "name (*.scm)|*.scm|All Files (*.*)|*.*||" in Qt's form.
    return QString::fromUtf8("範囲色指定マーク形式 (*.scm);;All Files (*.*)");
}
} // namespace

ColourListWindow::ColourListWindow(Reporter& reporter, QWidget* parent) : QWidget(parent), reporter_(reporter) {
    setWindowTitle(QString::fromUtf8("範囲色指定"));
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(QString::fromUtf8("複数の色を指定し、それらの色（範囲）を一気に選択します"), this);
    caption->setWordWrap(true);
    layout->addWidget(caption);
    layout->addSpacing(16 * kCell + 8);
    auto* buttons = new QHBoxLayout;
    const char* captions[] = {"新規選択", "追加選択", "部分削除"};
    for (int mode = 0; mode < 3; ++mode) {
        auto* b = new QPushButton(QString::fromUtf8(captions[mode]), this);
        connect(b, &QPushButton::clicked, this, [this, mode] { select(mode); });
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    auto* files = new QHBoxLayout;
    auto* clear = new QPushButton(QString::fromUtf8("全解除"), this);
    auto* saveButton = new QPushButton(QString::fromUtf8("保存..."), this);
    auto* loadButton = new QPushButton(QString::fromUtf8("読み込み..."), this);
    connect(clear, &QPushButton::clicked, this, [this] {
        if (ViewSelection* s = current()) s->colourList().fill(0);
        update();
    });
    connect(saveButton, &QPushButton::clicked, this, &ColourListWindow::save);
    connect(loadButton, &QPushButton::clicked, this, &ColourListWindow::load);
    files->addWidget(clear);
    files->addWidget(saveButton);
    files->addWidget(loadButton);
    layout->addLayout(files);
    setMinimumWidth(16 * kCell + 24);
}

void ColourListWindow::select(int mode) {
    if (ViewSelection* s = current(); s && s->selectColours(mode)) emit selectionChanged();
}

QRect ColourListWindow::cellRect(int i) const { return {8 + (i % 16) * kCell, kTop + (i / 16) * kCell, kCell, kCell}; }

int ColourListWindow::cellAt(const QPoint& p) const {
    const int cx = (p.x() - 8) / kCell, cy = (p.y() - kTop) / kCell;
    if (p.x() < 8 || p.y() < kTop || cx >= 16 || cy >= 16) return -1;
    return cy * 16 + cx;
}

void ColourListWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    ViewSelection* const selection = current();
    const PaletteEntry* const colours = palette ? palette() : nullptr;
    for (int i = 0; i < 256; ++i) {
        const QRect r = cellRect(i);
        const QColor c = colours ? QColor(colours[i].red, colours[i].green, colours[i].blue) : QColor(Qt::gray);
        p.fillRect(r.adjusted(1, 1, -1, -1), c);
        if (selection && selection->colourList()[i]) {
            p.setPen(QPen(Qt::red, 2));
            p.drawRect(r.adjusted(1, 1, -2, -2));
        }
    }
}

void ColourListWindow::mousePressEvent(QMouseEvent* e) {
    ViewSelection* const selection = current();
    const int i = cellAt(e->position().toPoint());
    if (i < 0 || !selection) return;
    pressed_ = i;
    marking_ = !selection->colourList()[i];
    selection->colourList()[i] = marking_ ? 1 : 0;
    update();
}

void ColourListWindow::mouseMoveEvent(QMouseEvent* e) {
    if (!(e->buttons() & Qt::LeftButton) || pressed_ < 0) return;
    const int i = cellAt(e->position().toPoint());
    if (i >= 0) markRange(i);
}

void ColourListWindow::markRange(int to) {
    ViewSelection* const selection = current();
    if (!selection) return;
    for (int i = std::min(pressed_, to); i <= std::max(pressed_, to); ++i)
        selection->colourList()[i] = marking_ ? 1 : 0;
    update();
}

void ColourListWindow::save() {
    if (!current()) return;
    const QString path = QFileDialog::getSaveFileName(this, QString(), QString(), filterText());
    // Asked again: the active image may have changed while the dialog was open.
    if (ViewSelection* const selection = current(); selection && !path.isEmpty())
        saveColourList(path.toStdString(), selection->colourList(), reporter_);
}

void ColourListWindow::load() {
    if (!current()) return;
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), filterText());
    // The window's list, which the file may have changed, is shown either way.
    if (ViewSelection* const selection = current(); selection && !path.isEmpty())
        loadColourList(path.toStdString(), selection->colourList(), reporter_);
    update();
}

} // namespace kelo
