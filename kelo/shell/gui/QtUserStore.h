#pragma once
// The per-user settings store kept by QSettings in the platform's native
// format, organisation "Nurami", application "KELO" (on Linux
// ~/.config/Nurami/KELO.conf). Sections map to nested groups:
// "Dialog\NewFile" is the group Dialog/NewFile. Like registry names, section
// parts and keys match stored ones without regard to case.
#include "kelo/shell/SettingsLocation.h"
#include "kelo/base/UserStore.h"

#include <QSettings>

#include <memory>

namespace kelo {

class QtUserStore : public UserStore {
public:
    QtUserStore();

    void writeInt(std::string_view section, std::string_view key, std::int32_t value) override;
    void writeString(std::string_view section, std::string_view key, std::string_view value) override;
    std::vector<std::string> subkeys(std::string_view path) override;
    std::vector<std::string> valueNames(std::string_view path) override;
    std::optional<StoredValue> value(std::string_view path, std::string_view name) override;
    void deleteAll() override;
    bool flush() override;

    QString fileName() const { return settings_.fileName(); }

private:
    QString groupPath(std::string_view section);
    QString keyPath(std::string_view section, std::string_view key);

    QSettings settings_;
};

// The settings location of the running program: "kelo.ini" beside the
// executable, otherwise the QSettings store. Call choose() on the result.
std::unique_ptr<SettingsLocation> makeSettingsLocation();

} // namespace kelo
