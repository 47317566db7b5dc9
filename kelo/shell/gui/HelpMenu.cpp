// The Help menu: the user manual and the program's information.
//
// The manual is "manual.html" in the data folder, "../share/kelo" from the
// program's folder: the installed tree has it there, and the build copies it
// to the same place beside the built program. There is no home-page command:
// the project has no web page of its own.
#include "kelo/shell/gui/MainFrame.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QUrl>

namespace kelo {
namespace {

QString manualPath() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/kelo/manual.html");
}

} // namespace

void MainFrame::buildHelpMenu(QMenu* menu) {
    menu->addAction(commands_.add("ID_MENU_HELP", "ﾏﾆｭｱﾙ(&H)", [this] { openManual(); }));
    menu->addSeparator();
    menu->addAction(commands_.add("ID_APP_ABOUT", "ﾊﾞｰｼﾞｮﾝ情報(&A)...", [this] {
        QMessageBox::about(this, QString::fromUtf8("KELOについて"),
                           QString::fromUtf8("KELO\n256色ピクセルアートエディタ"));
    }));
}

void MainFrame::openManual() {
    const QString path = manualPath();
    if (!QFileInfo::exists(path)) {
        reporter_.message(QString::fromUtf8("マニュアルが見つかりませんでした。\n%1").arg(path).toStdString(), "KELO",
                          MessageIcon::Error);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        reporter_.message(QString::fromUtf8("マニュアルを開けませんでした。\n%1").arg(path).toStdString(), "KELO",
                          MessageIcon::Error);
}

} // namespace kelo
