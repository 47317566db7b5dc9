#pragma once
// "保存(&S)" and Cancel under a dialog's contents: Save runs `save` (which
// closes the dialog itself when the save worked), Cancel rejects.
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace kelo {

inline QDialogButtonBox* addSaveCancel(QDialog& dialog, QVBoxLayout* layout, std::function<void()> save) {
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* saveButton = buttons->addButton(QString::fromUtf8("保存(&S)"), QDialogButtonBox::AcceptRole);
    saveButton->setObjectName("save");
    buttons->addButton(QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, std::move(save));
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return buttons;
}

} // namespace kelo
