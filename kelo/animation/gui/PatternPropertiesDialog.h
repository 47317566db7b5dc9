#pragma once
// "パターンのプロパティ": the pattern's name and, read only, its animation size.
#include <QDialog>

class QLineEdit;
class QLabel;

namespace kelo {

struct AnmPattern;

class PatternPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    explicit PatternPropertiesDialog(const AnmPattern& pattern, QWidget* parent = nullptr);
    // The name as entered (UTF-8).
    std::string name() const;
    QLineEdit* nameEdit() const { return name_; }
    QLabel* widthLabel() const { return width_; }
    QLabel* heightLabel() const { return height_; }

private:
    QLineEdit* name_;
    QLabel* width_;
    QLabel* height_;
};

} // namespace kelo
