#include "kelo/palette/gui/PaletteRegistDialog.h"

#include "kelo/editing/gui/FileFilters.h"
#include "kelo/palette/PaletteFile.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelo {
namespace {

QDialogButtonBox* okCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace

PaletteRegistEntryDialog::PaletteRegistEntryDialog(const RegisteredPalette& entry, Reporter& reporter, QWidget* parent)
    : QDialog(parent), reporter_(reporter) {
    setWindowTitle(QStringLiteral("パレット登録"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("パレットファイル(*.PAL)"), this), 0, 0, 1, 2);
    path_ = new QLineEdit(QString::fromStdString(entry.path), this);
    path_->setMinimumWidth(320);
    grid->addWidget(path_, 1, 0);
    auto* browse = new QPushButton(QStringLiteral("参照(&S)"), this);
    grid->addWidget(browse, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("タイトル（一覧に表示する文字）"), this), 2, 0, 1, 2);
    title_ = new QLineEdit(QString::fromStdString(entry.title), this);
    grid->addWidget(title_, 3, 0, 1, 2);
    grid->addWidget(okCancel(this), 4, 0, 1, 2);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString path =
            QFileDialog::getOpenFileName(this, QString(), path_->text(), qtFileFilter(kPaletteFileFilter));
        if (!path.isEmpty()) path_->setText(path);
    });
}

RegisteredPalette PaletteRegistEntryDialog::entry() const {
    return {path_->text().toStdString(), title_->text().toStdString()};
}

void PaletteRegistEntryDialog::accept() {
    if (acceptRegistration(entry(), reporter_)) QDialog::accept();
}

PaletteRegistDialog::PaletteRegistDialog(std::vector<RegisteredPalette> entries, Reporter& reporter, QWidget* parent)
    : QDialog(parent), entries_(std::move(entries)), reporter_(reporter) {
    setWindowTitle(QStringLiteral("パレット登録・編集"));
    setObjectName(QStringLiteral("PaletteRegistDialog"));
    auto* outer = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("登録パレット一覧"), this);
    auto* row = new QHBoxLayout(group);
    list_ = new QListWidget(group);
    row->addWidget(list_, 1);
    auto* column = new QVBoxLayout;
    add_ = new QPushButton(QStringLiteral("新規登録(&N)"), group);
    edit_ = new QPushButton(QStringLiteral("編集(&E)"), group);
    remove_ = new QPushButton(QStringLiteral("削除(&D)"), group);
    for (QPushButton* b : {add_, edit_, remove_}) column->addWidget(b);
    column->addStretch();
    row->addLayout(column);
    outer->addWidget(group);
    outer->addWidget(okCancel(this));
    connect(add_, &QPushButton::clicked, this, &PaletteRegistDialog::addEntry);
    connect(edit_, &QPushButton::clicked, this, &PaletteRegistDialog::editEntry);
    connect(remove_, &QPushButton::clicked, this, &PaletteRegistDialog::removeEntry);
    connect(list_, &QListWidget::itemDoubleClicked, this, &PaletteRegistDialog::editEntry);
    refill(entries_.empty() ? -1 : 0);
}

void PaletteRegistDialog::refill(int select) {
    list_->clear();
    for (const RegisteredPalette& e : entries_) {
        auto* item = new QListWidgetItem(QString::fromStdString(e.title), list_);
        item->setToolTip(QString::fromStdString(e.path));
    }
    list_->setCurrentRow(select);
}

void PaletteRegistDialog::addEntry() {
    if (!mayRegisterAnother(entries_, reporter_)) return;
    PaletteRegistEntryDialog dialog({}, reporter_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    entries_.push_back(dialog.entry());
    refill(int(entries_.size()) - 1);
}

void PaletteRegistDialog::editEntry() {
    const int row = list_->currentRow();
    if (row < 0 || row >= int(entries_.size())) return;
    PaletteRegistEntryDialog dialog(entries_[std::size_t(row)], reporter_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    entries_[std::size_t(row)] = dialog.entry();
    refill(row);
}

void PaletteRegistDialog::removeEntry() {
    const int row = list_->currentRow();
    if (row < 0) return;
    refill(removeRegistration(entries_, row));
}

} // namespace kelo
