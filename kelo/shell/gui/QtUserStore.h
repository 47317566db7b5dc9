#pragma once
// The per-user settings store kept by QSettings in the platform's native
// format, organisation "Nurami", application "KELO" (on Linux
// ~/.config/Nurami/KELO.conf). Sections map to nested groups:
// "Dialog\NewFile" is the group Dialog/NewFile. Like registry names, section
// parts and keys match stored ones without regard to case.
//
// QSettings does not write the stored file itself: on a failed write (full
// disk, file-size limit) it still renames its cut-off temporary file over
// the settings. It works on a private copy instead, and flush() puts that
// copy in place through AtomicFile once it has been read back whole, so a
// failed flush keeps the stored file as it was. As QSettings does, changes
// are flushed when the event loop next runs, and at the latest when the
// store is destroyed.
#include "kelo/shell/SettingsLocation.h"
#include "kelo/base/UserStore.h"

#include <QSettings>
#include <QTemporaryDir>

#include <memory>

namespace kelo {

class QtUserStore : public UserStore {
public:
    QtUserStore();
    ~QtUserStore() override;  // flushes what was changed

    void writeInt(std::string_view section, std::string_view key, std::int32_t value) override;
    void writeString(std::string_view section, std::string_view key, std::string_view value) override;
    // Binary values are QByteArray values.
    void writeBinary(std::string_view section, std::string_view key, std::string_view bytes) override;
    std::vector<std::string> subkeys(std::string_view path) override;
    std::vector<std::string> valueNames(std::string_view path) override;
    std::optional<StoredValue> value(std::string_view path, std::string_view name) override;
    void deleteAll() override;
    bool flush() override;

    // The stored file.
    QString fileName() const { return file_; }

private:
    QString groupPath(std::string_view section);
    QString keyPath(std::string_view section, std::string_view key);
    QString prepareCopy();
    bool copyReadsBackWhole(const QByteArray& bytes);
    void changed();

    QString file_;             // the stored file
    QTemporaryDir scratch_;    // the private copy and its check
    QSettings settings_;       // on the private copy
    bool changed_ = false;     // since the last flush
    QObject pending_;          // carries the flush that the event loop runs
};

// The settings location of the running program: "kelo.ini" beside the
// executable, otherwise the QSettings store. Call choose() on the result.
std::unique_ptr<SettingsLocation> makeSettingsLocation();

} // namespace kelo
