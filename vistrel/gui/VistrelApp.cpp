#include "vistrel/gui/VistrelApp.h"

#include <QCursor>
#include <QDir>
#include <QSocketNotifier>

#include <cstdio>
#include <filesystem>

#include "kelo/base/ProfileFile.h"
#include "vistrel/Operations.h"
#include "vistrel/gui/InfoDialog.h"
#include "vistrel/gui/KeyDialog.h"
#include "vistrel/gui/MenuPopup.h"
#include "vistrel/gui/PositionSizeWindow.h"
#include "vistrel/gui/SettingsSheet.h"
#include "vistrel/gui/ShortcutDialog.h"

namespace vistrel {
namespace {

constexpr const char* kIniName = "Vistrel.ini";
constexpr const char* kKeyDataName = "KeyData.dat";
constexpr const char* kMenuFolder = "MenuData";

std::size_t slotIndex(MenuSlot slot) { return std::size_t(slot); }

} // namespace

VistrelApp::VistrelApp(Parts parts)
    : folder_(std::move(parts.folder)),
      program_(std::move(parts.program)),
      lupe_(std::move(parts.screen), std::move(parts.captureScreen)),
      keys_(std::move(parts.hotkeys)),
      listener_(std::move(parts.listener)),
      tray_([this](MenuSlot slot) { return !menus_[slotIndex(slot)].direct; }) {
    if (keys_) hotkeys_ = std::make_unique<HotkeySet>(*keys_);
    connect(&lupe_, &LupeController::closed, this, &VistrelApp::finish);
    connect(&lupe_, &LupeController::dialogRequested, this, &VistrelApp::showDialog);
    connect(&lupe_.window(), &LupeWindow::menuRequested, this, &VistrelApp::showMenu);
    connect(&lupe_.window(), &LupeWindow::defaultRequested, this, [this] { runDefault(MenuSlot::LupeRight, true); });
    connect(&lupe_.window(), &LupeWindow::moved, this, [this] {
        if (positionSize_) positionSize_->refresh();
    });
    connect(&tray_, &TrayIcon::menuRequested, this, [this](MenuSlot slot) { showMenu(slot, QCursor::pos()); });
    connect(&tray_, &TrayIcon::defaultRequested, this, [this](MenuSlot slot) { runDefault(slot, false); });
}

VistrelApp::~VistrelApp() { finish(); }

void VistrelApp::start() {
    kelo::ProfileFile ini;
    ini.load(path(kIniName));
    menuNames_ = readMenuFileNames(ini);
    versionCheck_ = readVersionCheck(ini);
    lupe_.start(ini);
    loadMenus();
    loadHotkeys();
    if (listener_) {
        listenNotifier_ = new QSocketNotifier(listener_->listenFd(), QSocketNotifier::Read, this);
        connect(listenNotifier_, &QSocketNotifier::activated, this, &VistrelApp::acceptClients);
    }
    tray_.show();
}

void VistrelApp::run(const FunctionCall& call) { lupe_.lupe().execute(call.code & 0xFF, call.value); }

void VistrelApp::loadMenus() {
    for (MenuSlot slot : {MenuSlot::LupeRight, MenuSlot::TrayRight, MenuSlot::TrayLeft, MenuSlot::System}) {
        kelo::ProfileFile file;
        const std::string name = menuNames_[slot];
        file.load(path(std::string(kMenuFolder) + "/" + name));
        menus_[slotIndex(slot)] = readMenuFile(file);
    }
}

void VistrelApp::loadHotkeys() {
    kelo::ProfileFile file;
    file.load(path(kKeyDataName));
    keyEntries_ = readKeyData(file);
    if (!hotkeys_) return;
    hotkeys_->load(keyEntries_, reporter_);
    if (!keyNotifier_) {
        keyNotifier_ = new QSocketNotifier(keys_->eventFd(), QSocketNotifier::Read, this);
        connect(keyNotifier_, &QSocketNotifier::activated, this, &VistrelApp::hotkeysPressed);
        hotkeysPressed();  // events that came before the notifier
    }
}

void VistrelApp::hotkeysPressed() {
    for (int id : keys_->takePressed())
        if (const auto call = hotkeys_->callFor(id)) run(*call);
}

void VistrelApp::acceptClients() {
    for (const int fd : listener_->acceptClients()) {
        auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this, notifier, fd] {
            bool finished = false;
            const std::vector<InstanceMessage> messages = listener_->read(fd, finished);
            if (finished) {
                notifier->setEnabled(false);
                notifier->deleteLater();
            }
            for (const InstanceMessage& m : messages) lupe_.lupe().execute(m.operation, m.value);
        });
    }
}

void VistrelApp::showMenu(MenuSlot slot, QPoint where) {
    const MenuFile& menu = menus_[slotIndex(slot)];
    if (menu.direct) {
        run(menu.call);
        return;
    }
    // A copy: running the choice may load the menus again.
    const std::vector<MenuItem> items = menu.root;
    if (const auto call = popupMenu(items, lupe_.lupe().settings(), where)) run(*call);
}

void VistrelApp::runDefault(MenuSlot slot, bool alsoBoundFunction) {
    const MenuFile& menu = menus_[slotIndex(slot)];
    if (menu.direct) {
        if (alsoBoundFunction) run(menu.call);
        return;
    }
    if (const MenuItem* item = defaultMenuItem(menu.root)) run(item->call);
}

void VistrelApp::showDialog(LupeDialog dialog) {
    if (dialog == LupeDialog::PositionSize) {
        if (!positionSize_) {
            positionSize_ = new PositionSizeWindow([this](const FunctionCall& c) { run(c); },
                                                   [this] { return lupe_.lupe().settings(); });
        }
        positionSize_->show();
        positionSize_->raise();
        positionSize_->activateWindow();
        return;
    }
    if (inDialog_) return;  // one dialog at a time
    inDialog_ = true;
    switch (dialog) {
    case LupeDialog::Settings: showSettings(); break;
    case LupeDialog::Keys: showKeys(); break;
    case LupeDialog::Shortcut: ShortcutDialog(program_).exec(); break;
    case LupeDialog::Information: InfoDialog().exec(); break;
    case LupeDialog::PositionSize: break;
    }
    inDialog_ = false;
}

void VistrelApp::showSettings() {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path(kMenuFolder), error))
        if (entry.path().extension() == ".mnu") files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    SettingsSheet sheet({lupe_.lupe().settings(), menuNames_, versionCheck_}, files, [this](const SheetValues& v) {
        Lupe& lupe = lupe_.lupe();
        const std::uint32_t changed = settingsDifference(lupe.settings(), v.lupe);
        lupe.setSettings(v.lupe);
        lupe.validate(changed);
        lupe.apply();
        if (!(v.menus == menuNames_)) {
            menuNames_ = v.menus;
            loadMenus();
        }
        versionCheck_ = v.versionCheck;
    });
    sheet.exec();
}

void VistrelApp::showKeys() {
    if (!hotkeys_) return;
    // The keys are given back while the dialog is open, so that they can be pressed in it.
    hotkeys_->clear();
    KeyDialog dialog(keyEntries_, *hotkeys_);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (finished_) return;  // QUIT came while the dialog was open
    if (accepted) {
        kelo::ProfileFile file;
        file.load(path(kKeyDataName));
        writeKeyData(file, dialog.entries());
        if (!file.save(path(kKeyDataName)))
            reporter_.message("キーの設定を保存できませんでした。", kKeyDataName, kelo::MessageIcon::Error);
        keyEntries_ = dialog.entries();
    }
    hotkeys_->load(keyEntries_, reporter_, kHotkeyChangeCaption);
}

void VistrelApp::finish() {
    if (finished_) return;
    finished_ = true;
    tray_.remove();
    lupe_.stop();
    const std::string iniPath = path(kIniName);
    kelo::ProfileFile ini;
    const bool exists = ini.load(iniPath) || std::filesystem::exists(iniPath);
    lupe_.lupe().save(ini, exists);
    writeMenuFileNames(ini, menuNames_);
    writeVersionCheck(ini, versionCheck_);
    if (!ini.save(iniPath)) std::fprintf(stderr, "vistrel: could not write %s\n", iniPath.c_str());
    if (hotkeys_) hotkeys_->clear();
    emit finished();
}

} // namespace vistrel
