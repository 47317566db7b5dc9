#pragma once
// The program speaks Japanese whatever the system's language: its locale is
// Japanese (Japan), and Qt's own texts — the standard buttons of questions,
// the file and colour dialogs, the system menu of the image windows — come
// from Qt's Japanese translations (Debian package qt6-translations-l10n).
#include <QLocale>

class QCoreApplication;

namespace kelo {

inline const QLocale& programLocale() {
    static const QLocale locale(QLocale::Japanese, QLocale::Japan);
    return locale;
}

// Makes the program's locale the default and installs Qt's translations for
// it on `app`. False when they were not found (Qt's texts then stay English).
bool installProgramLocale(QCoreApplication& app);

} // namespace kelo
