// The editor's start-up with its windows: settings store, options, single
// instance, main frame, and the file named on the command line. It lives in
// the editor library that the program loads only when it opens windows.
#include "kelo/shell/gui/EditorMain.h"

#include "kelo/shell/Application.h"
#include "kelo/shell/BuiltinFormats.h"
#include "kelo/shell/ProgramPlugins.h"
#include "kelo/shell/gui/PluginWait.h"
#include "kelo/editing/DrawingState.h"
#include "kelo/base/Allocation.h"
#include "kelo/base/AppSettings.h"
#include "kelo/shell/SettingsLocation.h"
#include "kelo/base/SettingsStore.h"
#include "kelo/shell/SingleInstance.h"
#include "kelo/base/ToolWindowSettings.h"
#include "kelo/shell/gui/AppIcon.h"
#include "kelo/shell/gui/HandOverReceiver.h"
#include "kelo/shell/gui/LayerWindow.h"
#include "kelo/shell/gui/MainFrame.h"
#include "kelo/shell/gui/PositionWindow.h"
#include "kelo/shell/gui/ProgramLocale.h"
#include "kelo/shell/gui/QtUserStore.h"
#include "kelo/animation/gui/AnmGifImportDialog.h"
#include "kelo/palette/gui/CPaletteDlg.h"

#include <QApplication>
#include <QTimer>

int kelo_editor_main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Nurami");
    QApplication::setApplicationName("KELO");
    kelo::installProgramLocale(app);  // Qt's own texts in Japanese too
    QApplication::setWindowIcon(kelo::applicationIcon());
    QApplication::setDesktopFileName("kelo");  // the desktop entry kelo.desktop

    auto location = kelo::makeSettingsLocation();
    location->choose();
    kelo::AppSettings& appSettings = kelo::appSettings();
    kelo::loadAppSettings(*kelo::settings(), appSettings);

    const std::string commandLine = QCoreApplication::arguments().mid(1).join(' ').toStdString();
    kelo::SingleInstance instance;
    if (kelo::singleInstanceCheck(appSettings.options.m_bKeloUniqueBoot, instance, commandLine) ==
        kelo::StartDecision::HandedOver)
        return 0;  // the running editor took the file over

    kelo::registerBuiltinFormats();
    kelo::DrawingState state(appSettings.options);
    state.fullColourDisplay = appSettings.inEffect.enable_fullcolor;  // a change applies at the next start
    state.optionStore = kelo::settings();
    state.SetPenData();
    state.fillSprayTable();

    kelo::MainFrame frame(appSettings.options, state, location.get());
    // The reader plug-ins, loaded with the frame and again on "再検索(&R)".
    kelo::showPluginWaits(kelo::programReaderPlugins().runner(), &frame);
    kelo::loadProgramReaderPlugins(appSettings.options.m_SpiDir);
    frame.rescanPlugins = [&appSettings] { kelo::loadProgramReaderPlugins(appSettings.options.m_SpiDir); };
    kelo::installGifImportDialog(&frame);  // animated GIFs ask how to come in
    // The palette window has written its own keys already (it watches the
    // frame's close); they are read back so the save keeps them.
    frame.onClosing = [&frame, &appSettings] {
        kelo::ToolWindowSettings windows;
        kelo::loadToolWindowSettings(*kelo::settings(), windows);
        windows.layer.m_nOverlapName = frame.layerWindow()->overlapName();
        windows.position = frame.positionWindow()->settings();
        kelo::saveAppSettings(*kelo::settings(), appSettings, windows);
    };
    kelo::HandOverReceiver receiver(instance);
    QObject::connect(&receiver, &kelo::HandOverReceiver::handedOver, &frame,
                     [&frame](const QString& name) {
                         kelo::runGuarded("MainFrame::handOver", [&] { frame.handOver(name); });
                     });

    // On the frame's first timer tick: the windows as they were left, the
    // images that were open, then the command-line file.
    const QString fileName = QString::fromStdString(kelo::handOverName(commandLine));
    QTimer::singleShot(0, &frame, [&frame, fileName] {
        kelo::runGuarded("MainFrame::startUp", [&] { frame.startUp(fileName); });
    });
    const int code = app.exec();
    return location->finishExit(frame.reporter()) ? 0 : code;
}
