#include "kelo/shell/gui/AppIcon.h"

// Outside any namespace, as the resource's start-up function is.
static void initialiseAppResources() { Q_INIT_RESOURCE(app); }

namespace kelo {

QIcon applicationIcon() {
    static const bool ready = (initialiseAppResources(), true);
    (void)ready;
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256}) icon.addFile(QString(":/app/kelo-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace kelo
