#include "kelo/shell/gui/BackupTimer.h"

#include "kelo/base/Options.h"
#include "kelo/base/Reporter.h"
#include "kelo/document/NativeFile.h"
#include "kelo/shell/AutoBackup.h"
#include "kelo/shell/gui/ImageWindow.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <ctime>

namespace kelo {

BackupTimer::BackupTimer(ImageWindow& image, const Options& options, Reporter& reporter)
    : QObject(&image), image_(image), options_(options), reporter_(reporter) {
    connect(&timer_, &QTimer::timeout, this, &BackupTimer::backUp);
    settingsChanged();
}

BackupTimer::~BackupTimer() = default;  // a backup still being written completes on its own

QString BackupTimer::programFolder() { return QCoreApplication::applicationDirPath(); }

void BackupTimer::settingsChanged() {
    if (!options_.backup_enable) {
        timer_.stop();
        return;
    }
    timer_.start(backupInterval(options_));
}

void BackupTimer::backUp() {
    if (work_.running()) return;
    CKelodrawDoc& doc = image_.document();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string path = backupFileName(options_, programFolder().toStdString(), image_.title().toStdString(),
                                            doc.path.empty(), local);
    const auto write = [&doc, path](Reporter& reporter) { return writeNativeFile(doc, path, true, reporter); };
    if (documentPlaneBytes(doc) > kBackgroundBackupBytes && work_.start(write)) {
        notifier_ = std::make_unique<QSocketNotifier>(work_.resultDescriptor(), QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { collect(false); });
        return;
    }
    emit finished(write(reporter_));
}

void BackupTimer::collect(bool wait) {
    if (notifier_) notifier_->setEnabled(false);  // its descriptor closes when the work is collected
    const std::optional<bool> result = work_.finish(reporter_, wait);
    if (!result) {
        if (notifier_) notifier_->setEnabled(true);
        return;
    }
    if (notifier_) notifier_.release()->deleteLater();  // it may be the one calling
    emit finished(*result);
}

void BackupTimer::waitForBackground() {
    if (work_.running()) collect(true);
}

} // namespace kelo
