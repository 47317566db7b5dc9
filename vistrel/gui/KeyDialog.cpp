#include "vistrel/gui/KeyDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "vistrel/VirtualKeys.h"
#include "vistrel/gui/FunctionChooser.h"
#include "vistrel/gui/MessageReporter.h"

namespace vistrel {

class KeyCaptureEdit : public QLineEdit {
public:
    explicit KeyCaptureEdit(QWidget* parent) : QLineEdit(parent) { setReadOnly(true); }
    void setKey(std::uint8_t code, std::uint8_t mods) {
        code_ = code;
        mods_ = mods;
        setText(code ? uiText(keyDisplayText(code, mods)) : QString());
    }
    std::uint8_t code() const { return code_; }
    std::uint8_t modifiers() const { return mods_; }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // X11 gives the keysym as the native virtual key.
        const auto code = virtualKeyOfKeysym(e->nativeVirtualKey());
        const bool modifierOnly = e->key() == Qt::Key_Shift || e->key() == Qt::Key_Control ||
                                  e->key() == Qt::Key_Alt || e->key() == Qt::Key_Meta || e->key() == Qt::Key_Super_L ||
                                  e->key() == Qt::Key_Super_R;
        if (!code || modifierOnly) return;
        std::uint8_t mods = 0;
        if (e->modifiers() & Qt::ControlModifier) mods |= kModCtrl;
        if (e->modifiers() & Qt::ShiftModifier) mods |= kModShift;
        if (e->modifiers() & Qt::AltModifier) mods |= kModAlt;
        if (e->modifiers() & Qt::MetaModifier) mods |= kModWin;
        setKey(*code, mods);
    }

private:
    std::uint8_t code_ = 0;
    std::uint8_t mods_ = 0;
};

namespace {

// One entry: its key and its function.
class EntryDialog : public QDialog {
public:
    EntryDialog(const HotkeyEntry& entry, QWidget* parent) : QDialog(parent) {
        setWindowTitle(QStringLiteral("キー割り当て"));
        key_ = new KeyCaptureEdit(this);
        key_->setKey(entry.keyCode, entry.modifiers);
        key_->setPlaceholderText(QStringLiteral("割り当てるキーを押してください"));
        chooser_ = new FunctionChooser(this);
        chooser_->setCall(entry.call);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("キー"), this));
        layout->addWidget(key_);
        layout->addWidget(chooser_);
        layout->addWidget(buttons);
        key_->setFocus();
    }
    HotkeyEntry entry() const { return HotkeyEntry{key_->code(), key_->modifiers(), chooser_->call()}; }

private:
    KeyCaptureEdit* key_;
    FunctionChooser* chooser_;
};

} // namespace

KeyDialog::KeyDialog(std::vector<HotkeyEntry> entries, HotkeySet& hotkeys, QWidget* parent)
    : QDialog(parent), entries_(std::move(entries)), hotkeys_(hotkeys) {
    setWindowTitle(QStringLiteral("キー割り当て"));
    list_ = new QTreeWidget(this);
    list_->setHeaderLabels({QStringLiteral("キー"), QStringLiteral("機能"), QStringLiteral("値")});
    list_->setRootIsDecorated(false);
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto* add = new QPushButton(QStringLiteral("追加(&A)"), this);
    auto* change = new QPushButton(QStringLiteral("変更(&E)"), this);
    auto* remove = new QPushButton(QStringLiteral("削除(&D)"), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(add, &QPushButton::clicked, this, [this] { edit(entries_.size()); });
    connect(change, &QPushButton::clicked, this, [this] {
        const int row = list_->indexOfTopLevelItem(list_->currentItem());
        if (row >= 0) edit(std::size_t(row));
    });
    connect(list_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { edit(std::size_t(list_->indexOfTopLevelItem(item))); });
    connect(remove, &QPushButton::clicked, this, &KeyDialog::removeCurrent);
    auto* side = new QVBoxLayout;
    side->addWidget(add);
    side->addWidget(change);
    side->addWidget(remove);
    side->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(list_, 1);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    resize(560, 360);
    refill();
}

void KeyDialog::refill() {
    list_->clear();
    for (const HotkeyEntry& e : entries_) {
        list_->addTopLevelItem(new QTreeWidgetItem(QStringList{uiText(keyDisplayText(e.keyCode, e.modifiers)),
                                                               uiText(functionByCode(e.call.code).caption),
                                                               uiText(optionCaption(e.call))}));
    }
}

void KeyDialog::edit(std::size_t index) {
    const bool fresh = index >= entries_.size();
    EntryDialog dialog(fresh ? HotkeyEntry{} : entries_[index], this);
    MessageReporter reporter(this);
    while (dialog.exec() == QDialog::Accepted) {
        const HotkeyEntry e = dialog.entry();
        if (!e.keyCode) continue;
        if (!hotkeys_.canAssign(entries_, fresh ? entries_.size() : index, e, reporter)) continue;
        if (fresh)
            entries_.push_back(e);
        else
            entries_[index] = e;
        refill();
        list_->setCurrentItem(list_->topLevelItem(int(fresh ? entries_.size() - 1 : index)));
        return;
    }
}

void KeyDialog::removeCurrent() {
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    if (row < 0) return;
    entries_.erase(entries_.begin() + row);
    refill();
}

} // namespace vistrel
