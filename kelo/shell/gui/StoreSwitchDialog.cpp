#include "kelo/shell/gui/StoreSwitchDialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kelo {

StoreSwitchDialog::StoreSwitchDialog(StoreKind current, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("設定ﾌｧｲﾙの保存先を設定"));
    auto* layout = new QVBoxLayout(this);
    auto* box = new QGroupBox(this);
    auto* boxLayout = new QVBoxLayout(box);
    userStore_ = new QRadioButton(QString::fromUtf8("レジストリ(&R)"), box);
    iniFile_ = new QRadioButton(QString::fromUtf8("外部ファイル - kelo.ini (&F)"), box);
    auto* group = new QButtonGroup(this);
    group->addButton(userStore_, int(StoreKind::UserStore));
    group->addButton(iniFile_, int(StoreKind::IniFile));
    boxLayout->addWidget(userStore_);
    boxLayout->addWidget(iniFile_);
    layout->addWidget(box);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setChoice(current);
}

StoreKind StoreSwitchDialog::choice() const { return iniFile_->isChecked() ? StoreKind::IniFile : StoreKind::UserStore; }

void StoreSwitchDialog::setChoice(StoreKind kind) {
    (kind == StoreKind::IniFile ? iniFile_ : userStore_)->setChecked(true);
}

bool runStoreSwitchDialog(QWidget* parent, SettingsLocation& location, Reporter& reporter) {
    StoreSwitchDialog dialog(location.kind(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return location.switchTo(dialog.choice(), reporter, [](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
}

} // namespace kelo
