#include "kelo/shell/gui/LayerPropertiesDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QWidgetAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kelo {

LayerPropertiesDialog::LayerPropertiesDialog(const LayerProperties& v, const Palette& palette, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("レイヤのプロパティ"));
    auto* own = new QGroupBox(QString::fromUtf8("レイヤ別設定"), this);
    auto* ownForm = new QFormLayout(own);
    name_ = new QLineEdit(QString::fromStdString(v.name), own);
    name_->setObjectName("name");
    visible_ = new QCheckBox(QString::fromUtf8("表示する"), own);
    visible_->setObjectName("visible");
    visible_->setChecked(v.visible);
    ownForm->addRow(QString::fromUtf8("レイヤ名"), name_);
    ownForm->addRow(visible_);

    auto* common = new QGroupBox(QString::fromUtf8("レイヤ共通設定"), this);
    auto* commonRow = new QHBoxLayout(common);
    transparent_ = new QSpinBox(common);
    transparent_->setObjectName("transparent");
    transparent_->setRange(0, 255);
    transparent_->setValue(v.transparentIndex);
    auto* pick = new QPushButton(QString::fromUtf8("参照"), common);
    // "参照" picks the index from a 16 × 16 grid of the palette's colours.
    auto* menu = new QMenu(pick);
    auto* grid = new QWidget(menu);
    auto* gridLayout = new QGridLayout(grid);
    gridLayout->setSpacing(1);
    gridLayout->setContentsMargins(2, 2, 2, 2);
    for (int i = 0; i < 256; ++i) {
        auto* cell = new QPushButton(grid);
        cell->setFixedSize(14, 14);
        cell->setToolTip(QString::number(i));
        cell->setStyleSheet(QString("background-color: rgb(%1,%2,%3); border: none;")
                                .arg(palette[i].red).arg(palette[i].green).arg(palette[i].blue));
        connect(cell, &QPushButton::clicked, this, [this, i, menu] {
            transparent_->setValue(i);
            menu->close();
        });
        gridLayout->addWidget(cell, i / 16, i % 16);
    }
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(grid);
    menu->addAction(action);
    pick->setMenu(menu);
    commonRow->addWidget(new QLabel(QString::fromUtf8("透明色"), common));
    commonRow->addWidget(transparent_);
    commonRow->addWidget(pick);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(own);
    layout->addWidget(common);
    layout->addWidget(buttons);
}

LayerProperties LayerPropertiesDialog::values() const {
    return LayerProperties{name_->text().toStdString(), visible_->isChecked(),
                           static_cast<std::uint8_t>(transparent_->value())};
}

} // namespace kelo
