#include "kelo/shell/gui/QtUserStore.h"

#include "kelo/base/AtomicFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTimer>

namespace kelo {
namespace {

QString fromView(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

QString matchNoCase(const QStringList& names, const QString& wanted) {
    for (const QString& n : names)
        if (n.compare(wanted, Qt::CaseInsensitive) == 0)
            return n;
    return wanted;
}

} // namespace

// Names in the registry match without regard to case; QSettings keys do not.
// Each part of a section and the key take the spelling already stored, so
// "[option]" copied from a hand-made kelo.ini is still the "Option" section.
QString QtUserStore::groupPath(std::string_view section) {
    QString path;
    const QStringList parts = fromView(section).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        settings_.beginGroup(path);
        const QString name = matchNoCase(settings_.childGroups(), part);
        settings_.endGroup();
        path += (path.isEmpty() ? QString() : QStringLiteral("/")) + name;
    }
    return path;
}

QString QtUserStore::keyPath(std::string_view section, std::string_view key) {
    QString group = groupPath(section);
    settings_.beginGroup(group);
    const QString name = matchNoCase(settings_.childKeys(), fromView(key));
    settings_.endGroup();
    return group.isEmpty() ? name : group + QLatin1Char('/') + name;
}

namespace {

std::vector<std::string> toStrings(const QStringList& list) {
    std::vector<std::string> out;
    out.reserve(std::size_t(list.size()));
    for (const QString& s : list)
        out.push_back(s.toStdString());
    return out;
}

} // namespace

QtUserStore::QtUserStore()
    : file_(QSettings(QSettings::NativeFormat, QSettings::UserScope, "Nurami", "KELO").fileName()),
      settings_(prepareCopy(), QSettings::NativeFormat) {}

QtUserStore::~QtUserStore() { flush(); }

// The private copy starts as the stored file.
QString QtUserStore::prepareCopy() {
    const QString copy = scratch_.filePath(QStringLiteral("KELO.conf"));
    QFile::copy(file_, copy);
    return copy;
}

// Whether the copy's bytes, read by a settings object of their own (one on
// the same path would share the loaded state), give every key and value.
bool QtUserStore::copyReadsBackWhole(const QByteArray& bytes) {
    const QString checkPath = scratch_.filePath(QStringLiteral("check.conf"));
    QFile check(checkPath);
    if (!check.open(QIODevice::WriteOnly | QIODevice::Truncate) || check.write(bytes) != bytes.size() ||
        !check.flush())
        return false;
    check.close();
    bool whole;
    {
        QSettings back(checkPath, QSettings::NativeFormat);
        const QStringList keys = settings_.allKeys();
        whole = back.status() == QSettings::NoError && back.allKeys().size() == keys.size();
        for (const QString& key : keys)
            if (whole && back.value(key) != settings_.value(key)) whole = false;
    }
    QFile::remove(checkPath);
    return whole;
}

void QtUserStore::changed() {
    if (changed_)
        return;
    changed_ = true;
    if (QCoreApplication::instance())
        QTimer::singleShot(0, &pending_, [this] { flush(); });
}

void QtUserStore::writeInt(std::string_view section, std::string_view key, std::int32_t value) {
    settings_.setValue(keyPath(section, key), int(value));
    changed();
}

void QtUserStore::writeString(std::string_view section, std::string_view key, std::string_view value) {
    settings_.setValue(keyPath(section, key), QString::fromUtf8(value.data(), qsizetype(value.size())));
    changed();
}

void QtUserStore::writeBinary(std::string_view section, std::string_view key, std::string_view bytes) {
    settings_.setValue(keyPath(section, key), QByteArray(bytes.data(), qsizetype(bytes.size())));
    changed();
}

std::vector<std::string> QtUserStore::subkeys(std::string_view path) {
    settings_.beginGroup(groupPath(path));
    QStringList groups = settings_.childGroups();
    settings_.endGroup();
    return toStrings(groups);
}

std::vector<std::string> QtUserStore::valueNames(std::string_view path) {
    settings_.beginGroup(groupPath(path));
    QStringList keys = settings_.childKeys();
    settings_.endGroup();
    return toStrings(keys);
}

std::optional<StoredValue> QtUserStore::value(std::string_view path, std::string_view name) {
    QVariant v = settings_.value(keyPath(path, name));
    if (!v.isValid())
        return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return StoredValue::ofInt(std::int32_t(v.toLongLong()));
    case QMetaType::QString:
        return StoredValue::ofString(v.toString().toStdString());
    case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        return StoredValue::ofBinary(std::string(bytes.constData(), std::size_t(bytes.size())));
    }
    case QMetaType::QStringList:
        // A hand-edited value with commas in it: the text as written.
        return StoredValue::ofString(v.toStringList().join(QLatin1Char(',')).toStdString());
    default:
        return StoredValue{StoredValue::Type::Other, 0, {}};
    }
}

void QtUserStore::deleteAll() {
    settings_.clear();
    settings_.sync();
    QFile::remove(file_);
    changed_ = false;
}

bool QtUserStore::flush() {
    if (!changed_)
        return true;
    settings_.sync();
    if (settings_.status() != QSettings::NoError)
        return false;
    QFile copy(settings_.fileName());
    if (!copy.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = copy.readAll();
    if (copy.error() != QFileDevice::NoError || !copyReadsBackWhole(bytes))
        return false;
    QDir().mkpath(QFileInfo(file_).absolutePath());
    if (!writeFileAtomically(file_.toStdString(), std::string_view(bytes.constData(), std::size_t(bytes.size()))))
        return false;
    changed_ = false;
    return true;
}

std::unique_ptr<SettingsLocation> makeSettingsLocation() {
    return std::make_unique<SettingsLocation>(
        SettingsLocation::iniPathBeside(QCoreApplication::applicationFilePath().toStdString()),
        std::make_unique<QtUserStore>());
}

} // namespace kelo
