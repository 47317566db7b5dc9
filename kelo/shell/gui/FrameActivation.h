#pragma once
// Brings the main window forward as two options ask: when the mouse comes
// over it (m_bMainFramePreferablyActive), and when Ctrl is pressed while one
// of its floating windows is active (m_bCtrlToMainFrame), so that the
// shortcut keys of the main window work again. The options are read at each
// event: a change in the options dialog applies at once.
#include "kelo/base/Options.h"

#include <QObject>

class QWidget;

namespace kelo {

class FrameActivation : public QObject {
    Q_OBJECT
public:
    // Watches `frame` and the key presses of the application.
    FrameActivation(QWidget* frame, const Options& options);
    ~FrameActivation() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A window of the frame's own that floats beside it (a tool window, a floating bar).
    bool floatsBesideFrame(const QWidget* window) const;
    void activateFrame();

    QWidget* frame_;
    const Options& options_;
};

} // namespace kelo
