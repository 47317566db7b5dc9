#include "kelo/editing/gui/FileFilters.h"

#include <QStringList>

namespace kelo {

QString qtFileFilter(const char* filter) {
    const QStringList parts = QString::fromUtf8(filter).split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        if (description.isEmpty()) break;
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        // Qt reads the patterns from the last parentheses of the text.
        out << (description.trimmed().endsWith(u')') ? description : description + " (" + patterns + ")");
    }
    return out.join(QStringLiteral(";;"));
}

} // namespace kelo
