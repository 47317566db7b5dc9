#include "kelo/shell/gui/ProgramLocale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kelo {

bool installProgramLocale(QCoreApplication& app) {
    QLocale::setDefault(programLocale());
    // "qt" pulls in the module files (qtbase and the others installed).
    auto* translator = new QTranslator(&app);
    if (!translator->load(programLocale(), "qt", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace kelo
