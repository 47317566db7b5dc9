// Each image window's automatic backup, restarted or stopped when the backup
// settings change.
#include "kelo/shell/gui/MainFrame.h"

#include "kelo/shell/gui/BackupTimer.h"
#include "kelo/shell/gui/ImageWindow.h"

namespace kelo {

void MainFrame::attachBackup(ImageWindow* image) { new BackupTimer(*image, options_, reporter_); }

void MainFrame::backupSettingsChanged(const QStringList& keys) {
    if (!keys.contains("backup_enable") && !keys.contains("backup_interval")) return;
    for (ImageWindow* image : images())
        if (auto* timer = image->findChild<BackupTimer*>()) timer->settingsChanged();
}

} // namespace kelo
