#include "kelo/editing/gui/DrawingBars.h"

#include "kelo/editing/ToolTable.h"

#include "kelo/document/KelodrawDoc.h"
#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/editing/gui/Icons.h"
#include "kelo/base/SettingsStore.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSpinBox>

#include <cstdio>

namespace kelo {

void storeOption(DrawingState& state, const char* key, int value) {
    if (SettingsStore* s = state.optionStore) s->writeInt("Option", key, value);
}

namespace {

QSpinBox* spin(QToolBar* bar, const char* label, int lo, int hi) {
    bar->addWidget(new QLabel(QString::fromUtf8(label), bar));
    auto* s = new QSpinBox(bar);
    s->setRange(lo, hi);
    bar->addWidget(s);
    return s;
}

QCheckBox* check(QToolBar* bar, const char* label) {
    auto* c = new QCheckBox(QString::fromUtf8(label), bar);
    bar->addWidget(c);
    return c;
}

} // namespace

// ---- ToolPalette ----

ToolPalette::ToolPalette(DrawingState& state, QWidget* parent)
    : QToolBar(QString::fromUtf8("編集"), parent), state_(state), group_(new QActionGroup(this)) {
    setObjectName("ToolPalette");
    for (const ToolInfo& t : toolTable()) {
        QAction* a = addAction(editorIcon(t.name), QString::fromUtf8(t.caption));
        a->setObjectName(t.name);
        a->setCheckable(true);
        a->setData(t.tool);
        group_->addAction(a);
        connect(a, &QAction::triggered, this, [this, tool = t.tool] { state_.setTool(tool); });
    }
    listener_ = state_.addListener([this] { sync(); });
    sync();
}

ToolPalette::~ToolPalette() { state_.removeListener(listener_); }

void ToolPalette::sync() {
    for (QAction* a : group_->actions()) a->setChecked(a->data().toInt() == state_.tool);
}

// ---- Torn ----

Torn::Torn(DrawingState& state, QWidget* parent)
    : QToolBar(QString::fromUtf8("トーン"), parent), state_(state), group_(new QActionGroup(this)) {
    setObjectName("Torn");
    for (int k = 0; k < kPatternCount; ++k) {
        char icon[16];
        std::snprintf(icon, sizeof icon, "tone_%02d", k);
        QAction* a = addAction(editorIcon(icon), QString::fromUtf8("トーン %1").arg(k));
        a->setCheckable(true);
        a->setData(k);
        group_->addAction(a);
        connect(a, &QAction::triggered, this, [this, k] {
            state_.setPattern(k);
            storeOption(state_, "pen_pattern", k);
        });
    }
    addSeparator();
    invert_ = addAction(editorIcon("tone_invert"), QString::fromUtf8("反転"));
    invert_->setCheckable(true);
    connect(invert_, &QAction::toggled, this, [this](bool on) {
        if (on != state_.patternInvert) state_.setPatternInvert(on);
    });
    listener_ = state_.addListener([this] { sync(); });
    sync();
}

Torn::~Torn() { state_.removeListener(listener_); }

void Torn::sync() {
    for (QAction* a : group_->actions()) a->setChecked(a->data().toInt() == state_.options.pen_pattern);
    invert_->setChecked(state_.patternInvert);
}

// ---- OptionBar ----

OptionBar::OptionBar(DrawingState& state, QWidget* parent)
    : QToolBar(QString::fromUtf8("オプション"), parent), state_(state) {
    setObjectName("OptionBar");
    Options& o = state_.options;
    width_ = spin(this, "ペン幅", 1, 255);
    addWidget(new QLabel(QString::fromUtf8("形"), this));
    form_ = new QComboBox(this);
    form_->addItems({QString::fromUtf8("円"), QString::fromUtf8("四角"), QString::fromUtf8("横線"),
                     QString::fromUtf8("縦線")});
    addWidget(form_);
    opacity_ = spin(this, "不透明度", 0, 100);
    addWidget(new QLabel(QString::fromUtf8("効果"), this));
    effect_ = new QComboBox(this);
    effect_->addItems({QString::fromUtf8("なし"), QString::fromUtf8("明るく"), QString::fromUtf8("暗く"),
                       QString::fromUtf8("色番号＋"), QString::fromUtf8("色番号－")});
    addWidget(effect_);
    strength_ = spin(this, "強さ", 0, 100);
    slide_ = spin(this, "ずらし", 0, 255);
    prob_ = spin(this, "確率", 0, 255);
    radius_ = spin(this, "角の半径", 0, 255);
    addSeparator();
    square_ = check(this, "正方形");
    centre_ = check(this, "中心から");
    inside_ = check(this, "内側");
    editUnit_ = check(this, "編集単位");
    lineCont_ = check(this, "連続直線");
    addSeparator();
    elements_ = spin(this, "ベジェ要素", 0, 255);
    precision_ = spin(this, "精度", 2, 10000);
    addSeparator();
    addWidget(new QLabel(QString::fromUtf8("倍率"), this));
    zoom_ = new QComboBox(this);
    for (int z : kZoomTable) zoom_->addItem(QString("x%1").arg(z));
    addWidget(zoom_);
    addSeparator();
    colour1_ = new QLabel(this);
    colour2_ = new QLabel(this);
    colour1_->setObjectName("colour1");
    colour2_->setObjectName("colour2");
    addWidget(colour1_);
    addWidget(colour2_);

    auto onInt = [this](QSpinBox* box, auto apply) {
        connect(box, &QSpinBox::valueChanged, this, [this, apply](int v) {
            if (!syncing_) apply(v);
        });
    };
    onInt(width_, [this](int v) { state_.setPenWidth(v); storeOption(state_, "pen_width", v); });
    onInt(opacity_, [this](int v) { state_.setOpacity(v); });
    onInt(strength_, [this](int v) { state_.setEffectStrength(v); });
    onInt(slide_, [this, &o](int v) { o.pen_slide = std::uint8_t(v); storeOption(state_, "pen_slide", v); state_.notifyChanged(); });
    onInt(prob_, [this, &o](int v) { o.pen_prob = std::uint8_t(v); storeOption(state_, "pen_prob", v); state_.notifyChanged(); });
    onInt(radius_, [this, &o](int v) { o.pen_box_circle = std::uint8_t(v); storeOption(state_, "pen_box_circle", v); state_.notifyChanged(); });
    onInt(elements_, [this, &o](int v) { o.pen_bezier_element = std::uint8_t(v); storeOption(state_, "pen_bezier_element", v); state_.notifyChanged(); });
    onInt(precision_, [this, &o](int v) { o.pen_bezier_precision = v; storeOption(state_, "pen_bezier_precision", v); state_.notifyChanged(); });
    connect(form_, &QComboBox::currentIndexChanged, this, [this](int v) {
        if (syncing_ || v < 0) return;
        state_.setPenForm(v);
        storeOption(state_, "pen_form", v);
    });
    connect(effect_, &QComboBox::currentIndexChanged, this, [this](int v) {
        if (!syncing_ && v >= 0) state_.setPenEffect(v);
    });
    connect(zoom_, &QComboBox::currentIndexChanged, this, [this](int v) {
        if (!syncing_ && view_ && v >= 0) view_->setZoomIndex(v);
    });
    auto onFlag = [this](QCheckBox* box, bool Options::*field, const char* key) {
        connect(box, &QCheckBox::toggled, this, [this, field, key](bool on) {
            if (syncing_) return;
            state_.options.*field = on;
            storeOption(state_, key, on ? 1 : 0);
            state_.notifyChanged();
        });
    };
    onFlag(square_, &Options::enable_square, "enable_square");
    onFlag(centre_, &Options::enable_radius, "enable_radius");
    onFlag(inside_, &Options::enable_inside, "enable_inside");
    onFlag(editUnit_, &Options::enable_edit_unit, "enable_edit_unit");
    onFlag(lineCont_, &Options::enable_line_cont, "enable_line_cont");
    listener_ = state_.addListener([this] { sync(); });
    sync();
}

OptionBar::~OptionBar() { state_.removeListener(listener_); }

void OptionBar::setView(CKelodrawView* view) {
    if (view_) view_->onZoomChanged = nullptr;
    view_ = view;
    if (view_) view_->onZoomChanged = [this](int) { sync(); };
    sync();
}

void OptionBar::sync() {
    syncing_ = true;
    const Options& o = state_.options;
    width_->setValue(o.pen_width);
    form_->setCurrentIndex(o.pen_form < 4 ? o.pen_form : 0);
    opacity_->setValue(state_.opacity);
    effect_->setCurrentIndex(state_.penEffect);
    strength_->setValue(state_.effectStrength);
    slide_->setValue(o.pen_slide);
    prob_->setValue(o.pen_prob);
    radius_->setValue(o.pen_box_circle);
    square_->setChecked(o.enable_square);
    centre_->setChecked(o.enable_radius);
    inside_->setChecked(o.enable_inside);
    editUnit_->setChecked(o.enable_edit_unit);
    lineCont_->setChecked(o.enable_line_cont);
    elements_->setValue(o.pen_bezier_element);
    precision_->setValue(o.pen_bezier_precision);
    zoom_->setEnabled(view_ != nullptr);
    if (view_) zoom_->setCurrentIndex(view_->zoomIndex());
    auto show = [this](QLabel* label, const char* name, int index) {
        QColor colour(Qt::black);
        if (view_) {
            const PaletteEntry& e = view_->document().palette[index];
            colour = QColor(e.red, e.green, e.blue);
        }
        QPixmap pm(16, 16);
        pm.fill(colour);
        label->setPixmap(pm);
        label->setToolTip(QString::fromUtf8(name) + QString(" %1").arg(index));
        label->setText(QString());
        label->setPixmap(pm);
        label->setProperty("index", index);
    };
    show(colour1_, "描画色", state_.col1);
    show(colour2_, "背景色", state_.col2);
    syncing_ = false;
}

// ---- LayerBar ----

LayerBar::LayerBar(QWidget* parent) : QToolBar(QString::fromUtf8("レイヤ"), parent) {
    setObjectName("LayerBar");
    addWidget(new QLabel(QString::fromUtf8("編集レイヤ"), this));
    layer_ = new QComboBox(this);
    layer_->setMinimumContentsLength(12);
    addWidget(layer_);
    addWidget(new QLabel(QString::fromUtf8("表示"), this));
    mode_ = new QComboBox(this);
    mode_->addItems({QString::fromUtf8("表示制限無し"), QString::fromUtf8("編集ﾚｲﾔのみ表示"),
                     QString::fromUtf8("編集ﾚｲﾔと一つ上のﾚｲﾔのみ"), QString::fromUtf8("編集ﾚｲﾔと一つ下のﾚｲﾔのみ"),
                     QString::fromUtf8("編集ﾚｲﾔ以上を表示"), QString::fromUtf8("編集ﾚｲﾔ以下を表示")});
    addWidget(mode_);
    connect(layer_, &QComboBox::currentIndexChanged, this, [this](int v) {
        if (!syncing_ && view_ && v >= 0) view_->setEditLayer(v);
    });
    connect(mode_, &QComboBox::currentIndexChanged, this, [this](int v) {
        if (!syncing_ && view_ && v >= 0) view_->setLayerShowType(v);
    });
    sync();
}

void LayerBar::setView(CKelodrawView* view) {
    view_ = view;
    sync();
}

void LayerBar::sync() {
    syncing_ = true;
    layer_->clear();
    layer_->setEnabled(view_ != nullptr);
    mode_->setEnabled(view_ != nullptr);
    if (view_) {
        const CKelodrawDoc& doc = view_->document();
        for (int i = 0; i < doc.layerCount; ++i)
            layer_->addItem(QString("%1: %2").arg(i).arg(QString::fromStdString(doc.layer(i).nameText())));
        layer_->setCurrentIndex(doc.editLayer);
        mode_->setCurrentIndex(view_->layerShowType());
    }
    syncing_ = false;
}

} // namespace kelo
