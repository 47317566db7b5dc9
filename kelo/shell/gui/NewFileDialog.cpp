#include "kelo/shell/gui/NewFileDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

#include <algorithm>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kelo {
namespace {

// A side box that takes any number typed and puts 1 or 4000 in its place at
// once when the number leaves that range.
class SideSpinBox : public QSpinBox {
public:
    explicit SideSpinBox(QWidget* parent) : QSpinBox(parent) {
        setRange(1, kMaxImageSide);
        connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
            bool ok = false;
            const long long typed = text.trimmed().toLongLong(&ok);
            if (ok && (typed < 1 || typed > kMaxImageSide)) setValue(typed < 1 ? 1 : kMaxImageSide);
        });
    }

protected:
    QValidator::State validate(QString& text, int&) const override {
        if (text.trimmed().isEmpty()) return QValidator::Intermediate;
        bool ok = false;
        text.trimmed().toLongLong(&ok);
        return ok ? QValidator::Acceptable : QValidator::Invalid;
    }
    int valueFromText(const QString& text) const override {
        return int(std::clamp<long long>(text.trimmed().toLongLong(), 1, kMaxImageSide));
    }
};

} // namespace

NewFileDialog::NewFileDialog(const NewFileValues& v, const QStringList& paletteCaptions, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("新規作成"));
    setObjectName("NewFileDialog");
    auto* form = new QFormLayout;
    width_ = new SideSpinBox(this);
    height_ = new SideSpinBox(this);
    width_->setObjectName("width");
    height_->setObjectName("height");
    width_->setValue(v.width);
    height_->setValue(v.height);
    palette_ = new QComboBox(this);
    palette_->setObjectName("palette");
    palette_->addItems(paletteCaptions);
    palette_->setCurrentIndex(v.palette);
    background_ = new QComboBox(this);
    background_->setObjectName("background");
    background_->addItems({QString::fromUtf8("黒"), QString::fromUtf8("白")});
    background_->setCurrentIndex(v.background);
    form->addRow(QString::fromUtf8("幅"), width_);
    form->addRow(QString::fromUtf8("高さ"), height_);
    form->addRow(QString::fromUtf8("ｶﾗｰﾊﾟﾚｯﾄ"), palette_);
    form->addRow(QString::fromUtf8("背景色"), background_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

NewFileValues NewFileDialog::values() const {
    return NewFileValues{clampImageSide(width_->value()), clampImageSide(height_->value()),
                         palette_->currentIndex(), background_->currentIndex()};
}

} // namespace kelo
