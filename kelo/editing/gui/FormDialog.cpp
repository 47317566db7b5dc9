#include "kelo/editing/gui/FormDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kelo {

FormDialog::FormDialog(QWidget* parent, const char* title, bool withPreview) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8(title));
    body_ = new QVBoxLayout(this);
    form_ = new QFormLayout;
    body_->addLayout(form_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    if (withPreview) {
        QPushButton* preview = buttons->addButton(QString::fromUtf8("プレビュー(&P)"), QDialogButtonBox::ActionRole);
        preview->setObjectName("preview");
        connect(preview, &QPushButton::clicked, this, [this] {
            if (onPreview) onPreview();
        });
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    body_->addWidget(buttons);
}

QSpinBox* FormDialog::addInt(const char* label, int low, int high, int value) {
    auto* s = new QSpinBox(this);
    s->setRange(low, high);
    s->setValue(value);
    form_->addRow(QString::fromUtf8(label), s);
    return s;
}

QDoubleSpinBox* FormDialog::addReal(const char* label, double low, double high, double value, int decimals) {
    auto* s = new QDoubleSpinBox(this);
    s->setDecimals(decimals);
    s->setRange(low, high);
    s->setValue(value);
    form_->addRow(QString::fromUtf8(label), s);
    return s;
}

QCheckBox* FormDialog::addCheck(const char* text, bool on) {
    auto* c = new QCheckBox(QString::fromUtf8(text), this);
    c->setChecked(on);
    form_->addRow(c);
    return c;
}

QComboBox* FormDialog::addChoice(const char* label, std::initializer_list<const char*> items, int current) {
    auto* c = new QComboBox(this);
    for (const char* item : items) c->addItem(QString::fromUtf8(item));
    c->setCurrentIndex(current);
    form_->addRow(QString::fromUtf8(label), c);
    return c;
}

void FormDialog::addRow(const char* label, QWidget* field) { form_->addRow(QString::fromUtf8(label), field); }

void FormDialog::addWidget(QWidget* widget) { form_->addRow(widget); }

} // namespace kelo
