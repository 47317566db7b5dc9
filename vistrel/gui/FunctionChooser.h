#pragma once
// Choosing a function and its option: the functions of the table by
// caption, an option field that fits the function's kind (switch, shape,
// number, position) and the function's description.
#include <QWidget>

#include "vistrel/FunctionTable.h"

class QComboBox;
class QLabel;
class QSpinBox;
class QStackedWidget;

namespace vistrel {

class FunctionChooser : public QWidget {
    Q_OBJECT
public:
    explicit FunctionChooser(QWidget* parent = nullptr);
    void setCall(const FunctionCall& call);
    FunctionCall call() const;

signals:
    void changed();

private:
    void functionChosen();

    QComboBox* function_;
    QStackedWidget* option_;
    QComboBox* switchValue_;
    QComboBox* shapeValue_;
    QSpinBox* number_;
    QComboBox* position_;
    QLabel* description_;
};

} // namespace vistrel
