#pragma once
// The shortcut dialog: a function and its option become a desktop launcher
// that starts the program with them ("/KEYWORD:option"), saved where the user
// chooses.
#include <QDialog>

#include <string>

namespace vistrel {

class FunctionChooser;

class ShortcutDialog : public QDialog {
    Q_OBJECT
public:
    ShortcutDialog(std::string program, QWidget* parent = nullptr);

private:
    void create();

    std::string program_;
    FunctionChooser* chooser_;
};

} // namespace vistrel
