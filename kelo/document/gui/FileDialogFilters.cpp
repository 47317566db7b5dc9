#include "kelo/document/gui/FileDialogFilters.h"

namespace kelo {

QStringList qtFileFilters(const std::vector<FileTypeFilter>& filters) {
    QStringList out;
    for (const FileTypeFilter& f : filters) {
        QString patterns = QString::fromStdString(f.patterns).replace(';', ' ');
        QString description = QString::fromStdString(f.description).trimmed();
        const QString bracketed = "(" + patterns + ")";
        if (description.endsWith(bracketed)) description.chop(bracketed.size());
        if (patterns == "*.*") patterns = "*";
        out << description.trimmed() + " (" + patterns + ")";
    }
    return out;
}

} // namespace kelo
