#include "kelo/palette/gui/PaletteChoiceDialogs.h"

#include "kelo/document/palette/BuiltinPalettes.h"
#include "kelo/palette/PaletteOperations.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kelo {
namespace {
void paintSample(QLabel* label, int r, int g, int b) {
    label->setStyleSheet(QStringLiteral("background-color: rgb(%1,%2,%3); border: 1px solid black;").arg(r).arg(g).arg(b));
}
} // namespace

SimilarColourDialog::SimilarColourDialog(PaletteOperations& ops, QWidget* parent) : QDialog(parent), ops_(ops) {
    setWindowTitle(QStringLiteral("近似色の検索"));
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const char* const names[3] = {"R", "G", "B"};
    for (int c = 0; c < 3; ++c) {
        grid->addWidget(new QLabel(QString::fromLatin1(names[c]), this), c, 0);
        bars[c] = new QScrollBar(Qt::Horizontal, this);
        bars[c]->setRange(0, 255);
        bars[c]->setSingleStep(1);
        bars[c]->setPageStep(10);
        bars[c]->setMinimumWidth(160);
        grid->addWidget(bars[c], c, 1);
        edits[c] = new QSpinBox(this);
        edits[c]->setRange(0, 255);
        grid->addWidget(edits[c], c, 2);
        connect(bars[c], &QScrollBar::valueChanged, this, [this, c](int v) {
            if (updating_) return;
            edits[c]->setValue(v);
        });
        connect(edits[c], &QSpinBox::valueChanged, this, [this, c](int v) {
            if (updating_) return;
            updating_ = true;
            bars[c]->setValue(v);
            updating_ = false;
            update();
        });
    }
    outer->addLayout(grid);
    auto* samples = new QHBoxLayout;
    sample = new QLabel(this);
    sample->setFixedSize(40, 40);
    foundSample = new QLabel(this);
    foundSample->setFixedSize(40, 40);
    foundNumber = new QLabel(this);
    samples->addWidget(sample);
    samples->addWidget(new QLabel(QStringLiteral("→"), this));
    samples->addWidget(foundSample);
    samples->addWidget(foundNumber);
    samples->addStretch();
    outer->addLayout(samples);
    auto* buttons = new QHBoxLayout;
    auto* toDrawing = new QPushButton(QStringLiteral("描画色にする(&D)"), this);
    auto* toBackground = new QPushButton(QStringLiteral("背景色にする(&B)"), this);
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    buttons->addWidget(toDrawing);
    buttons->addWidget(toBackground);
    buttons->addStretch();
    buttons->addWidget(close);
    outer->addLayout(buttons);
    connect(toDrawing, &QPushButton::clicked, this, [this] { ops_.setDrawingColour(found_); });
    connect(toBackground, &QPushButton::clicked, this, [this] { ops_.setBackgroundColour(found_); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    update();
}

void SimilarColourDialog::setColour(int red, int green, int blue) {
    const int v[3] = {red, green, blue};
    for (int c = 0; c < 3; ++c) edits[c]->setValue(v[c]);
    update();
}

void SimilarColourDialog::update() {
    const int r = edits[0]->value(), g = edits[1]->value(), b = edits[2]->value();
    paintSample(sample, r, g, b);
    found_ = ops_.nearestEntry(r, g, b);
    const PaletteEntry e = ops_.displayPalette()[found_];
    paintSample(foundSample, e.red, e.green, e.blue);
    foundNumber->setText(QStringLiteral("%1 番").arg(found_));
}

BuiltinPaletteDialog::BuiltinPaletteDialog(const QStringList& registered, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("新規"));
    auto* outer = new QVBoxLayout(this);
    list = new QListWidget(this);
    for (const std::string& caption : builtinPaletteCaptions()) list->addItem(QString::fromStdString(caption));
    list->addItems(registered);
    list->setCurrentRow(0);
    outer->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    outer->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

int BuiltinPaletteDialog::chosen() const { return list->currentRow(); }

} // namespace kelo
