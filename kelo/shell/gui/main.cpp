#include "kelo/document/FileDispatch.h"
#include "kelo/shell/batch/Batch.h"
#include "kelo/shell/Options.h"
#include "kelo/shell/gui/MainFrame.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[]) {
    // Batch mode runs headless, before any window system is touched.
    if (kelo::isBatchCommand(argc, argv)) return kelo::runBatch(argc, argv);
    QApplication app(argc, argv);
    kelo::registerBuiltinFormats();
    static kelo::Options options;
    kelo::MainFrame frame(options);
    frame.show();
    // The command-line file is opened after the frame's first timer tick.
    QString commandLine;
    for (int i = 1; i < argc; ++i) commandLine += (i > 1 ? " " : "") + QString::fromLocal8Bit(argv[i]);
    QTimer::singleShot(0, &frame, [&frame, commandLine] {
        QString name = commandLine.trimmed();
        if (name.startsWith('"')) name.remove(0, 1);
        if (name.endsWith('"')) name.chop(1);
        if (!name.isEmpty()) frame.openFile(name);
    });
    return app.exec();
}
