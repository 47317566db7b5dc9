#include "kelo/document/gui/IconSaveDialog.h"

#include "kelo/base/Reporter.h"
#include "kelo/document/gui/SaveButtons.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kelo {
namespace {
QString text(const char* utf8) { return QString::fromUtf8(utf8); }
} // namespace

IconSaveDialog::IconSaveDialog(std::vector<IconSource> sources, Reporter& reporter, QWidget* parent)
    : QDialog(parent), sources_(std::move(sources)), reporter_(reporter) {
    setWindowTitle(text("複数画像をアイコンとして保存　各種保存"));
    setObjectName("IconSaveDialog");
    open_ = new QListWidget(this);
    open_->setObjectName("openImages");
    for (const IconSource& s : sources_)
        open_->addItem(QString("%1 (%2 x %3)").arg(s.title).arg(s.doc->width).arg(s.doc->height));
    chosen_ = new QListWidget(this);
    chosen_->setObjectName("savedImages");
    auto* add = new QPushButton(text("追加(&A) >>"), this);
    add->setObjectName("add");
    auto* remove = new QPushButton(text("<< 削除(&D)"), this);
    remove->setObjectName("remove");
    connect(add, &QPushButton::clicked, this, &IconSaveDialog::addSelected);
    connect(remove, &QPushButton::clicked, this, &IconSaveDialog::removeSelected);
    connect(open_, &QListWidget::itemDoubleClicked, this, &IconSaveDialog::addSelected);

    colours_ = new QComboBox(this);
    colours_->setObjectName("colours");
    colours_->addItems({text("256 色"), text("16 色")});
    auto* transparencyBox = new QGroupBox(text("透明色"), this);
    auto* transparencyRow = new QHBoxLayout(transparencyBox);
    transparency_ = new QButtonGroup(this);
    int id = 0;
    for (const char* caption : {"無し", "背景色", "指定"}) {
        auto* radio = new QRadioButton(text(caption), transparencyBox);
        radio->setObjectName(QString("transparency%1").arg(id));
        transparency_->addButton(radio, id++);
        transparencyRow->addWidget(radio);
    }
    index_ = new QSpinBox(transparencyBox);
    index_->setObjectName("index");
    index_->setRange(0, 255);
    transparencyRow->addWidget(index_);
    auto* settings = new QFormLayout;
    settings->addRow(text("色数"), colours_);
    settings->addRow(transparencyBox);
    connect(colours_, &QComboBox::currentIndexChanged, this, [this] { storeEntry(); });
    connect(transparency_, &QButtonGroup::idClicked, this, [this] { storeEntry(); });
    connect(index_, &QSpinBox::valueChanged, this, [this] { storeEntry(); });
    connect(chosen_, &QListWidget::currentRowChanged, this, [this] { showEntry(); });

    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(add);
    moves->addWidget(remove);
    moves->addStretch();
    auto* lists = new QHBoxLayout;
    lists->addWidget(open_);
    lists->addLayout(moves);
    auto* right = new QVBoxLayout;
    right->addWidget(chosen_);
    right->addLayout(settings);
    lists->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    addSaveCancel(*this, layout, [this] { save(); });
    askFileName = [this] {
        return QFileDialog::getSaveFileName(this, windowTitle(), QString(), text("ｱｲｺﾝ形式 (*.ico)"));
    };
    showEntry();
}

void IconSaveDialog::addSelected() {
    const int row = open_->currentRow();
    if (row < 0) return;
    Entry e;
    e.source = row;
    e.sixteenColours = sources_[std::size_t(row)].doc->sixteenColour;
    entries_.push_back(e);
    chosen_->addItem(open_->item(row)->text());
    chosen_->setCurrentRow(chosen_->count() - 1);
}

void IconSaveDialog::removeSelected() {
    const int row = chosen_->currentRow();
    if (row < 0) return;
    entries_.erase(entries_.begin() + row);
    delete chosen_->takeItem(row);
    showEntry();
}

void IconSaveDialog::showEntry() {
    const int row = chosen_->currentRow();
    const bool any = row >= 0 && row < int(entries_.size());
    colours_->setEnabled(any);
    for (QAbstractButton* b : transparency_->buttons()) b->setEnabled(any);
    index_->setEnabled(false);
    if (!any) return;
    showing_ = true;
    const Entry& e = entries_[std::size_t(row)];
    colours_->setCurrentIndex(e.sixteenColours ? 1 : 0);
    transparency_->button(e.transparency)->setChecked(true);
    index_->setValue(e.index);
    index_->setEnabled(e.transparency == 2);  // the index counts for "指定" only
    showing_ = false;
}

void IconSaveDialog::storeEntry() {
    const int row = chosen_->currentRow();
    if (showing_ || row < 0 || row >= int(entries_.size())) return;
    Entry& e = entries_[std::size_t(row)];
    e.sixteenColours = colours_->currentIndex() == 1;
    e.transparency = std::max(0, transparency_->checkedId());
    e.index = index_->value();
    index_->setEnabled(e.transparency == 2);
}

std::vector<IconImageChoice> IconSaveDialog::choices() const {
    std::vector<IconImageChoice> out;
    for (const Entry& e : entries_) {
        const IconSource& s = sources_[std::size_t(e.source)];
        const int transparent = e.transparency == 1 ? s.backgroundIndex : e.transparency == 2 ? e.index : -1;
        out.push_back({s.doc, e.sixteenColours, transparent});
    }
    return out;
}

void IconSaveDialog::save() {
    if (entries_.empty()) return;
    const QString path = askFileName ? askFileName() : QString();
    if (path.isEmpty()) return;
    if (saveIconImages(choices(), path.toStdString(), reporter_)) accept();
}

bool runIconSaveDialog(QWidget* parent, const std::vector<IconSource>& openImages, Reporter& reporter) {
    std::vector<IconSource> fitting;
    for (const IconSource& s : openImages)
        if (fitsInIcon(*s.doc)) fitting.push_back(s);
    if (fitting.empty()) {
        reporter.message(kNoIconImages, "KELO", MessageIcon::Information);
        return false;
    }
    IconSaveDialog dialog(std::move(fitting), reporter, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace kelo
