#pragma once
// The dialog "グリッド（大）＆編集単位一発変更設定": the ten presets, each with
// its used flag, the large grid's and the edit unit's width and height, and a
// button that takes the current grid and edit unit.
#include "kelo/shell/GridPresets.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QSpinBox;

namespace kelo {

class GridPresetsDialog : public QDialog {
    Q_OBJECT
public:
    // `current`: the grid and edit unit in use (for the take-over buttons).
    GridPresetsDialog(const GridPresets& presets, const GridUnitPreset& current, QWidget* parent = nullptr);

    GridPresets values() const;

    QCheckBox* usedBox(int i) const { return rows_[std::size_t(i)].used; }
    QSpinBox* sizeBox(int i, int field) const { return rows_[std::size_t(i)].sizes[std::size_t(field)]; }

private:
    struct Row {
        QCheckBox* used = nullptr;
        std::array<QSpinBox*, 4> sizes{};  // grid width, grid height, edit-unit width, edit-unit height
    };
    std::array<Row, GridPresets::kCount> rows_;
};

} // namespace kelo
