#include "kelo/animation/gui/ExportDialogParts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelo {

SaveNameRow::SaveNameRow(const QString& filter, const QString& extension, QWidget* parent)
    : QWidget(parent), filter_(filter), extension_(extension) {
    edit_ = new QLineEdit(this);
    auto* browse = new QPushButton(QString::fromUtf8("参照(&B)..."), this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit_, 1);
    layout->addWidget(browse);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString name = QFileDialog::getSaveFileName(this, QString(), edit_->text(), filter_);
        if (!name.isEmpty()) edit_->setText(name);
    });
}

QString SaveNameRow::fileName() const {
    const QString name = edit_->text().trimmed();
    if (name.isEmpty() || !QFileInfo(name).suffix().isEmpty()) return name;
    return name + extension_;
}

void SaveNameRow::setFileName(const QString& name) { edit_->setText(name); }

QDialogButtonBox* addSaveCancel(QDialog& dialog, QVBoxLayout* layout) {
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QString::fromUtf8("保存(&S)"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QString::fromUtf8("キャンセル"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return buttons;
}

ImageChooser::ImageChooser(const ImageChoices& images, ImageWindowId chosen, QWidget* parent) : QComboBox(parent) {
    for (const auto& [window, title] : images) {
        addItem(title, QVariant::fromValue<qulonglong>(window));
        if (window == chosen) setCurrentIndex(count() - 1);
    }
}

ImageWindowId ImageChooser::window() const {
    return currentIndex() < 0 ? kNoWindow : ImageWindowId(currentData().toULongLong());
}

} // namespace kelo
