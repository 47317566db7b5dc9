#pragma once
// OK and Cancel under a dialog's contents, tied to accept() and reject()
// (an accept() of the dialog's own runs in place of QDialog's).
#include <QDialog>
#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace kelo {

inline QDialogButtonBox* addOkCancel(QDialog& dialog, QVBoxLayout* layout) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return buttons;
}

} // namespace kelo
