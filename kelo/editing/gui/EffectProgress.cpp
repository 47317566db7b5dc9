#include "kelo/editing/gui/EffectProgress.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>

#include <memory>

namespace kelo {

RowProgress windowProgress(QWidget* parent) {
    struct State {
        QElapsedTimer clock;
        qint64 lastEvents = 0;
        std::unique_ptr<QProgressDialog> dialog;
    };
    auto state = std::make_shared<State>();
    state->clock.start();
    return [state, parent = QPointer<QWidget>(parent)](int done, int total) {
        const qint64 now = state->clock.elapsed();
        if (done >= total) {
            state->dialog.reset();
            return;
        }
        if (now - state->lastEvents < 50) return;  // a few times a second is enough
        state->lastEvents = now;
        if (!state->dialog && now >= 1000) {
            state->dialog = std::make_unique<QProgressDialog>(QString::fromUtf8("処理中です"), QString(), 0, 100, parent);
            state->dialog->setWindowModality(Qt::WindowModal);
            state->dialog->setMinimumDuration(0);
        }
        if (state->dialog) state->dialog->setValue(total > 0 ? int(qint64(done) * 100 / total) : 0);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

} // namespace kelo
