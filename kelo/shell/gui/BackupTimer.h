#pragma once
// One image window's automatic backup: the timer (every backup_interval
// minutes while backup_enable is set) and the write, at once for a small
// image, in the background from a copy-on-write image of the program for a
// large one (the rules are in kelo/shell/AutoBackup.h).
#include "kelo/shell/BackgroundWork.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class QSocketNotifier;

namespace kelo {

class ImageWindow;
class Reporter;
struct Options;

class BackupTimer : public QObject {
    Q_OBJECT
public:
    // A child of `image`; starts its timer when backups are on.
    BackupTimer(ImageWindow& image, const Options& options, Reporter& reporter);
    ~BackupTimer() override;

    // The backup settings changed: the timer starts, restarts or stops.
    void settingsChanged();
    bool active() const { return timer_.isActive(); }
    // One tick: writes the backup (skipped while the last one is still being written).
    void backUp();
    // Waits for a backup that is being written (tests, exit).
    void waitForBackground();
    bool writingInBackground() const { return work_.running(); }

    // The program's folder (the backup folder when BackupDir is empty).
    static QString programFolder();

signals:
    void finished(bool ok);

private:
    void collect(bool wait);

    ImageWindow& image_;
    const Options& options_;
    Reporter& reporter_;
    QTimer timer_;
    BackgroundWork work_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace kelo
