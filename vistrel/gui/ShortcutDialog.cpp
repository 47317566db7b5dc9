#include "vistrel/gui/ShortcutDialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "vistrel/DesktopShortcut.h"
#include "vistrel/gui/FunctionChooser.h"
#include "vistrel/gui/MessageReporter.h"

namespace vistrel {

ShortcutDialog::ShortcutDialog(std::string program, QWidget* parent) : QDialog(parent), program_(std::move(program)) {
    setWindowTitle(QStringLiteral("ショートカット作成"));
    chooser_ = new FunctionChooser(this);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* make = buttons->addButton(QStringLiteral("作成(&C)"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    connect(make, &QPushButton::clicked, this, &ShortcutDialog::create);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chooser_);
    layout->addWidget(buttons);
}

void ShortcutDialog::create() {
    const FunctionCall call = chooser_->call();
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    const QString suggested = folder + QLatin1Char('/') + uiText(functionByCode(call.code).caption) +
                              QStringLiteral(".desktop");
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("ショートカット作成"), suggested,
                                                      QStringLiteral("ショートカット (*.desktop)"));
    if (path.isEmpty()) return;
    const bool ok = writeDesktopShortcut(path.toStdString(), program_, call);
    if (ok)
        QMessageBox::information(this, windowTitle(), uiText(kShortcutCreated));
    else
        QMessageBox::warning(this, windowTitle(), uiText(kShortcutFailed));
}

} // namespace vistrel
