#pragma once
// Hooks the single-instance socket into the event loop: emits handedOver()
// each time a second start has notified this (first) instance.
#include "kelo/shell/SingleInstance.h"

#include <QObject>
#include <QSocketNotifier>
#include <QString>

namespace kelo {

class HandOverReceiver : public QObject {
    Q_OBJECT
public:
    // `instance` must be the first instance (tryBecomeFirst() returned true)
    // and outlive the receiver. Does nothing when it has no socket.
    explicit HandOverReceiver(SingleInstance& instance, QObject* parent = nullptr);

signals:
    // ID_FILE_OPEN_HANDOVER: bring the main window to the front; a non-empty
    // `fileName` is then opened (pending file name, open mode 1).
    void handedOver(const QString& fileName);

private:
    SingleInstance& instance_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace kelo
