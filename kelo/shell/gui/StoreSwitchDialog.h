#pragma once
// The dialog "設定ﾌｧｲﾙの保存先を設定": where the settings are kept.
#include "kelo/shell/SettingsLocation.h"

#include <QDialog>

class QRadioButton;

namespace kelo {

class Reporter;

class StoreSwitchDialog : public QDialog {
    Q_OBJECT
public:
    explicit StoreSwitchDialog(StoreKind current, QWidget* parent = nullptr);
    StoreKind choice() const;
    void setChoice(StoreKind kind);

private:
    QRadioButton* userStore_;
    QRadioButton* iniFile_;
};

// Shows the dialog preset to the store in use; on OK with a changed choice
// runs the matching switch (questions and messages through `reporter`, the
// wait cursor while copying). True when the store changed.
bool runStoreSwitchDialog(QWidget* parent, SettingsLocation& location, Reporter& reporter);

} // namespace kelo
