// vistrel: the screen magnifier.
#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "kelo/base/ProfileFile.h"
#include "vistrel/FunctionTable.h"
#include "vistrel/InstanceChannel.h"
#include "vistrel/MenuFile.h"
#include "vistrel/Operations.h"
#include "vistrel/VersionCheck.h"
#include "vistrel/gui/QuitSignals.h"
#include "vistrel/gui/VistrelApp.h"

namespace {

// A later start hands its functions ("/KEYWORD:option" …, or VISIBLE ON
// without any) to the magnifier that runs on this display, and ends.
bool handedToRunningInstance(const std::string& channel, int argc, char** argv) {
    std::vector<vistrel::InstanceMessage> messages;
    for (const vistrel::FunctionCall& call : vistrel::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc)))
        messages.push_back({call.code & 0xFF, call.value});
    if (messages.empty()) messages.push_back({vistrel::kOpVisible, vistrel::kSwitchOn});
    return vistrel::sendToRunningInstance(channel, messages, std::chrono::milliseconds(100));
}

} // namespace

int main(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    const std::string channel = vistrel::instanceChannelName(display ? display : "");
    auto listener = std::make_unique<vistrel::InstanceListener>();
    if (!listener->listen(channel)) {
        if (handedToRunningInstance(channel, argc, argv)) return 0;
        std::fprintf(stderr, "vistrel: another program holds the instance channel; later starts will not reach this one\n");
        listener.reset();
    }

    // The loupe reads the X screen itself, so the interface runs on X too.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Vistrel"));
    app.setQuitOnLastWindowClosed(false);

    const std::string folder = QCoreApplication::applicationDirPath().toStdString();
    kelo::ProfileFile ini;
    ini.load(folder + "/Vistrel.ini");
    if (!vistrel::versionAllowsStart(vistrel::readVersionCheck(ini))) return 0;

    vistrel::VistrelApp::Parts parts;
    parts.folder = folder;
    parts.program = QCoreApplication::applicationFilePath().toStdString();
    parts.screen = vistrel::x11::X11Screen::open(nullptr, false);
    parts.captureScreen = vistrel::x11::X11Screen::open(nullptr, true);
    parts.hotkeys = vistrel::x11::X11Hotkeys::open(nullptr);
    parts.listener = std::move(listener);
    if (!parts.screen || !parts.captureScreen) {
        std::fprintf(stderr, "vistrel: no X display\n");
        return 1;
    }
    vistrel::VistrelApp magnifier(std::move(parts));
    QObject::connect(&magnifier, &vistrel::VistrelApp::finished, &app, &QApplication::quit);
    vistrel::QuitSignals quitSignals([&magnifier] { magnifier.run({vistrel::kOpQuit, 0}); });
    magnifier.start();
    return app.exec();
}
