#include "kelo/animation/gui/LoadResultDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kelo {

LoadResultDialog::LoadResultDialog(const std::vector<AnmLoadRow>& rows, const std::vector<std::string>& patternNames,
                                   QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("ﾌﾚｰﾑ情報読み込み結果"));
    list_ = new QTreeWidget;
    list_->setHeaderLabels({QString::fromUtf8("No."), QString::fromUtf8("画像"), QString::fromUtf8("参照座標"),
                            QString::fromUtf8("ｻｲｽﾞ"), QString::fromUtf8("ﾚｲﾔ"), QString::fromUtf8("成功"),
                            QString::fromUtf8("ﾌﾙﾊﾟｽ")});
    std::vector<QTreeWidgetItem*> patterns;
    for (const std::string& name : patternNames) {
        auto* item = new QTreeWidgetItem(list_, {QString::fromStdString(name)});
        item->setFirstColumnSpanned(true);
        patterns.push_back(item);
    }
    for (const AnmLoadRow& r : rows) {
        if (r.pattern < 0 || std::size_t(r.pattern) >= patterns.size()) continue;
        new QTreeWidgetItem(patterns[std::size_t(r.pattern)],
                            {QString::number(r.frame + 1), QString::fromStdString(r.title),
                             QString("%1,%2").arg(r.srcX).arg(r.srcY), QString("%1 x %2").arg(r.width).arg(r.height),
                             QString::number(r.layer), QString::fromUtf8(r.found ? "○" : "×"),
                             QString::fromStdString(r.fileName)});
    }
    list_->expandAll();
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    resize(560, 360);
}

} // namespace kelo
