#pragma once
// The New-file dialog "新規作成": width, height, palette and background.
#include "kelo/document/NewDocument.h"

#include <QDialog>

class QSpinBox;
class QComboBox;

namespace kelo {

class NewFileDialog : public QDialog {
    Q_OBJECT
public:
    NewFileDialog(const NewFileValues& values, const QStringList& paletteCaptions, QWidget* parent = nullptr);
    NewFileValues values() const;

private:
    QSpinBox* width_;
    QSpinBox* height_;
    QComboBox* palette_;
    QComboBox* background_;
};

} // namespace kelo
