#pragma once
// The dialogs of the image effects and of the selection transforms. Each
// shows the values kept in its settings section (EffectSettings.h; defaults
// without a store), previews through the preview copy where it has
// "プレビュー(&P)", and on OK stores the values and runs the command on the
// view (recording its undo kind). Each returns true when something changed.
#include <array>
#include <cstdint>
#include <functional>

#include <QDialog>

class QSpinBox;
class QWidget;

namespace kelo {

class CKelodrawView;
class SettingsStore;

bool runMosaicDialog(QWidget* parent, SettingsStore* store, CKelodrawView& view);
bool runBrightDialog(QWidget* parent, SettingsStore* store, CKelodrawView& view);
bool runSlideDialog(QWidget* parent, SettingsStore* store, CKelodrawView& view);
bool runChannelDialog(QWidget* parent, SettingsStore* store, CKelodrawView& view);
bool runShadowDialog(QWidget* parent, SettingsStore* store, CKelodrawView& view);
bool runOutlineDialog(QWidget* parent, SettingsStore* store, CKelodrawView& view);
bool runButtonDialog(QWidget* parent, SettingsStore* store, CKelodrawView& view);
// "1色 → 1色 置換"; with "連続的に使用する(&R)" the dialog comes back after each replacement.
bool runReplaceDialog(QWidget* parent, SettingsStore* store, CKelodrawView& view);
// Many to one: `marked` (one flag per palette index) is kept by the caller between runs.
bool runManyToOneDialog(QWidget* parent, SettingsStore* store, CKelodrawView& view,
                        std::array<std::uint8_t, 256>& marked);
bool runCustomFilterDialog(QWidget* parent, SettingsStore* store, CKelodrawView& view);

bool runStretchDialog(QWidget* parent, CKelodrawView& view);
bool runRotateDialog(QWidget* parent, SettingsStore* store, CKelodrawView& view);
bool runRotateContDialog(QWidget* parent, SettingsStore* store, CKelodrawView& view);

// "画像のシフト": modeless, four buttons and the amount; each press shifts the
// selection of the view `target` gives (none: nothing happens).
class ShiftWindow : public QDialog {
public:
    explicit ShiftWindow(QWidget* parent);
    std::function<CKelodrawView*()> target;
    // Called after a shift changed the image.
    std::function<void()> onShifted;
    // The arrow buttons in the order ↑ ← → ↓.
    void press(int button);

private:
    QSpinBox* amount_;
};

} // namespace kelo
