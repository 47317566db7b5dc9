#include "vistrel/gui/SettingsSheet.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vistrel {
namespace {

QSpinBox* spin(QWidget* parent, int low, int high, int value, const QString& suffix = {}) {
    auto* box = new QSpinBox(parent);
    box->setRange(low, high);
    box->setValue(value);
    box->setSuffix(suffix);
    return box;
}

QColor fromColorRef(std::uint32_t bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }
std::uint32_t toColorRef(const QColor& c) { return std::uint32_t(c.red()) | std::uint32_t(c.green()) << 8 | std::uint32_t(c.blue()) << 16; }

} // namespace

SettingsSheet::SettingsSheet(const SheetValues& initial, std::vector<std::string> menuFiles,
                             std::function<void(const SheetValues&)> apply, QWidget* parent)
    : QDialog(parent), start_(initial), apply_(std::move(apply)) {
    setWindowTitle(QStringLiteral("Vistrel 設定"));
    auto* tabs = new QTabWidget(this);
    tabs->addTab(lupePage(), QStringLiteral("ルーペ"));
    tabs->addTab(drawPage(), QStringLiteral("描画"));
    tabs->addTab(otherPage(), QStringLiteral("その他"));
    tabs->addTab(menuPage(menuFiles), QStringLiteral("メニュー"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    buttons->button(QDialogButtonBox::Apply)->setText(QStringLiteral("適用(&A)"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        apply_(values());
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, [this] { apply_(values()); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
}

QWidget* SettingsSheet::lupePage() {
    const LupeSettings& s = start_.lupe;
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    left_ = spin(page, -100000, 100000, s.left);
    top_ = spin(page, -100000, 100000, s.top);
    width_ = spin(page, kMinSize, 100000, s.width);
    height_ = spin(page, kMinSize, 100000, s.height);
    shape_ = new QComboBox(page);
    shape_->addItems({QStringLiteral("四角形"), QStringLiteral("円形")});
    shape_->setCurrentIndex(s.shape == kShapeEllipse ? 1 : 0);
    line_ = new QCheckBox(QStringLiteral("枠線を描く"), page);
    line_->setChecked(s.has(kFlagLine));
    lineWidth_ = spin(page, kMinLineWidth, kMaxLineWidth, s.lineWidth);
    invertLine_ = new QCheckBox(QStringLiteral("反転色で描く"), page);
    invertLine_->setChecked(s.lineColor == kInvertLineColor);
    lineColor_ = s.lineColor == kInvertLineColor ? 0 : s.lineColor;
    color_ = new QPushButton(QStringLiteral("色の選択..."), page);
    connect(color_, &QPushButton::clicked, this, &SettingsSheet::showColor);
    transparency_ = spin(page, 0, kMaxTransparency, s.transparency);
    form->addRow(QStringLiteral("X座標"), left_);
    form->addRow(QStringLiteral("Y座標"), top_);
    form->addRow(QStringLiteral("幅"), width_);
    form->addRow(QStringLiteral("高さ"), height_);
    form->addRow(QStringLiteral("形状"), shape_);
    form->addRow(line_);
    form->addRow(QStringLiteral("枠線の太さ"), lineWidth_);
    form->addRow(QStringLiteral("枠線の色"), color_);
    form->addRow(invertLine_);
    form->addRow(QStringLiteral("透明度 (0～254)"), transparency_);
    return page;
}

void SettingsSheet::showColor() {
    const QColor chosen = QColorDialog::getColor(fromColorRef(lineColor_), this, QStringLiteral("枠線の色"));
    if (chosen.isValid()) {
        lineColor_ = toColorRef(chosen);
        invertLine_->setChecked(false);
    }
}

QWidget* SettingsSheet::drawPage() {
    const LupeSettings& s = start_.lupe;
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    zoomX_ = spin(page, kMinZoom, kMaxZoom, s.zoomX, QStringLiteral(" %"));
    zoomY_ = spin(page, kMinZoom, kMaxZoom, s.zoomY, QStringLiteral(" %"));
    offsetX_ = spin(page, -100000, 100000, s.offsetX);
    offsetY_ = spin(page, -100000, 100000, s.offsetY);
    form->addRow(QStringLiteral("横の倍率"), zoomX_);
    form->addRow(QStringLiteral("縦の倍率"), zoomY_);
    form->addRow(QStringLiteral("横のオフセット"), offsetX_);
    form->addRow(QStringLiteral("縦のオフセット"), offsetY_);
    for (const auto& [flag, text] : {std::pair{kFlagRevX, "左右反転"}, std::pair{kFlagRevY, "上下反転"},
                                     std::pair{kFlagRevColor, "色反転"}, std::pair{kFlagShowCursor, "マウスカーソルを描画"},
                                     std::pair{kFlagTransDraw, "半透明ウィンドウも描画"}}) {
        auto* box = new QCheckBox(QString::fromUtf8(text), page);
        box->setChecked(s.has(flag));
        flags_.emplace_back(flag, box);
        form->addRow(box);
    }
    return page;
}

QWidget* SettingsSheet::otherPage() {
    const LupeSettings& s = start_.lupe;
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    for (const auto& [flag, text] :
         {std::pair{kFlagVisible, "ルーペを表示"}, std::pair{kFlagTopmost, "常に手前に表示"},
          std::pair{kFlagAutoMove, "マウスに付いて移動"}, std::pair{kFlagMousePursuit, "マウスの周りを拡大"},
          std::pair{kFlagMouseTrans, "クリックを下のウィンドウに通す"}, std::pair{kFlagAutoHide, "マウスが止まったら隠す"}}) {
        auto* box = new QCheckBox(QString::fromUtf8(text), page);
        box->setChecked(s.has(flag));
        flags_.emplace_back(flag, box);
        form->addRow(box);
    }
    redrawTime_ = spin(page, kMinRedrawTime, kMaxRedrawTime, s.redrawTime, QStringLiteral(" ミリ秒"));
    autoHideTime_ = spin(page, kMinAutoHideTime, kMaxAutoHideTime, s.autoHideTime, QStringLiteral(" ミリ秒"));
    versionCheck_ = new QCheckBox(QStringLiteral("起動時にバージョンをチェックする"), page);
    versionCheck_->setChecked(start_.versionCheck != 0);
    form->addRow(QStringLiteral("描画の間隔"), redrawTime_);
    form->addRow(QStringLiteral("隠すまでの時間"), autoHideTime_);
    form->addRow(versionCheck_);
    return page;
}

QWidget* SettingsSheet::menuPage(const std::vector<std::string>& menuFiles) {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    for (const auto& [slot, text] : {std::pair{MenuSlot::LupeRight, "ルーペの右クリック"},
                                     std::pair{MenuSlot::TrayLeft, "タスクトレイの左クリック"},
                                     std::pair{MenuSlot::TrayRight, "タスクトレイの右クリック"},
                                     std::pair{MenuSlot::System, "システムメニュー"}}) {
        auto* box = new QComboBox(page);
        box->setEditable(true);
        for (const std::string& f : menuFiles) box->addItem(QString::fromStdString(f));
        box->setCurrentText(QString::fromStdString(start_.menus[slot]));
        menus_.emplace_back(slot, box);
        form->addRow(QString::fromUtf8(text), box);
    }
    return page;
}

SheetValues SettingsSheet::values() const {
    SheetValues v = start_;
    LupeSettings& s = v.lupe;
    s.left = left_->value();
    s.top = top_->value();
    s.width = width_->value();
    s.height = height_->value();
    s.shape = shape_->currentIndex() == 1 ? kShapeEllipse : kShapeRect;
    s.lineWidth = lineWidth_->value();
    s.lineColor = invertLine_->isChecked() ? kInvertLineColor : lineColor_;
    s.transparency = transparency_->value();
    s.zoomX = zoomX_->value();
    s.zoomY = zoomY_->value();
    s.offsetX = offsetX_->value();
    s.offsetY = offsetY_->value();
    s.redrawTime = redrawTime_->value();
    s.autoHideTime = autoHideTime_->value();
    s.flags = line_->isChecked() ? (s.flags | kFlagLine) : (s.flags & ~kFlagLine);
    for (const auto& [flag, box] : flags_) s.flags = box->isChecked() ? (s.flags | flag) : (s.flags & ~flag);
    for (const auto& [slot, box] : menus_) v.menus[slot] = box->currentText().trimmed().toStdString();
    v.versionCheck = versionCheck_->isChecked() ? 1 : 0;
    return v;
}

} // namespace vistrel
