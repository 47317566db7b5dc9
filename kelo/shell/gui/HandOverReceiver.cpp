#include "kelo/shell/gui/HandOverReceiver.h"

namespace kelo {

HandOverReceiver::HandOverReceiver(SingleInstance& instance, QObject* parent) : QObject(parent), instance_(instance) {
    if (instance_.notificationFd() < 0)
        return;
    notifier_ = new QSocketNotifier(instance_.notificationFd(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        if (std::optional<std::string> name = instance_.takeHandOver())
            emit handedOver(QString::fromStdString(*name));
    });
}

} // namespace kelo
