#include "kelo/shell/SettingsLocation.h"

#include "kelo/shell/Application.h"

#include "kelo/base/FileText.h"
#include "kelo/base/Reporter.h"
#include "kelo/shell/StoreCopy.h"

#include <cstdio>
#include <sys/stat.h>

namespace kelo {
namespace {

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

struct BusyScope {
    const SettingsLocation::BusyHook& hook;
    explicit BusyScope(const SettingsLocation::BusyHook& h) : hook(h) {
        if (hook)
            hook(true);
    }
    ~BusyScope() {
        if (hook)
            hook(false);
    }
};

} // namespace

SettingsLocation::SettingsLocation(std::string iniPath, std::unique_ptr<kelo::UserStore> userStore)
    : iniPath_(std::move(iniPath)), user_(std::move(userStore)), ini_(std::make_unique<IniStore>(iniPath_)) {}

SettingsLocation::~SettingsLocation() {
    if (settings() == ini_.get() || settings() == user_.get())
        setSettings(nullptr);
}

std::string SettingsLocation::iniPathBeside(std::string_view executablePath) {
    std::size_t slash = executablePath.rfind('/');
    std::string dir = slash == std::string_view::npos ? std::string(".") : std::string(executablePath.substr(0, slash));
    return dir + "/kelo.ini";
}

StoreKind SettingsLocation::choose() {
    kind_ = fileExists(iniPath_) ? StoreKind::IniFile : StoreKind::UserStore;
    install();
    return kind_;
}

SettingsStore& SettingsLocation::store() {
    if (kind_ == StoreKind::IniFile)
        return *ini_;
    return *user_;
}

void SettingsLocation::install() { setSettings(&store()); }

bool SettingsLocation::switchTo(StoreKind wanted, Reporter& reporter, const BusyHook& busy) {
    if (wanted == kind_)
        return false;
    return wanted == StoreKind::UserStore ? switchToUserStore(reporter, busy) : switchToIniFile(reporter, busy);
}

bool SettingsLocation::switchToUserStore(Reporter& reporter, const BusyHook& busy) {
    if (kind_ != StoreKind::IniFile)
        return false;
    if (reporter.question(storetext::kAskFileToUser, storetext::kCaption, false, MessageIcon::Information) !=
        Answer::Yes)
        return false;
    BusyScope scope(busy);
    ini_->flush();
    kind_ = StoreKind::UserStore;
    install();
    std::string text;
    if (readFileText(iniPath_, text) != FileRead::Complete) {
        reporter.message(storetext::kIniNotFound, storetext::kCaption, MessageIcon::Warning);
        return true;
    }
    copyProfileTextToUserStore(text, *user_);
    user_->flush();
    if (std::remove(iniPath_.c_str()) != 0 && fileExists(iniPath_))
        reporter.message(storetext::kIniNotDeleted, iniPath_, MessageIcon::Warning);
    ini_ = std::make_unique<IniStore>(iniPath_);
    return true;
}

bool SettingsLocation::switchToIniFile(Reporter& reporter, const BusyHook& busy) {
    if (kind_ != StoreKind::UserStore)
        return false;
    if (reporter.question(storetext::kAskUserToFile, storetext::kCaption, false, MessageIcon::Information) !=
        Answer::Yes)
        return false;
    BusyScope scope(busy);
    ProfileFile file;
    file.load(iniPath_);  // keeps whatever a file made meanwhile holds
    copyUserStoreToProfile(*user_, file);
    if (!file.save(iniPath_)) {
        reporter.message(storetext::kIniNotWritten, iniPath_, MessageIcon::Error);
        return false;
    }
    ini_ = std::make_unique<IniStore>(iniPath_);
    kind_ = StoreKind::IniFile;
    install();
    user_->deleteAll();
    user_->flush();
    return true;
}

bool SettingsLocation::finishExit(Reporter& reporter) {
    if (!deleteAtExit_)
        return false;
    if (reporter.question(storetext::kAskDeleteAll, storetext::kCaption, false, MessageIcon::Warning) != Answer::Yes)
        return false;
    user_->deleteAll();
    user_->flush();
    return true;
}

} // namespace kelo
