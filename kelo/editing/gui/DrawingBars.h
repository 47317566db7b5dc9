#pragma once
// The bars of the main window bound to the drawing state: the edit toolbar
// (ToolPalette), the tone toolbar (Torn), the option bar (OptionBar) and the
// layer bar (LayerBar). Stored options are written to the Options record and
// at once to section "Option" of the settings store.
#include "kelo/editing/DrawingState.h"

#include <QToolBar>

class QActionGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class QToolButton;

namespace kelo {

class CKelodrawView;

// The edit toolbar: one checkable button per tool (0–12).
class ToolPalette : public QToolBar {
    Q_OBJECT
public:
    ToolPalette(DrawingState& state, QWidget* parent = nullptr);
    ~ToolPalette() override;
    void sync();

private:
    DrawingState& state_;
    QActionGroup* group_;
    int listener_;
};

// The tone toolbar: the sixteen patterns and the invert flag.
class Torn : public QToolBar {
    Q_OBJECT
public:
    Torn(DrawingState& state, QWidget* parent = nullptr);
    ~Torn() override;
    void sync();

private:
    DrawingState& state_;
    QActionGroup* group_;
    QAction* invert_;
    int listener_;
};

// The option bar: pen width and shape, opacity, pen effect and strength,
// pen_slide, pen_prob, pen_box_circle, the tool check boxes, the Bezier element
// count and precision, the zoom box of the active view and the two colours.
class OptionBar : public QToolBar {
    Q_OBJECT
public:
    OptionBar(DrawingState& state, QWidget* parent = nullptr);
    ~OptionBar() override;
    // The view whose zoom and palette the bar shows (null: none).
    void setView(CKelodrawView* view);
    void sync();

private:
    DrawingState& state_;
    CKelodrawView* view_ = nullptr;
    int listener_;
    bool syncing_ = false;
    QSpinBox *width_, *opacity_, *strength_, *slide_, *prob_, *radius_, *elements_, *precision_;
    QComboBox *form_, *effect_, *zoom_;
    QCheckBox *square_, *centre_, *inside_, *editUnit_, *lineCont_;
    QLabel *colour1_, *colour2_;
};

// The layer bar: edit layer and layer show mode of the active view.
class LayerBar : public QToolBar {
    Q_OBJECT
public:
    explicit LayerBar(QWidget* parent = nullptr);
    void setView(CKelodrawView* view);
    // Call after the layers of the view's document changed.
    void sync();

private:
    CKelodrawView* view_ = nullptr;
    bool syncing_ = false;
    QComboBox *layer_, *mode_;
};

// Writes one option to section "Option" of the drawing state's option store
// (when it has one).
void storeOption(DrawingState& state, const char* key, int value);

} // namespace kelo
