#pragma once
// The magnifier's version and its check against the version-check library
// (vistrel/updquery): product key "Vistrel", the number after the last "."
// of the version as the build number, the title "Vistrel - バージョンチェック".
#include <string>
#include <string_view>

namespace vistrel {

inline constexpr const char* kProductVersion = "1.0.0.1";

enum VersionResult : int { kVersionNoInformation = 0, kVersionCurrent = 1, kVersionMustNotStart = 3 };

// The number after the last "." of a version text (0 when there is none).
int buildNumber(std::string_view version);

// Runs the check for this program.
int checkForNewVersion(void* owner = nullptr);

// At start: with the VersionCheck setting other than 0 the check runs
// without messages; false when the program must not start.
bool versionAllowsStart(int versionCheckSetting);

// The information dialog's message for a result ("" when there is none to show).
std::string versionCheckMessage(int result);

} // namespace vistrel
