#pragma once
// The settings sheet with the pages "ルーペ" (place, size, shape, line,
// transparency), "描画" (zoom, offsets, mirroring, inversion, the pointer,
// semi-transparent windows), "その他" (showing, stacking, following the
// pointer, click-through, auto-hide, timing, the version check) and "メニュー"
// (the four menu files). OK and 適用 hand the values over.
#include <QDialog>

#include <functional>
#include <vector>

#include "vistrel/LupeSettings.h"
#include "vistrel/MenuFile.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

namespace vistrel {

struct SheetValues {
    LupeSettings lupe;
    MenuFileNames menus;
    int versionCheck = 0;
};

class SettingsSheet : public QDialog {
    Q_OBJECT
public:
    // `menuFiles`: the ".mnu" files to offer; `apply` takes the values.
    SettingsSheet(const SheetValues& values, std::vector<std::string> menuFiles,
                  std::function<void(const SheetValues&)> apply, QWidget* parent = nullptr);

private:
    QWidget* lupePage();
    QWidget* drawPage();
    QWidget* otherPage();
    QWidget* menuPage(const std::vector<std::string>& menuFiles);
    SheetValues values() const;
    void showColor();

    SheetValues start_;
    std::function<void(const SheetValues&)> apply_;
    QSpinBox *left_, *top_, *width_, *height_, *lineWidth_, *transparency_;
    QComboBox* shape_;
    QCheckBox *line_, *invertLine_;
    QPushButton* color_;
    std::uint32_t lineColor_ = 0;
    QSpinBox *zoomX_, *zoomY_, *offsetX_, *offsetY_;
    QSpinBox *redrawTime_, *autoHideTime_;
    QCheckBox* versionCheck_;
    std::vector<std::pair<std::uint32_t, QCheckBox*>> flags_;
    std::vector<std::pair<MenuSlot, QComboBox*>> menus_;
};

} // namespace vistrel
