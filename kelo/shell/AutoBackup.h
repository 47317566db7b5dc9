#pragma once
// The automatic backup of image windows ("backup_enable"): every
// "backup_interval" minutes each window writes its image in the native
// format, in backup mode (the document's path and modified flag stay as they
// are), to "BackupDir" (empty: the program's folder) under the image's title
// up to its first "." and "_bak.kel", or with "m_bBackupUniqueName"
// "_bak<year><month><day>_<hour><minute>.kel" so that each backup is kept.
//
// A large image is written from a copy-on-write image of the process (a
// child process made with fork(), see BackgroundWork.h), so drawing goes on
// while the file is written; a small one is written at once.
#include <chrono>
#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

namespace kelo {

class CKelodrawDoc;
class Reporter;
struct Options;

// The timer interval: backup_interval minutes, at least one.
std::chrono::milliseconds backupInterval(const Options& options);

// The backup file for an image titled `title` (its file name, or the name of
// an untitled image), at local time `now`.
std::string backupFileName(const Options& options, std::string_view programFolder, std::string_view title,
                           bool untitled, const std::tm& now);

// Images whose planes hold more bytes than this are written in the background.
inline constexpr std::size_t kBackgroundBackupBytes = std::size_t(64) << 20;
std::size_t documentPlaneBytes(const CKelodrawDoc& doc);

} // namespace kelo
