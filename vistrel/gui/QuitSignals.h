#pragma once
// SIGTERM, SIGINT and SIGHUP end the magnifier like QUIT does (the loupe is
// closed and its settings saved) instead of killing it on the spot. The
// handler only writes to a pipe; the interface thread reads it.
#include <QObject>

#include <functional>

class QSocketNotifier;

namespace vistrel {

class QuitSignals : public QObject {
    Q_OBJECT
public:
    explicit QuitSignals(std::function<void()> onSignal, QObject* parent = nullptr);
    ~QuitSignals() override;

private:
    std::function<void()> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace vistrel
