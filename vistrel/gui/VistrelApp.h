#pragma once
// The running magnifier: the loupe, its four menus, the hotkeys, the tray
// icon, the commands of later starts and the dialogs, and the settings files
// beside the program ("Vistrel.ini", "KeyData.dat", "MenuData/").
//
// Start: the loupe (LupeController), the menus, the hotkeys, the tray icon.
// End (QUIT or closing the loupe): the tray icon goes, the loupe stops, its
// settings and those of the menus and the version check are written, the
// hotkeys are given back.
#include <QObject>
#include <QPointer>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "vistrel/HotkeySet.h"
#include "vistrel/InstanceChannel.h"
#include "vistrel/KeyData.h"
#include "vistrel/MenuFile.h"
#include "vistrel/gui/LupeController.h"
#include "vistrel/gui/MessageReporter.h"
#include "vistrel/gui/TrayIcon.h"
#include "vistrel/x11/X11Hotkeys.h"

class QSocketNotifier;

namespace vistrel {

class PositionSizeWindow;

class VistrelApp : public QObject {
    Q_OBJECT
public:
    struct Parts {
        std::string folder;  // the program's folder
        std::string program;  // the program's path (for shortcuts)
        std::unique_ptr<x11::X11Screen> screen;
        std::unique_ptr<x11::X11Screen> captureScreen;
        std::unique_ptr<x11::X11Hotkeys> hotkeys;     // null: no hotkeys
        std::unique_ptr<InstanceListener> listener;   // null: no second starts
    };
    explicit VistrelApp(Parts parts);
    ~VistrelApp() override;

    void start();
    // Runs a function (its operation with its value).
    void run(const FunctionCall& call);

signals:
    // Everything is saved; the program ends.
    void finished();

private:
    std::string path(const std::string& name) const { return folder_ + "/" + name; }
    void loadMenus();
    void loadHotkeys();
    void hotkeysPressed();
    void acceptClients();
    void showMenu(MenuSlot slot, QPoint where);
    void runDefault(MenuSlot slot, bool alsoBoundFunction);
    void showDialog(LupeDialog dialog);
    void showSettings();
    void showKeys();
    void finish();

    std::string folder_;
    std::string program_;
    LupeController lupe_;
    MessageReporter reporter_;
    std::unique_ptr<x11::X11Hotkeys> keys_;
    std::unique_ptr<HotkeySet> hotkeys_;
    std::vector<HotkeyEntry> keyEntries_;  // KeyData.dat as read (maybe more than registered)
    std::unique_ptr<InstanceListener> listener_;
    QSocketNotifier* keyNotifier_ = nullptr;
    QSocketNotifier* listenNotifier_ = nullptr;
    MenuFileNames menuNames_;
    std::array<MenuFile, 4> menus_;
    int versionCheck_ = 0;
    TrayIcon tray_;
    QPointer<PositionSizeWindow> positionSize_;
    bool inDialog_ = false;
    bool finished_ = false;
};

} // namespace vistrel
