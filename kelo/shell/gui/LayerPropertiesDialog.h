#pragma once
// "レイヤのプロパティ": the edit layer's name and visibility, and the
// document's transparent colour index.
#include "kelo/editing/LayerCommands.h"

#include <QDialog>

class QLineEdit;
class QCheckBox;
class QSpinBox;

namespace kelo {

class LayerPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    LayerPropertiesDialog(const LayerProperties& values, const Palette& palette, QWidget* parent = nullptr);
    LayerProperties values() const;

private:
    QLineEdit* name_;
    QCheckBox* visible_;
    QSpinBox* transparent_;
};

} // namespace kelo
