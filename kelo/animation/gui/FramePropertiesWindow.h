#pragma once
// "フレーム プロパティ": the current frame's number, delay, destination, layer
// mode and colour key (with a button that picks the key from the image's
// palette), over a preview of the frame. Edits go into the frame at once.
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kelo {

struct AnmFrame;
struct AnmPattern;
struct FramePropertySettings;
class OpenImageWindows;

class FramePropertiesWindow : public QWidget {
    Q_OBJECT
public:
    // `settings` ("Dialog\AnmPro") holds "m_ShowBG": the preview shows a
    // checked background behind transparent pixels.
    FramePropertiesWindow(const OpenImageWindows& windows, FramePropertySettings& settings, QWidget* parent = nullptr);

    // Shows frame `index` of the pattern; none (or an index outside it) shows
    // empty, disabled controls.
    void showFrame(AnmPattern* pattern, int index);
    // The frame's image may have changed: the preview is drawn again.
    void refreshPreview();

    QLabel* numberLabel() const { return number_; }
    QSpinBox* delayBox() const { return delay_; }
    QSpinBox* destXBox() const { return destX_; }
    QSpinBox* destYBox() const { return destY_; }
    QRadioButton* singleButton() const { return single_; }
    QRadioButton* visibleButton() const { return visible_; }
    QCheckBox* keyUseBox() const { return keyUse_; }
    QSpinBox* keyBox() const { return key_; }
    QPushButton* pickKeyButton() const { return pick_; }
    QCheckBox* backgroundBox() const { return background_; }
    // The preview as drawn (for tests).
    QImage previewImage() const;

signals:
    // A value of the shown frame changed; `moved` when its destination did.
    void frameEdited(bool moved);

private:
    class Preview;
    AnmFrame* frame() const;
    void edited(bool moved);
    void pickKey();

    const OpenImageWindows& windows_;
    FramePropertySettings& settings_;
    AnmPattern* pattern_ = nullptr;
    int index_ = -1;
    bool filling_ = false;
    QLabel* number_;
    QSpinBox* delay_;
    QSpinBox* destX_;
    QSpinBox* destY_;
    QRadioButton* single_;
    QRadioButton* visible_;
    QCheckBox* keyUse_;
    QSpinBox* key_;
    QPushButton* pick_;
    QCheckBox* background_;
    Preview* preview_;
};

} // namespace kelo
