// The "特殊効果(&E)" menu (every image effect, also in the selection's
// context menu) and the selection transforms of the selection menu: flips,
// rotate, continuous rotate, stretch and the shift window.
#include "kelo/shell/gui/MainFrame.h"

#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/editing/effects/EffectCommands.h"
#include "kelo/editing/gui/EffectDialogs.h"
#include "kelo/editing/gui/EffectProgress.h"
#include "kelo/editing/selection/ViewSelection.h"
#include "kelo/shell/Application.h"
#include "kelo/shell/gui/ImageWindow.h"

#include <QAction>
#include <QMenu>

#include <memory>

namespace kelo {
namespace {

// The effects in menu order; nullptr marks a separator, a caption starting
// with '>' opens a submenu of the items up to the next "<".
struct Item {
    const char* name;
    const char* caption;
};
constexpr Item kEffectItems[] = {
    {"ID_MENU_BLUR", "ぼかす"},
    {"ID_MENU_BLUR2", "ぼかす強"},
    {"ID_MENU_EMBOSS", "エンボス"},
    {"ID_MENU_EMBOSS2", "エンボス強"},
    {"ID_MENU_CONTOUR_SEARCH", "輪郭抽出"},
    {"ID_MENU_MOSAIC", "モザイク..."},
    {"ID_MENU_CUSTOM_FILTER", "カスタムフィルタ..."},
    {nullptr, nullptr},
    {"ID_MENU_FLIP", "色反転"},
    {"ID_MENU_GRAY", "グレースケール化"},
    {"ID_MENU_TAN", "淡色化"},
    {"ID_MENU_BRIGHT", "明るさ..."},
    {"ID_MENU_RGBCALC", "RGB値毎に演算..."},
    {">", "色違いにする"},
    {"ID_MENU_SWAP_RG", "赤と緑を交換"},
    {"ID_MENU_SWAP_BR", "青と赤を交換"},
    {"ID_MENU_SWAP_GB", "緑と青を交換"},
    {"<", nullptr},
    {nullptr, nullptr},
    {"ID_MENU_SLIDE", "色番号をずらす..."},
    {"ID_MENU_NUMCHANGE", "1色 → 1色 置換..."},
    {"ID_MENU_NUMCHANGE_MULTI_TO_ONE", "複数色 → 1色 置換..."},
    {nullptr, nullptr},
    {"ID_MENU_SHADOW", "影を加える..."},
    {"ID_MENU_OUTLINE", "縁を加える..."},
    {"ID_MENU_BUTTON", "ボタン化（矩形のみ）..."},
};

constexpr Item kTransformItems[] = {
    {"ID_MENU_LR_FLIP", "左右反転"}, {"ID_MENU_UD_FLIP", "上下反転"}, {"ID_MENU_ROTATE", "回転..."},
    {"ID_MENU_ROTATE_CONT", "連続回転..."}, {"ID_MENU_STRETCH", "拡大縮小..."}, {"ID_MENU_SHIFT", "画像のシフト..."},
};

template <std::size_t N>
void place(QMenu* menu, const Item (&items)[N], const std::function<QAction*(const char*)>& find) {
    QMenu* target = menu;
    for (const Item& item : items) {
        if (!item.name) {
            target->addSeparator();
        } else if (item.name[0] == '>') {
            target = menu->addMenu(QString::fromUtf8(item.caption));
        } else if (item.name[0] == '<') {
            target = menu;
        } else if (QAction* a = find(item.name)) {
            target->addAction(a);
        }
    }
}

const char* captionOf(const char* name) {
    for (const Item& i : kEffectItems)
        if (i.name && i.name[0] != '>' && i.name[0] != '<' && std::string_view(i.name) == name) return i.caption;
    for (const Item& i : kTransformItems)
        if (std::string_view(i.name) == name) return i.caption;
    return name;
}

} // namespace

void MainFrame::buildEffectsMenu(QMenu* menu) {
    auto view = [this]() -> CKelodrawView* {
        ImageWindow* image = activeImage();
        return image ? &image->view() : nullptr;
    };
    // A command on the active image's view; `needsSelection`: only while one exists.
    auto add = [&](const char* name, bool needsSelection, std::function<bool(CKelodrawView&)> run) {
        QAction* a = commands_.add(name, captionOf(name), [this, view, run] {
            if (CKelodrawView* v = view(); v && run(*v)) activeImage()->updateTitle();
            refreshTools();
        });
        commands_.enabledWhen(a, [view, needsSelection] {
            CKelodrawView* v = view();
            return v && (!needsSelection || v->selection().exists());
        });
    };
    auto effect = [this](int kind, PixelEffect e) {
        return [this, kind, e](CKelodrawView& v) { return applyEffect(v, kind, e, windowProgress(this)); };
    };
    auto withStore = [this](bool (*run)(QWidget*, SettingsStore*, CKelodrawView&)) {
        return [this, run](CKelodrawView& v) { return run(this, settings(), v); };
    };
    add("ID_MENU_BLUR", false, effect(kKindBlur, blurEffect(1)));
    add("ID_MENU_BLUR2", false, effect(kKindBlur2, blurEffect(2)));
    add("ID_MENU_EMBOSS", false, effect(kKindEmboss, embossEffect(2)));
    add("ID_MENU_EMBOSS2", false, effect(kKindEmboss2, embossEffect(4)));
    add("ID_MENU_CONTOUR_SEARCH", false, effect(kKindContour, contourEffect()));
    add("ID_MENU_MOSAIC", false, withStore(runMosaicDialog));
    add("ID_MENU_CUSTOM_FILTER", false, withStore(runCustomFilterDialog));
    add("ID_MENU_FLIP", false, effect(kKindInvert, invertEffect()));
    add("ID_MENU_GRAY", false, effect(kKindGray, grayscaleEffect()));
    add("ID_MENU_TAN", false, effect(kKindLighten, lightenEffect()));
    add("ID_MENU_BRIGHT", false, withStore(runBrightDialog));
    add("ID_MENU_RGBCALC", false, withStore(runChannelDialog));
    add("ID_MENU_SWAP_RG", false, effect(kKindSwap, swapEffect(ChannelSwap::RedGreen)));
    add("ID_MENU_SWAP_BR", false, effect(kKindSwap, swapEffect(ChannelSwap::BlueRed)));
    add("ID_MENU_SWAP_GB", false, effect(kKindSwap, swapEffect(ChannelSwap::GreenBlue)));
    add("ID_MENU_SLIDE", false, withStore(runSlideDialog));
    add("ID_MENU_NUMCHANGE", false, withStore(runReplaceDialog));
    auto marked = std::make_shared<std::array<std::uint8_t, 256>>();
    add("ID_MENU_NUMCHANGE_MULTI_TO_ONE", false,
        [this, marked](CKelodrawView& v) { return runManyToOneDialog(this, settings(), v, *marked); });
    // Shadow and outline write around the selection: nothing to do without one.
    add("ID_MENU_SHADOW", true, withStore(runShadowDialog));
    add("ID_MENU_OUTLINE", true, withStore(runOutlineDialog));
    add("ID_MENU_BUTTON", false, withStore(runButtonDialog));
    addEffectItems(menu);
}

void MainFrame::addEffectItems(QMenu* menu) {
    place(menu, kEffectItems, [this](const char* name) { return commands_.find(name); });
}

void MainFrame::buildTransformItems(QMenu* menu) {
    auto view = [this]() -> CKelodrawView* {
        ImageWindow* image = activeImage();
        return image ? &image->view() : nullptr;
    };
    auto add = [&](const char* name, std::function<bool(CKelodrawView&)> run) {
        QAction* a = commands_.add(name, captionOf(name), [this, view, run] {
            if (CKelodrawView* v = view(); v && run(*v)) activeImage()->updateTitle();
            refreshTools();
        });
        commands_.enabledWhen(a, [view] { return view() != nullptr; });
    };
    add("ID_MENU_LR_FLIP", [](CKelodrawView& v) { return flipSelection(v, true); });
    add("ID_MENU_UD_FLIP", [](CKelodrawView& v) { return flipSelection(v, false); });
    add("ID_MENU_ROTATE", [this](CKelodrawView& v) { return runRotateDialog(this, settings(), v); });
    add("ID_MENU_ROTATE_CONT", [this](CKelodrawView& v) { return runRotateContDialog(this, settings(), v); });
    add("ID_MENU_STRETCH", [this](CKelodrawView& v) { return runStretchDialog(this, v); });
    auto* shift = new ShiftWindow(this);
    shift->setObjectName("ShiftWindow");
    shift->target = view;
    shift->onShifted = [this] {
        if (ImageWindow* image = activeImage()) image->updateTitle();
        refreshTools();
    };
    add("ID_MENU_SHIFT", [shift](CKelodrawView&) {
        shift->show();
        shift->raise();
        return false;
    });
    addTransformItems(menu);
}

void MainFrame::addTransformItems(QMenu* menu) {
    place(menu, kTransformItems, [this](const char* name) { return commands_.find(name); });
}

} // namespace kelo
