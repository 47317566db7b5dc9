#pragma once
// A small dialog of labelled value fields with OK, Cancel and, for the effect
// dialogs, "プレビュー(&P)": the effect and transform dialogs are built from it.
#include <QDialog>

#include <functional>
#include <initializer_list>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QSpinBox;
class QVBoxLayout;
class QWidget;

namespace kelo {

class FormDialog : public QDialog {
public:
    FormDialog(QWidget* parent, const char* title, bool withPreview);

    QSpinBox* addInt(const char* label, int low, int high, int value);
    QDoubleSpinBox* addReal(const char* label, double low, double high, double value, int decimals = 2);
    QCheckBox* addCheck(const char* text, bool on);
    QComboBox* addChoice(const char* label, std::initializer_list<const char*> items, int current);
    // A row of any widget.
    void addRow(const char* label, QWidget* field);
    void addWidget(QWidget* widget);
    QVBoxLayout* body() const { return body_; }

    // Run by "プレビュー(&P)".
    std::function<void()> onPreview;

private:
    QVBoxLayout* body_;
    QFormLayout* form_;
};

} // namespace kelo
