#pragma once
// The information dialog: the program and "Ver. %s", and "最新チェック", which
// asks the version-check library and shows its answer.
#include <QDialog>

namespace vistrel {

class InfoDialog : public QDialog {
    Q_OBJECT
public:
    explicit InfoDialog(QWidget* parent = nullptr);
};

} // namespace vistrel
