#include "kelo/editing/gui/EffectDialogs.h"

#include "kelo/base/UserStore.h"
#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/editing/effects/EffectSettings.h"
#include "kelo/editing/gui/EffectProgress.h"
#include "kelo/editing/gui/FormDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace kelo {
namespace {

// The store to read and write: the given one, or defaults kept nowhere.
struct StoreOrDefaults {
    explicit StoreOrDefaults(SettingsStore* given) : store(given ? *given : fallback) {}
    MemoryUserStore fallback;
    SettingsStore& store;
};

// Runs a dialog whose preview and OK apply `make()` through the preview copy.
template <class Make, class Save>
bool runPreviewed(FormDialog& d, CKelodrawView& view, int kind, Make make, Save save) {
    EffectPreview preview(view);
    if (!preview.open()) return false;
    d.onPreview = [&] { preview.show(make(), windowProgress(&d)); };
    if (d.exec() != QDialog::Accepted) {
        preview.cancel();
        return false;
    }
    save();
    return preview.accept(kind, make(), windowProgress(d.parentWidget()));
}

// Two fields that stay equal while `same` is checked.
void keepEqual(QCheckBox* same, QSpinBox* a, QSpinBox* b) {
    auto follow = [same, a, b] {
        b->setEnabled(!same->isChecked());
        if (same->isChecked()) b->setValue(a->value());
    };
    QObject::connect(a, qOverload<int>(&QSpinBox::valueChanged), same, follow);
    QObject::connect(same, &QCheckBox::toggled, same, follow);
    follow();
}

// "線形補間" is the option enable_liner, shared by the three dialogs.
void rememberLinear(CKelodrawView& view, bool on) {
    view.state().options.enable_liner = on;
    if (SettingsStore* o = view.state().optionStore) o->writeInt("Option", "enable_liner", on ? 1 : 0);
}

constexpr std::initializer_list<const char*> kShadeColours = {"黒", "白", "描画色", "背景色", "暗く", "明るく"};

} // namespace

bool runMosaicDialog(QWidget* parent, SettingsStore* store, CKelodrawView& view) {
    StoreOrDefaults s(store);
    MosaicDialogSettings v = loadMosaic(s.store);
    FormDialog d(parent, "モザイク", true);
    QSpinBox* w = d.addInt("幅", 1, 4000, v.width);
    QSpinBox* h = d.addInt("高さ", 1, 4000, v.height);
    QCheckBox* same = d.addCheck("縦横同じ", v.same);
    keepEqual(same, w, h);
    return runPreviewed(
        d, view, kKindMosaic, [&] { return mosaicEffect(w->value(), h->value()); },
        [&] { saveMosaic(s.store, {w->value(), h->value(), same->isChecked()}); });
}

bool runBrightDialog(QWidget* parent, SettingsStore* store, CKelodrawView& view) {
    StoreOrDefaults s(store);
    FormDialog d(parent, "明るさ", true);
    QSpinBox* p = d.addInt("明るさ（％）", -100, 100, loadBright(s.store).percent);
    return runPreviewed(
        d, view, kKindBright, [&] { return brightnessEffect(p->value()); }, [&] { saveBright(s.store, {p->value()}); });
}

bool runSlideDialog(QWidget* parent, SettingsStore* store, CKelodrawView& view) {
    StoreOrDefaults s(store);
    const SlideDialogSettings v = loadSlide(s.store);
    FormDialog d(parent, "色番号をずらす", true);
    QSpinBox* n = d.addInt("ずらす量", -255, 255, v.slide);
    QCheckBox* loop = d.addCheck("ループさせる", v.loop);
    return runPreviewed(
        d, view, kKindSlide, [&] { return slideEffect(n->value(), loop->isChecked()); },
        [&] { saveSlide(s.store, {n->value(), loop->isChecked()}); });
}

bool runChannelDialog(QWidget* parent, SettingsStore* store, CKelodrawView& view) {
    StoreOrDefaults s(store);
    const ChannelDialogSettings v = loadChannels(s.store);
    FormDialog d(parent, "RGB値毎に演算", true);
    QComboBox* ops[3];
    QDoubleSpinBox* values[3];
    const char* names[3] = {"赤", "緑", "青"};
    for (int i = 0; i < 3; ++i) {
        auto* row = new QWidget(&d);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        values[i] = new QDoubleSpinBox(row);
        values[i]->setRange(-255.0, 255.0);
        values[i]->setDecimals(2);
        values[i]->setValue(double(v.ops[std::size_t(i)].operand));
        ops[i] = new QComboBox(row);
        for (const char* op : {"を足す", "を掛ける", "で割る"}) ops[i]->addItem(QString::fromUtf8(op));
        ops[i]->setCurrentIndex(int(v.ops[std::size_t(i)].op));
        layout->addWidget(values[i]);
        layout->addWidget(ops[i]);
        d.addRow(names[i], row);
    }
    QCheckBox* same = d.addCheck("全て同じ演算にする", v.same);
    auto follow = [&] {
        for (int i = 1; i < 3; ++i) {
            ops[i]->setEnabled(!same->isChecked());
            values[i]->setEnabled(!same->isChecked());
            if (same->isChecked()) {
                ops[i]->setCurrentIndex(ops[0]->currentIndex());
                values[i]->setValue(values[0]->value());
            }
        }
    };
    QObject::connect(same, &QCheckBox::toggled, &d, follow);
    QObject::connect(ops[0], qOverload<int>(&QComboBox::currentIndexChanged), &d, follow);
    QObject::connect(values[0], qOverload<double>(&QDoubleSpinBox::valueChanged), &d, follow);
    follow();
    auto current = [&] {
        ChannelDialogSettings c;
        for (int i = 0; i < 3; ++i)
            c.ops[std::size_t(i)] = {ChannelOperator(ops[i]->currentIndex()), float(values[i]->value())};
        c.same = same->isChecked();
        return c;
    };
    return runPreviewed(
        d, view, kKindChannels, [&] { return channelEffect(current().ops); }, [&] { saveChannels(s.store, current()); });
}

bool runShadowDialog(QWidget* parent, SettingsStore* store, CKelodrawView& view) {
    StoreOrDefaults s(store);
    const ShadowSettings v = loadShadow(s.store).s;
    FormDialog d(parent, "影を加える", true);
    QComboBox* colour = d.addChoice("色", kShadeColours, v.colour);
    QSpinBox* alpha = d.addInt("濃度（％）", 0, 100, v.alpha);
    QSpinBox* sx = d.addInt("横のずれ", -4000, 4000, v.sx);
    QSpinBox* sy = d.addInt("縦のずれ", -4000, 4000, v.sy);
    auto current = [&] { return ShadowSettings{colour->currentIndex(), alpha->value(), sx->value(), sy->value()}; };
    LayerEffectPreview preview(view);
    d.onPreview = [&] { preview.showShadow(current()); };
    if (d.exec() != QDialog::Accepted) return false;
    saveShadow(s.store, {current()});
    return preview.acceptShadow(current());
}

bool runOutlineDialog(QWidget* parent, SettingsStore* store, CKelodrawView& view) {
    StoreOrDefaults s(store);
    const OutlineSettings v = loadOutline(s.store).s;
    FormDialog d(parent, "縁を加える", true);
    QComboBox* colour = d.addChoice("色", {"黒", "白", "描画色", "背景色"}, v.colour);
    QSpinBox* alpha = d.addInt("濃度（％）", 1, 100, v.alpha);
    QSpinBox* width = d.addInt("太さ", 1, 100, v.width);
    auto current = [&] { return OutlineSettings{colour->currentIndex(), alpha->value(), width->value()}; };
    LayerEffectPreview preview(view);
    d.onPreview = [&] { preview.showOutline(current()); };
    if (d.exec() != QDialog::Accepted) return false;
    saveOutline(s.store, {current()});
    return preview.acceptOutline(current());
}

bool runButtonDialog(QWidget* parent, SettingsStore* store, CKelodrawView& view) {
    StoreOrDefaults s(store);
    const ButtonSettings v = loadButton(s.store).s;
    FormDialog d(parent, "ボタン化", true);
    QSpinBox* width = d.addInt("幅", 1, 255, v.width);
    QSpinBox* up = d.addInt("上（％）", -100, 100, v.up);
    QSpinBox* down = d.addInt("下（％）", -100, 100, v.down);
    QSpinBox* left = d.addInt("左（％）", -100, 100, v.left);
    QSpinBox* right = d.addInt("右（％）", -100, 100, v.right);
    auto current = [&] { return ButtonSettings{width->value(), up->value(), down->value(), left->value(), right->value()}; };
    return runPreviewed(
        d, view, kKindButton, [&] { return buttonEffect(current()); }, [&] { saveButton(s.store, {current()}); });
}

bool runReplaceDialog(QWidget* parent, SettingsStore* store, CKelodrawView& view) {
    StoreOrDefaults s(store);
    bool changed = false;
    for (;;) {
        const ReplaceDialogSettings v = loadReplace(s.store);
        FormDialog d(parent, "1色 → 1色 置換", false);
        QSpinBox* before = d.addInt("変更前の色番号", 0, 255, v.before);
        QSpinBox* after = d.addInt("変更後の色番号", 0, 255, v.after);
        QCheckBox* keep = d.addCheck("連続的に使用する(&R)", v.keepOpen);
        if (d.exec() != QDialog::Accepted) return changed;
        saveReplace(s.store, {before->value(), after->value(), keep->isChecked()});
        changed = applyEffect(view, kKindReplace, replaceEffect(before->value(), after->value())) || changed;
        if (!keep->isChecked()) return changed;
    }
}

bool runManyToOneDialog(QWidget* parent, SettingsStore* store, CKelodrawView& view,
                        std::array<std::uint8_t, 256>& marked) {
    StoreOrDefaults s(store);
    FormDialog d(parent, "複数色 → 1色 置換", false);
    auto* grid = new QWidget(&d);
    auto* layout = new QGridLayout(grid);
    layout->setSpacing(1);
    const Palette& palette = view.document().palette;
    for (int i = 0; i < 256; ++i) {
        auto* cell = new QPushButton(grid);
        cell->setCheckable(true);
        cell->setChecked(marked[std::size_t(i)] != 0);
        cell->setFixedSize(18, 18);
        cell->setToolTip(QString::number(i));
        const PaletteEntry& e = palette[std::size_t(i)];
        cell->setStyleSheet(QString("QPushButton{background:rgb(%1,%2,%3);border:1px solid gray}"
                                    "QPushButton:checked{border:3px solid red}")
                                .arg(e.red)
                                .arg(e.green)
                                .arg(e.blue));
        QObject::connect(cell, &QPushButton::toggled, &d, [&marked, i](bool on) { marked[std::size_t(i)] = on ? 1 : 0; });
        layout->addWidget(cell, i / 16, i % 16);
    }
    d.addWidget(grid);
    QSpinBox* after = d.addInt("変更後の色番号", 0, 255, loadManyToOne(s.store).after);
    if (d.exec() != QDialog::Accepted) return false;
    saveManyToOne(s.store, {after->value()});
    return applyEffect(view, kKindReplace, manyToOneEffect(marked, after->value()));
}

bool runStretchDialog(QWidget* parent, CKelodrawView& view) {
    int w = 0, h = 0;
    transformSourceSize(view, w, h);
    FormDialog d(parent, "拡大縮小", false);
    QSpinBox* width = d.addInt("幅", 1, 4000, w);
    QSpinBox* height = d.addInt("高さ", 1, 4000, h);
    QDoubleSpinBox* ratio = d.addReal("倍率", 0.0, 4000.0, 1.0);
    QCheckBox* linear = d.addCheck("線形補間（ぼかす）", view.options().enable_liner);
    QObject::connect(ratio, qOverload<double>(&QDoubleSpinBox::valueChanged), &d, [=](double r) {
        width->setValue(std::clamp(int(w * r), 1, 4000));
        height->setValue(std::clamp(int(h * r), 1, 4000));
    });
    if (d.exec() != QDialog::Accepted) return false;
    rememberLinear(view, linear->isChecked());
    return stretchSelection(view, width->value(), height->value(), linear->isChecked(), windowProgress(parent));
}

bool runRotateDialog(QWidget* parent, SettingsStore* store, CKelodrawView& view) {
    StoreOrDefaults s(store);
    const RotateDialogSettings v = loadRotate(s.store);
    FormDialog d(parent, "回転", false);
    QComboBox* angle = d.addChoice("角度", {"45°", "135°", "225°", "315°", "90°", "180°", "270°", "指定"}, v.choice);
    QDoubleSpinBox* custom = d.addReal("指定角度", -1000.0, 1000.0, double(v.custom));
    QComboBox* way = d.addChoice("方向", {"左回り", "右回り"}, v.way);
    QCheckBox* linear = d.addCheck("線形補間（ぼかし）", view.options().enable_liner);
    auto follow = [=] { custom->setEnabled(angle->currentIndex() == 7); };
    QObject::connect(angle, qOverload<int>(&QComboBox::currentIndexChanged), &d, follow);
    follow();
    if (d.exec() != QDialog::Accepted) return false;
    const RotateDialogSettings chosen{angle->currentIndex(), float(custom->value()), way->currentIndex()};
    saveRotate(s.store, chosen);
    rememberLinear(view, linear->isChecked());
    return rotateSelection(view, chosen.angle(), linear->isChecked(), windowProgress(parent));
}

bool runRotateContDialog(QWidget* parent, SettingsStore* store, CKelodrawView& view) {
    StoreOrDefaults s(store);
    RotateContDialogSettings v = loadRotateCont(s.store);
    int w = 0, h = 0;
    transformSourceSize(view, w, h);
    v.count = std::min(v.count, maxRotateCount(w, h));
    FormDialog d(parent, "連続回転", false);
    QComboBox* type = d.addChoice(
        "指定方法", {"一回転させる（左回り）", "一回転させる（右回り）", "開始角＋回転角＋枚数", "開始角＋枚数＋終了角"},
        v.type);
    QDoubleSpinBox* start = d.addReal("開始角", -4000.0, 4000.0, double(v.start));
    QDoubleSpinBox* step = d.addReal("回転角", -4000.0, 4000.0, double(v.step));
    QSpinBox* count = d.addInt("枚数", 1, maxRotateCount(w, h), v.count);
    QDoubleSpinBox* end = d.addReal("終了角", -4000.0, 4000.0, double(v.end));
    QCheckBox* linear = d.addCheck("線形補間（ぼかし）", view.options().enable_liner);
    bool updating = false;
    auto recompute = [&] {
        if (updating) return;
        updating = true;
        v = {float(start->value()), float(step->value()), float(end->value()), count->value(), type->currentIndex()};
        v.update();
        step->setValue(double(v.step));
        end->setValue(double(v.end));
        step->setEnabled(v.type == 2);
        end->setEnabled(v.type == 3);
        updating = false;
    };
    QObject::connect(type, qOverload<int>(&QComboBox::currentIndexChanged), &d, recompute);
    for (QDoubleSpinBox* b : {start, step, end})
        QObject::connect(b, qOverload<double>(&QDoubleSpinBox::valueChanged), &d, recompute);
    QObject::connect(count, qOverload<int>(&QSpinBox::valueChanged), &d, recompute);
    recompute();
    if (d.exec() != QDialog::Accepted) return false;
    recompute();
    saveRotateCont(s.store, v);
    rememberLinear(view, linear->isChecked());
    return rotateSelectionStrip(view, v.start, v.step, v.count, linear->isChecked(), windowProgress(parent));
}

ShiftWindow::ShiftWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("画像のシフト"));
    setModal(false);
    auto* layout = new QGridLayout(this);
    const char* arrows[4] = {"↑", "←", "→", "↓"};
    const int cells[4][2] = {{0, 1}, {1, 0}, {1, 2}, {2, 1}};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(arrows[i]), this);
        b->setObjectName(QString("shift%1").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { press(i); });
        layout->addWidget(b, cells[i][0], cells[i][1]);
    }
    auto* row = new QHBoxLayout;
    amount_ = new QSpinBox(this);
    amount_->setRange(1, 4000);
    amount_->setValue(1);
    row->addWidget(new QLabel(QString::fromUtf8("移動量"), this));
    row->addWidget(amount_);
    layout->addLayout(row, 3, 0, 1, 3);
}

void ShiftWindow::press(int button) {
    CKelodrawView* view = target ? target() : nullptr;
    if (!view || button < 0 || button > 3) return;
    // The walk takes each cell's pixel from n selected cells further on, so
    // the picture moves against the walk: ↑ walks down, ← walks right.
    static constexpr int kWalk[4][2] = {{0, 1}, {1, 0}, {-1, 0}, {0, -1}};
    if (shiftSelection(*view, kWalk[button][0], kWalk[button][1], amount_->value()) && onShifted) onShifted();
}

} // namespace kelo
