#include "vistrel/gui/InfoDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "vistrel/VersionCheck.h"
#include "vistrel/gui/MessageReporter.h"
#include "vistrel/gui/TrayIcon.h"

namespace vistrel {

InfoDialog::InfoDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("バージョン情報"));
    auto* icon = new QLabel(this);
    icon->setPixmap(vistrelIcon().pixmap(32, 32));
    auto* name = new QLabel(QStringLiteral("<b>Vistrel</b>"), this);
    auto* version = new QLabel(QStringLiteral("Ver. %1").arg(QString::fromLatin1(kProductVersion)), this);
    auto* about = new QLabel(QStringLiteral("画面の一部を拡大して表示するルーペです。"), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton* check = buttons->addButton(QStringLiteral("最新チェック"), QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(check, &QPushButton::clicked, this, [this] {
        const std::string text = versionCheckMessage(checkForNewVersion(this));
        if (!text.empty()) QMessageBox::information(this, QStringLiteral("Vistrel - バージョンチェック"), uiText(text));
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(icon);
    layout->addWidget(name);
    layout->addWidget(version);
    layout->addWidget(about);
    layout->addWidget(buttons);
}

} // namespace vistrel
