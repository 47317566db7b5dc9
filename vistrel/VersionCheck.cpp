#include "vistrel/VersionCheck.h"

#include <cstdlib>

#include "vistrel/updquery/UpdQuery.h"

namespace vistrel {

int buildNumber(std::string_view version) {
    const std::size_t dot = version.rfind('.');
    if (dot == std::string_view::npos) return 0;
    return std::atoi(std::string(version.substr(dot + 1)).c_str());
}

int checkForNewVersion(void* owner) {
    return updquery::CheckNewVersion(owner, "Vistrel", buildNumber(kProductVersion), "Vistrel - バージョンチェック");
}

bool versionAllowsStart(int versionCheckSetting) {
    return versionCheckSetting == 0 || checkForNewVersion() != kVersionMustNotStart;
}

std::string versionCheckMessage(int result) {
    if (result == kVersionCurrent) return "最新のバージョンです。";
    if (result == kVersionNoInformation)
        return "情報が取得できませんでした。\r\nインターネットに接続されていないか、許可がありません。";
    return "";
}

} // namespace vistrel
