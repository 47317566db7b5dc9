#include "kelo/shell/gui/CommandRegistry.h"

#include "kelo/base/Allocation.h"
#include "kelo/shell/gui/QtKeys.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <stdexcept>

namespace kelo {

CommandRegistry::CommandRegistry(QObject* parent) : QObject(parent) {}

QAction* CommandRegistry::insert(std::string name, QAction* action) {
    if (byName_.count(name)) throw std::logic_error("command registered twice: " + name);
    action->setObjectName(QString::fromStdString(name));
    byName_.emplace(name, action);
    order_.emplace_back(name, action);
    // A caption set later keeps the key text.
    connect(action, &QAction::changed, this, [this, name, action] {
        if (keys_) applyKey(name, action);
    });
    if (keys_) {
        window_->addAction(action);
        applyKey(name, action);
    }
    return action;
}

void CommandRegistry::setShortcutKeys(const CAccelKey* keys, QWidget* window) {
    keys_ = keys;
    window_ = window;
    for (const auto& [name, action] : order_) window_->addAction(action);
    applyShortcutKeys();
}

void CommandRegistry::applyShortcutKeys() {
    if (!keys_) return;
    for (const auto& [name, action] : order_) applyKey(name, action);
}

void CommandRegistry::applyKey(const std::string& name, QAction* action) {
    const int row = keys_->findByName(name);
    if (row < 0) return;
    const KeyWord key = keys_->key(row);
    const QKeySequence sequence = keySequence(key);
    if (action->shortcut() != sequence) action->setShortcut(sequence);
    const QString caption = QString::fromStdString(menuCaption(action->text().toStdString(), key));
    if (action->text() != caption) action->setText(caption);  // its changed() finds it right and stops
}

QAction* CommandRegistry::add(std::string name, const char* caption, std::function<void()> run) {
    auto* action = new QAction(QString::fromUtf8(caption), this);
    const std::string label = name;
    connect(action, &QAction::triggered, this, [run = std::move(run), label] { runGuarded(label, run); });
    return insert(std::move(name), action);
}

QAction* CommandRegistry::addToggle(std::string name, const char* caption, std::function<void(bool)> run) {
    auto* action = new QAction(QString::fromUtf8(caption), this);
    action->setCheckable(true);
    const std::string label = name;
    connect(action, &QAction::triggered, this,
            [run = std::move(run), label](bool on) { runGuarded(label, [&] { run(on); }); });
    return insert(std::move(name), action);
}

QAction* CommandRegistry::adopt(std::string name, QAction* action) { return insert(std::move(name), action); }

void CommandRegistry::enabledWhen(QAction* action, std::function<bool()> enabled) {
    states_[action].enabled = std::move(enabled);
}

void CommandRegistry::checkedWhen(QAction* action, std::function<bool()> checked) {
    action->setCheckable(true);
    states_[action].checked = std::move(checked);
}

void CommandRegistry::refresh() {
    for (auto& [action, state] : states_) {
        if (state.enabled) action->setEnabled(state.enabled());
        if (state.checked) action->setChecked(state.checked());
    }
}

void CommandRegistry::refreshOnShow(QMenu* menu) {
    connect(menu, &QMenu::aboutToShow, this, &CommandRegistry::refresh);
}

QAction* CommandRegistry::find(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

} // namespace kelo
