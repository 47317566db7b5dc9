#include "vistrel/gui/MenuPopup.h"

#include <QAction>
#include <QMenu>

#include "vistrel/gui/MessageReporter.h"

namespace vistrel {
namespace {


// The function of an action, kept in its data.
QVariant callData(const FunctionCall& c) { return QVariant::fromValue(QList<int>{c.code, c.value}); }

} // namespace

void buildMenu(QMenu& menu, const std::vector<MenuItem>& items, const LupeSettings& settings) {
    for (const MenuItem& item : items) {
        // "&&" in a caption is a literal "&"; "&" marks the access key, as in menu captions everywhere.
        const QString caption = uiText(item.caption);
        QAction* action = nullptr;
        switch (item.type) {
        case MenuItem::Type::Separator: menu.addSeparator(); continue;
        case MenuItem::Type::Submenu: {
            QMenu* sub = menu.addMenu(caption);
            buildMenu(*sub, item.children, settings);
            action = sub->menuAction();
            break;
        }
        case MenuItem::Type::Disabled:
            action = menu.addAction(caption);
            action->setEnabled(false);
            break;
        case MenuItem::Type::Function:
            action = menu.addAction(caption);
            action->setData(callData(item.call));
            if (menuItemChecked(item.call, settings)) {
                action->setCheckable(true);
                action->setChecked(true);
            }
            break;
        }
        if (item.isDefault) {
            QFont bold = action->font();
            bold.setBold(true);
            action->setFont(bold);
        }
    }
}

std::optional<FunctionCall> popupMenu(const std::vector<MenuItem>& items, const LupeSettings& settings, QPoint where) {
    if (items.empty()) return std::nullopt;
    QMenu menu;
    buildMenu(menu, items, settings);
    QAction* chosen = menu.exec(where);
    if (!chosen || !chosen->data().isValid()) return std::nullopt;
    const QList<int> c = chosen->data().value<QList<int>>();
    if (c.size() != 2) return std::nullopt;
    return FunctionCall{c[0], c[1]};
}

} // namespace vistrel
