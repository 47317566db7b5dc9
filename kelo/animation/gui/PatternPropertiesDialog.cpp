#include "kelo/animation/gui/PatternPropertiesDialog.h"

#include "kelo/animation/gui/DialogButtons.h"
#include "kelo/animation/frames/AnmPattern.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kelo {

PatternPropertiesDialog::PatternPropertiesDialog(const AnmPattern& pattern, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("パターンのプロパティ"));
    auto* form = new QFormLayout;
    name_ = new QLineEdit(QString::fromStdString(pattern.name));
    name_->setMaxLength(255);
    auto* nameLabel = new QLabel(QString::fromUtf8("パターン名(&N)"));
    nameLabel->setBuddy(name_);
    form->addRow(nameLabel, name_);
    width_ = new QLabel(QString::number(pattern.width));
    height_ = new QLabel(QString::number(pattern.height));
    form->addRow(QString::fromUtf8("横幅"), width_);
    form->addRow(QString::fromUtf8("縦幅"), height_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    addOkCancel(*this, layout);
}

std::string PatternPropertiesDialog::name() const { return name_->text().toStdString(); }

} // namespace kelo
