#include "kelo/shell/gui/PluginWait.h"

#include <QApplication>
#include <QPointer>
#include <QProgressDialog>

#include <memory>

namespace kelo {

void showPluginWaits(PluginRunner& runner, QWidget* parent) {
    QPointer<QWidget> owner(parent);
    auto dialog = std::make_shared<QPointer<QProgressDialog>>();
    runner.keepWaiting = [owner, dialog](int elapsedMs) {
        QPointer<QProgressDialog>& d = *dialog;
        if (elapsedMs >= 500 && !d) {
            d = new QProgressDialog(QString::fromUtf8("SPIプラグインで読み込んでいます…"), QString::fromUtf8("ｷｬﾝｾﾙ"), 0,
                                    0, owner);
            d->setWindowModality(Qt::WindowModal);
            d->setMinimumDuration(0);
            d->show();
        }
        // The windows keep painting; only the waiting window takes input.
        QApplication::processEvents(d ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        return !(d && d->wasCanceled());
    };
    runner.callEnded = [dialog] {
        if (QPointer<QProgressDialog>& d = *dialog) {
            delete d.data();
            d = nullptr;
        }
    };
}

} // namespace kelo
