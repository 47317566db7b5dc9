#include "kelo/shell/gui/GridPresetsDialog.h"

#include "kelo/document/KelodrawDoc.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kelo {

GridPresetsDialog::GridPresetsDialog(const GridPresets& presets, const GridUnitPreset& current, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("グリッド（大）＆編集単位一発変更設定"));
    auto* grid = new QGridLayout;
    const char* heads[] = {"ｸﾞﾘｯﾄﾞ 幅", "ｸﾞﾘｯﾄﾞ 高さ", "編集単位 幅", "編集単位 高さ"};
    for (int f = 0; f < 4; ++f) grid->addWidget(new QLabel(QString::fromUtf8(heads[f]), this), 0, f + 1);
    for (int i = 0; i < GridPresets::kCount; ++i) {
        Row& row = rows_[std::size_t(i)];
        const GridUnitPreset& p = presets[i];
        row.used = new QCheckBox(QString::fromUtf8("%1: 使用").arg(i), this);
        row.used->setChecked(p.used);
        grid->addWidget(row.used, i + 1, 0);
        const int values[4] = {p.gridX, p.gridY, p.unitX, p.unitY};
        for (int f = 0; f < 4; ++f) {
            auto* box = new QSpinBox(this);
            box->setRange(1, kMaxImageSide);
            box->setValue(values[f]);
            grid->addWidget(box, i + 1, f + 1);
            row.sizes[std::size_t(f)] = box;
        }
        auto* take = new QPushButton(QString::fromUtf8("現在値"), this);
        take->setAutoDefault(false);
        const int now[4] = {current.gridX, current.gridY, current.unitX, current.unitY};
        connect(take, &QPushButton::clicked, this, [this, i, a = now[0], b = now[1], c = now[2], d = now[3]] {
            Row& r = rows_[std::size_t(i)];
            r.used->setChecked(true);
            const int v[4] = {a, b, c, d};
            for (int f = 0; f < 4; ++f) r.sizes[std::size_t(f)]->setValue(v[f]);
        });
        grid->addWidget(take, i + 1, 5);
    }
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    box->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("ｷｬﾝｾﾙ"));
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(box);
}

GridPresets GridPresetsDialog::values() const {
    GridPresets presets;
    for (int i = 0; i < GridPresets::kCount; ++i) {
        const Row& row = rows_[std::size_t(i)];
        GridUnitPreset& p = presets[i];
        p.used = row.used->isChecked();
        p.gridX = std::uint16_t(row.sizes[0]->value());
        p.gridY = std::uint16_t(row.sizes[1]->value());
        p.unitX = std::uint16_t(row.sizes[2]->value());
        p.unitY = std::uint16_t(row.sizes[3]->value());
    }
    return presets;
}

} // namespace kelo
