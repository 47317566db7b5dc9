#include "kelo/editing/gui/Icons.h"

#include <QFile>
#include <QString>

// Outside any namespace, as the resource's start-up function is.
static void initialiseIconResources() { Q_INIT_RESOURCE(icons); }

namespace kelo {

QIcon editorIcon(const char* name) {
    static const bool ready = (initialiseIconResources(), true);
    (void)ready;
    const QString path = QString(":/icons/%1.png").arg(QString::fromUtf8(name));
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

} // namespace kelo
