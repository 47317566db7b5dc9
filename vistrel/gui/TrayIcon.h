#pragma once
// The notification-area icon (16 × 16, the program's name as its tip) and
// its clicks (TrayClicks.h). Where the desktop has no notification area the
// icon is not seen; the magnifier runs on and says so once.
#include <QObject>
#include <QSystemTrayIcon>

#include <functional>

#include "vistrel/MenuFile.h"
#include "vistrel/TrayClicks.h"

namespace vistrel {

class TrayIcon : public QObject {
    Q_OBJECT
public:
    // `bindsMenu` tells whether a button's file defines a menu (not one function).
    explicit TrayIcon(std::function<bool(MenuSlot)> bindsMenu, QObject* parent = nullptr);
    ~TrayIcon() override;
    void show();
    void remove();

signals:
    // Show the slot's menu at the pointer, or run the function its file binds.
    void menuRequested(vistrel::MenuSlot slot);
    void defaultRequested(vistrel::MenuSlot slot);

private:
    void clicked(MenuSlot slot, bool doubleClick);
    void act(TrayClicks::Action action, MenuSlot slot);

    std::function<bool(MenuSlot)> bindsMenu_;
    QSystemTrayIcon icon_;
    TrayClicks clicks_;
};

// The magnifier's icon (a magnifying glass) in three sizes.
QIcon vistrelIcon();

} // namespace vistrel
