#pragma once
// "近似色の検索" (the nearest entry of a colour) and "新規" (the built-in palettes).
#include <QDialog>

#include <array>

class QLabel;
class QListWidget;
class QScrollBar;
class QSpinBox;

namespace kelo {

class PaletteOperations;

class SimilarColourDialog : public QDialog {
    Q_OBJECT
public:
    SimilarColourDialog(PaletteOperations& ops, QWidget* parent = nullptr);
    int found() const { return found_; }
    void setColour(int red, int green, int blue);

    std::array<QSpinBox*, 3> edits{};
    std::array<QScrollBar*, 3> bars{};
    QLabel* sample = nullptr;
    QLabel* foundSample = nullptr;
    QLabel* foundNumber = nullptr;

private:
    void update();
    PaletteOperations& ops_;
    int found_ = 0;
    bool updating_ = false;
};

class BuiltinPaletteDialog : public QDialog {
    Q_OBJECT
public:
    // registered: titles of the registered palettes, listed after the seven built-in ones.
    BuiltinPaletteDialog(const QStringList& registered, QWidget* parent = nullptr);
    int chosen() const;
    QListWidget* list = nullptr;
};

} // namespace kelo
