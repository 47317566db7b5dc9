#include "kelo/palette/gui/PalettePreviewDialog.h"

#include "kelo/palette/PaletteOperations.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelo {

PalettePreviewDialog::PalettePreviewDialog(PaletteOperations& ops, const QString& title, QWidget* parent)
    : QDialog(parent), ops_(ops), saved_(ops.snapshot()) {
    setWindowTitle(title);
    auto* outer = new QVBoxLayout(this);
    body_ = new QVBoxLayout;
    outer->addLayout(body_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    auto* previewButton = buttons->addButton(QStringLiteral("ﾌﾟﾚﾋﾞｭｰ(&P)"), QDialogButtonBox::ActionRole);
    previewButton->setObjectName(QStringLiteral("preview"));
    outer->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(previewButton, &QPushButton::clicked, this, &PalettePreviewDialog::preview);
}

void PalettePreviewDialog::preview() {
    ops_.restorePalette(saved_);
    apply(false);
}

void PalettePreviewDialog::accept() {
    ops_.restorePalette(saved_);
    apply(true);
    QDialog::accept();
}

void PalettePreviewDialog::reject() {
    ops_.restorePalette(saved_);
    QDialog::reject();
}

} // namespace kelo
