#include "kelo/shell/gui/ShortcutKeyDialog.h"

#include "kelo/base/Reporter.h"
#include "kelo/shell/gui/QtKeys.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace kelo {
namespace {

constexpr int kCaptionRole = Qt::UserRole;      // the menu caption as the menu shows it
constexpr int kCommandRole = Qt::UserRole + 1;  // the command name ("" for a submenu)

QString fromUtf8(const std::string& s) { return QString::fromStdString(s); }

} // namespace

ShortcutKeyDialog::ShortcutKeyDialog(CAccelKey& keys, const std::vector<QMenu*>& menus, Reporter& reporter,
                                     QWidget* parent)
    : QDialog(parent), keys_(keys), reporter_(reporter), tree_(new QTreeWidget(this)) {
    setWindowTitle(QString::fromUtf8("ショートカットキーの設定"));
    keys_.backup();
    tree_->setHeaderHidden(true);
    tree_->installEventFilter(this);
    for (QMenu* menu : menus) addMenu(menu, nullptr);

    auto* clear = new QPushButton(QString::fromUtf8("クリア(&C)"), this);
    auto* expand = new QPushButton(QString::fromUtf8("全て展開(&E)"), this);
    auto* collapse = new QPushButton(QString::fromUtf8("全て閉じる(&L)"), this);
    clear->setObjectName("clear");
    expand->setObjectName("expand");
    collapse->setObjectName("collapse");
    connect(clear, &QPushButton::clicked, this, &ShortcutKeyDialog::clearSelected);
    connect(expand, &QPushButton::clicked, tree_, &QTreeWidget::expandAll);
    connect(collapse, &QPushButton::clicked, tree_, &QTreeWidget::collapseAll);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    box->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("ｷｬﾝｾﾙ"));
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    for (QPushButton* b : {clear, expand, collapse}) b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(clear);
    buttons->addStretch();
    buttons->addWidget(expand);
    buttons->addWidget(collapse);
    auto* layout = new QVBoxLayout(this);
    auto* hint = new QLabel(QString::fromUtf8("項目を選んで、割り当てるキーを押して下さい。"), this);
    layout->addWidget(hint);
    layout->addWidget(tree_);
    layout->addLayout(buttons);
    layout->addWidget(box);
    resize(460, 520);
}

void ShortcutKeyDialog::addMenu(QMenu* menu, QTreeWidgetItem* parent) {
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
    node->setData(0, kCaptionRole, menu->title());
    node->setData(0, kCommandRole, QString());
    updateText(node);
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        if (QMenu* sub = action->menu()) {
            addMenu(sub, node);
            continue;
        }
        if (action->objectName().isEmpty()) continue;  // the recent-file entries
        auto* item = new QTreeWidgetItem(node);
        item->setData(0, kCaptionRole, action->text());
        item->setData(0, kCommandRole, action->objectName());
        updateText(item);
    }
}

int ShortcutKeyDialog::rowOf(const QTreeWidgetItem* item) const {
    if (!item) return -1;
    const QString name = item->data(0, kCommandRole).toString();
    return name.isEmpty() ? -1 : keys_.findByName(name.toStdString());
}

void ShortcutKeyDialog::updateText(QTreeWidgetItem* item) {
    const int row = rowOf(item);
    const std::string caption = item->data(0, kCaptionRole).toString().toStdString();
    item->setText(0, fromUtf8(treeCaption(caption, row >= 0 ? keys_.key(row) : 0)));
}

QTreeWidgetItem* ShortcutKeyDialog::itemOf(const char* commandName) const {
    for (QTreeWidgetItemIterator it(tree_); *it; ++it)
        if ((*it)->data(0, kCommandRole).toString() == QLatin1String(commandName)) return *it;
    return nullptr;
}

void ShortcutKeyDialog::keyPressed(KeyWord key) {
    if (key == 0) return;
    QTreeWidgetItem* item = tree_->currentItem();
    const KeyAssignment result = assignKey(keys_, rowOf(item), key);
    switch (result.result) {
    case KeyAssignResult::Conflict: {
        const char* other = keys_.name(result.otherRow);
        const QTreeWidgetItem* line = itemOf(other);
        const std::string caption =
            line ? treeCaption(line->data(0, kCaptionRole).toString().toStdString(), 0) : std::string(other);
        reporter_.message(conflictMessage(caption), "KELO", MessageIcon::Warning);
        break;
    }
    case KeyAssignResult::NotACommand:
        reporter_.message(kNotSettableMessage, "KELO", MessageIcon::Warning);
        break;
    case KeyAssignResult::Changed:
        updateText(item);
        break;
    case KeyAssignResult::Unchanged:
    case KeyAssignResult::Ignored:
        break;
    }
}

void ShortcutKeyDialog::clearSelected() {
    QTreeWidgetItem* item = tree_->currentItem();
    const int row = rowOf(item);
    if (row < 0) return;
    keys_.setKey(row, 0);
    updateText(item);
}

void ShortcutKeyDialog::reject() {
    keys_.recover(reporter_);
    QDialog::reject();
}

bool ShortcutKeyDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tree_) {
        // Every key pressed in the tree is a key to assign: none moves the
        // selection or presses a button.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            keyPressed(keyWordFromEvent(*static_cast<QKeyEvent*>(event)));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kelo
