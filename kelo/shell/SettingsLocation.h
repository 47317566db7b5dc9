#pragma once
// Where the editor's settings live, and moving them between the two places:
// the profile file "kelo.ini" beside the program when it exists, otherwise the
// per-user store (organisation "Nurami", application "KELO"). The chosen store
// is installed as the program's settings() at once, so every later read and
// write goes to it.
#include "kelo/base/IniStore.h"
#include "kelo/base/UserStore.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kelo {

class Reporter;

enum class StoreKind { UserStore = 0, IniFile = 1 };  // the radio buttons' order of the switch dialog

class SettingsLocation {
public:
    // Called with true before and false after the copy work of a switch (the
    // GUI shows the wait cursor meanwhile).
    using BusyHook = std::function<void(bool busy)>;

    // `iniPath` is the profile file's full name, `userStore` the per-user store.
    SettingsLocation(std::string iniPath, std::unique_ptr<kelo::UserStore> userStore);
    ~SettingsLocation();

    // "kelo.ini" in the folder of the program file `executablePath`.
    static std::string iniPathBeside(std::string_view executablePath);

    // The store choice at start-up: the file when it exists, otherwise the
    // per-user store. Installs the choice with setSettings().
    StoreKind choose();

    StoreKind kind() const { return kind_; }
    SettingsStore& store();
    const std::string& iniPath() const { return iniPath_; }
    kelo::UserStore& userStore() { return *user_; }

    // The switch dialog's OK: runs the matching switch when `wanted` differs
    // from the store in use. True when the store changed.
    bool switchTo(StoreKind wanted, Reporter& reporter, const BusyHook& busy = {});
    // File → per-user store: asks, copies the file into the store, deletes
    // the file. The per-user store is in use afterwards even when the file
    // could not be read (which is reported).
    bool switchToUserStore(Reporter& reporter, const BusyHook& busy = {});
    // Per-user store → file: asks, copies the store into the file, makes the
    // file the store and deletes the per-user data. When the file cannot be
    // written this is reported and nothing changes.
    bool switchToIniFile(Reporter& reporter, const BusyHook& busy = {});

    // ID_APP_EXIT_DEL_REG is enabled only while the per-user store is in use.
    bool exitWithDeletionEnabled() const { return kind_ == StoreKind::UserStore; }
    // ID_APP_EXIT_DEL_REG: remember to offer the deletion at exit (the caller
    // then closes the main window like the normal exit command).
    void requestDeletionAtExit() { deleteAtExit_ = true; }
    bool deletionAtExitRequested() const { return deleteAtExit_; }
    // At application exit, after the settings were saved: when requested, asks
    // and on Yes deletes all per-user data. True when the data was deleted (the
    // process then ends with exit code 0).
    bool finishExit(Reporter& reporter);

private:
    void install();

    std::string iniPath_;
    std::unique_ptr<kelo::UserStore> user_;
    std::unique_ptr<IniStore> ini_;
    StoreKind kind_ = StoreKind::UserStore;
    bool deleteAtExit_ = false;
};

// The texts of the switch and of the exit with deletion.
namespace storetext {
inline constexpr const char* kCaption = "KELO";
inline constexpr const char* kAskFileToUser =
    "iniファイルの内容をレジストリへコピーし、\niniファイルを削除します。\n\nよろしいですか？";
inline constexpr const char* kIniNotFound = "iniファイルが見つかりませんでした。\n処理を中止します。";
inline constexpr const char* kAskUserToFile =
    "レジストリの内容をiniファイルへコピーし、\nレジストリのデータを削除します。\n\nよろしいですか？";
inline constexpr const char* kIniNotWritten = "iniファイルへ書き込めませんでした。\n処理を中止します。";
inline constexpr const char* kIniNotDeleted = "iniファイルを削除出来ませんでした。";
inline constexpr const char* kAskDeleteAll = "KELOで作成したレジストリデータを全て消去します。\n\nよろしいですか？";
} // namespace storetext

} // namespace kelo
