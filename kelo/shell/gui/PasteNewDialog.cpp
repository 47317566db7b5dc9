#include "kelo/shell/gui/PasteNewDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelo {

PasteNewDialog::PasteNewDialog(const std::vector<std::string>& captions, int selected, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("新しいウィンドウへ貼り付け"));
    setObjectName("PasteNewDialog");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8("256色以外の画像を貼り付けようとしました。\n貼り付けを続行する場合は、\n"
                                                   "パレットを選択してください。\n\n近似色へ置き換えます。"),
                                 this));
    list_ = new QListWidget(this);
    for (const std::string& c : captions) list_->addItem(QString::fromStdString(c));
    list_->setCurrentRow(selected);
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("キャンセル"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

int PasteNewDialog::chosen() const { return list_->currentRow() < 0 ? 0 : list_->currentRow(); }

} // namespace kelo
