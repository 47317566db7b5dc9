#pragma once
// The position-and-size window: the loupe's corner and size as fields that
// move and size it at once; the arrow keys move it a pixel (with Ctrl ten),
// with Shift they size it. A double click or Esc closes the window
// ("ダブルクリックかESCキーで終了します。").
#include <QWidget>

#include <functional>

#include "vistrel/FunctionTable.h"
#include "vistrel/LupeSettings.h"

class QSpinBox;

namespace vistrel {

class PositionSizeWindow : public QWidget {
    Q_OBJECT
public:
    // `run` executes a function; `settings` reads the current record.
    PositionSizeWindow(std::function<void(const FunctionCall&)> run, std::function<LupeSettings()> settings,
                       QWidget* parent = nullptr);
    // Shows the record's values again (after the loupe moved).
    void refresh();

protected:
    void keyPressEvent(QKeyEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    std::function<void(const FunctionCall&)> run_;
    std::function<LupeSettings()> settings_;
    QSpinBox* left_;
    QSpinBox* top_;
    QSpinBox* width_;
    QSpinBox* height_;
    bool filling_ = false;
};

} // namespace vistrel
