#pragma once
// "全ﾃﾞｨﾚｲ一括変更": one delay for every frame of the pattern (1 … 10000 ms).
// While "ﾌﾟﾚﾋﾞｭｰ(&P)" is on, the pattern set's preview delay holds the
// entered value, so the player shows every frame for it; it is cleared when
// the dialog closes, however it closes.
#include <QDialog>

#include <functional>

class QPushButton;
class QSpinBox;

namespace kelo {

struct AnmPatternSet;

class DelayDialog : public QDialog {
    Q_OBJECT
public:
    // `previewChanged` is called whenever the preview delay was set or cleared.
    DelayDialog(int delay, AnmPatternSet& set, std::function<void()> previewChanged, QWidget* parent = nullptr);
    ~DelayDialog() override;
    int delay() const;
    QSpinBox* delayBox() const { return delay_; }
    QPushButton* previewButton() const { return preview_; }

protected:
    void done(int result) override;

private:
    void updatePreview();
    void clearPreview();
    AnmPatternSet& set_;
    std::function<void()> previewChanged_;
    QSpinBox* delay_;
    QPushButton* preview_;
};

} // namespace kelo
