#include "kelo/shell/AutoBackup.h"

#include "kelo/base/Options.h"
#include "kelo/document/KelodrawDoc.h"

#include <algorithm>
#include <cstdio>

namespace kelo {

std::chrono::milliseconds backupInterval(const Options& options) {
    return std::chrono::minutes(std::max(1, options.backup_interval));
}

std::string backupFileName(const Options& options, std::string_view programFolder, std::string_view title,
                           bool untitled, const std::tm& now) {
    std::string folder = options.BackupDir.empty() ? std::string(programFolder) : options.BackupDir;
    if (folder.empty() || folder.back() != '/') folder += '/';
    const std::string_view base = untitled ? title : title.substr(0, title.find('.'));
    char suffix[64] = "_bak.kel";
    if (options.m_bBackupUniqueName)
        std::snprintf(suffix, sizeof suffix, "_bak%d%02d%02d_%02d%02d.kel", now.tm_year + 1900, now.tm_mon + 1,
                      now.tm_mday, now.tm_hour, now.tm_min);
    return folder + std::string(base) + suffix;
}

std::size_t documentPlaneBytes(const CKelodrawDoc& doc) { return doc.planeSize() * doc.layerCount; }

} // namespace kelo
