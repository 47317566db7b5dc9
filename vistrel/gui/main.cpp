// vistrel: the screen magnifier.
#include <QApplication>
#include <QMessageBox>

#include <cstdio>

#include "vistrel/gui/LupeController.h"
#include "vistrel/gui/QuitSignals.h"
#include "vistrel/x11/X11Screen.h"

int main(int argc, char** argv) {
    // The loupe reads the X screen itself, so the interface runs on X too.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Vistrel"));
    app.setQuitOnLastWindowClosed(false);

    auto screen = vistrel::x11::X11Screen::open(nullptr, false);
    auto capture = vistrel::x11::X11Screen::open(nullptr, true);
    if (!screen || !capture) {
        std::fprintf(stderr, "vistrel: no X display\n");
        return 1;
    }
    const std::string ini = QCoreApplication::applicationDirPath().toStdString() + "/Vistrel.ini";
    vistrel::LupeController lupe(ini, std::move(screen), std::move(capture));
    QObject::connect(&lupe, &vistrel::LupeController::finished, &app, &QApplication::quit);
    QObject::connect(&lupe, &vistrel::LupeController::dialogRequested, &lupe, [](vistrel::LupeDialog) {
        std::fprintf(stderr, "vistrel: the dialogs are not there yet\n");
    });
    vistrel::QuitSignals quitSignals([&lupe] { lupe.lupe().execute(vistrel::kOpQuit, 0); });
    lupe.start();
    return app.exec();
}
