#include "kelo/animation/gui/CodecDialog.h"

#include "kelo/animation/gui/DialogButtons.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace kelo {

CodecDialog::CodecDialog(std::vector<AviEncoder> encoders, const std::string& chosen, QWidget* parent)
    : QDialog(parent), encoders_(std::move(encoders)) {
    setWindowTitle(QString::fromUtf8("ビデオの圧縮"));
    list_ = new QListWidget(this);
    for (const AviEncoder& e : encoders_) list_->addItem(QString::fromStdString(e.description));
    list_->setCurrentRow(0);
    for (std::size_t i = 0; i < encoders_.size(); ++i)
        if (encoders_[i].name == chosen) list_->setCurrentRow(int(i));
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8("圧縮プログラム(&C):"), this));
    layout->addWidget(list_, 1);
    addOkCancel(*this, layout);
    resize(420, 360);
}

std::string CodecDialog::encoder() const {
    const int row = list_->currentRow();
    return row >= 0 && std::size_t(row) < encoders_.size() ? encoders_[std::size_t(row)].name : std::string();
}

} // namespace kelo
