#include "kelo/shell/gui/LayerWindow.h"

#include "kelo/editing/LayerCommands.h"

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace kelo {

LayerWindow::LayerWindow(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QString::fromUtf8("レイヤ管理"));
    setObjectName("LayDlg");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QMenuBar(this);
    menu_ = bar->addMenu(QString::fromUtf8("ﾚｲﾔ(&L)"));
    toolbar_ = new QToolBar(this);
    list_ = new QListWidget(this);
    list_->setObjectName("layers");
    layout->setMenuBar(bar);
    layout->addWidget(toolbar_);
    layout->addWidget(list_);
    buildActions();
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!refreshing_ && doc_ && row >= 0 && row < doc_->layerCount) emit editLayerChosen(row);
    });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { emit commandTriggered(ID_LAYER_PROPERTY); });
    list_->viewport()->installEventFilter(this);
    refresh();
}

void LayerWindow::buildActions() {
    auto add = [this](int id, bool inToolbar) {
        auto* a = new QAction(QString::fromUtf8(layerCommandText(id)), this);
        connect(a, &QAction::triggered, this, [this, id] { emit commandTriggered(id); });
        menu_->addAction(a);
        if (inToolbar) toolbar_->addAction(a);
        actions_.append({id, a});
        return a;
    };
    add(ID_LAYER_NEW, true);
    add(ID_LAYER_DELETE, true);
    menu_->addSeparator();
    add(ID_LAYER_SWAP_UP, true);
    add(ID_LAYER_SWAP_DOWN, true);
    add(ID_LAYER_OVERLAP, true);
    menu_->addSeparator();
    add(ID_LAYER_SHOW, false)->setCheckable(true);
    add(ID_LAYER_PROPERTY, false);
    menu_->addSeparator();
    auto* showGroup = new QActionGroup(this);
    for (int i = 0; i < 6; ++i) {
        QAction* a = add(ID_LAYER_SHOW_TYPE_0 + i, false);
        a->setCheckable(true);
        showGroup->addAction(a);
    }
    menu_->addSeparator();
    QMenu* names = menu_->addMenu(QString::fromUtf8("レイヤを合成する時に残す名前"));
    overlapGroup_ = new QActionGroup(this);
    const char* captions[2] = {"合成するレイヤ(&S)", "合成されるレイヤ(&D)"};
    for (int i = 0; i < 2; ++i) {
        auto* a = names->addAction(QString::fromUtf8(captions[i]));
        a->setCheckable(true);
        a->setData(i);
        overlapGroup_->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { overlapName_ = i; });
    }
    setOverlapName(overlapName_);
}

void LayerWindow::setOverlapName(int value) {
    overlapName_ = value == 1 ? 1 : 0;
    for (QAction* a : overlapGroup_->actions()) a->setChecked(a->data().toInt() == overlapName_);
}

QAction* LayerWindow::action(int commandId) const {
    for (const auto& [id, a] : actions_)
        if (id == commandId) return a;
    return nullptr;
}

void LayerWindow::setDocument(const CKelodrawDoc* doc, int showType) {
    doc_ = doc;
    showType_ = showType;
    refresh();
}

void LayerWindow::refresh() {
    refreshing_ = true;
    list_->clear();
    if (doc_) {
        for (int i = 0; i < doc_->layerCount; ++i) {
            const LayerRecord& l = doc_->layer(i);
            // The visibility mark first, where a click on it is told from a click on the line.
            const QString eye = l.visible ? QString::fromUtf8("● ") : QString::fromUtf8("○ ");
            const QString mark = i == doc_->editLayer ? QString::fromUtf8("▶ ") : QString::fromUtf8("　 ");
            list_->addItem(eye + mark + QString::fromStdString(l.nameText()));
        }
        list_->setCurrentRow(doc_->editLayer);
    }
    refreshing_ = false;
    updateEnabled();
}

void LayerWindow::updateEnabled() {
    for (const auto& [id, a] : actions_) {
        a->setEnabled(layerCommandEnabled(id, doc_));
        if (id == ID_LAYER_SHOW) a->setChecked(doc_ && doc_->layer(doc_->editLayer).visible);
        if (id >= ID_LAYER_SHOW_TYPE_0 && id < ID_LAYER_SHOW_TYPE_0 + 6)
            a->setChecked(doc_ && id - ID_LAYER_SHOW_TYPE_0 == showType_);
    }
}

void LayerWindow::contextMenuEvent(QContextMenuEvent* event) { menu_->exec(event->globalPos()); }

bool LayerWindow::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (watched != list_->viewport() || !doc_ ||
        (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick))
        return QWidget::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    QListWidgetItem* item = list_->itemAt(at);
    if (!item || mouse->button() != Qt::LeftButton) return false;
    // The mark's column: the item's text margin and the mark with its space.
    const int markEnd = list_->visualItemRect(item).left() + markWidth();
    if (at.x() >= markEnd) return false;
    if (type == QEvent::MouseButtonPress) emit visibilityToggled(list_->row(item));
    return true;  // neither a new edit layer nor the properties dialog
}

int LayerWindow::markWidth() const {
    const int margin = list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1;
    return 2 * margin + list_->fontMetrics().horizontalAdvance(QString::fromUtf8("● "));
}

} // namespace kelo
