#include "kelo/editing/gui/HistoryWindow.h"

#include "kelo/editing/history/UndoMenu.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace kelo {
namespace {

QString lineOf(const HistoryEntry& entry) { return QString::fromStdString(historyLineText(entry)); }

} // namespace

HistoryWindow::HistoryWindow(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName("HstDlg");
    setWindowTitle(QStringLiteral("履歴"));
    resize(kDefaultWidth, kDefaultHeight);

    auto* layout = new QVBoxLayout(this);
    auto* undoLabel = new QLabel(QStringLiteral("元に戻す(&U)"), this);
    undoList_ = new QListWidget(this);
    undoList_->setObjectName("undoList");
    undoLabel->setBuddy(undoList_);
    auto* redoLabel = new QLabel(QStringLiteral("やり直す(&R)"), this);
    redoList_ = new QListWidget(this);
    redoList_->setObjectName("redoList");
    redoLabel->setBuddy(redoList_);
    layout->addWidget(undoLabel);
    layout->addWidget(undoList_, 1);
    layout->addWidget(redoLabel);
    layout->addWidget(redoList_, 1);

    connect(undoList_, &QListWidget::itemDoubleClicked, this, &HistoryWindow::undoLineActivated);
    connect(redoList_, &QListWidget::itemDoubleClicked, this, &HistoryWindow::redoLineActivated);
}

HistoryWindow::~HistoryWindow() {
    if (history_) history_->removeListener(this);
}

void HistoryWindow::setHistory(CBackup* history) {
    if (history == history_) return;
    if (history_) history_->removeListener(this);
    history_ = history;
    if (history_) history_->addListener(this);
    rebuild();
}

void HistoryWindow::rebuild() {
    undoList_->clear();
    redoList_->clear();
    if (!history_) return;
    for (std::size_t i = 0; i < history_->count(); ++i) {
        QListWidget* list = i < history_->appliedCount() ? undoList_ : redoList_;
        list->addItem(lineOf(history_->entry(i)));
    }
    if (undoList_->count() > 0) undoList_->setCurrentRow(undoList_->count() - 1);
}

void HistoryWindow::undoLineActivated(QListWidgetItem* item) {
    if (!history_ || !item) return;
    const int i = undoList_->row(item);
    if (i >= 0) history_->undoSteps(undoList_->count() - i);
}

void HistoryWindow::redoLineActivated(QListWidgetItem* item) {
    if (!history_ || !item) return;
    const int i = redoList_->row(item);
    if (i >= 0) history_->redoSteps(i + 1);
}

void HistoryWindow::entryAdded(const HistoryEntry& entry, std::size_t) {
    undoList_->addItem(lineOf(entry));
    undoList_->setCurrentRow(undoList_->count() - 1);
}

void HistoryWindow::entryRemoved(std::size_t index) {
    const int row = int(index);
    if (row < undoList_->count())
        delete undoList_->takeItem(row);
    else
        delete redoList_->takeItem(row - undoList_->count());
}

void HistoryWindow::entryUndone() {
    const int last = undoList_->count() - 1;
    if (last < 0) return;
    QListWidgetItem* item = undoList_->takeItem(last);
    redoList_->insertItem(0, item);
}

void HistoryWindow::entryRedone() {
    if (redoList_->count() == 0) return;
    QListWidgetItem* item = redoList_->takeItem(0);
    undoList_->addItem(item);
}

void HistoryWindow::historyCleared() {
    undoList_->clear();
    redoList_->clear();
}

void HistoryWindow::historyDestroyed() {
    history_ = nullptr;
    historyCleared();
}

} // namespace kelo
