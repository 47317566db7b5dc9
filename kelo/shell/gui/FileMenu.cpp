// The File menu and the commands that make, open and save documents.
#include "kelo/shell/gui/MainFrame.h"

#include "kelo/document/FileDispatch.h"
#include "kelo/document/NewDocument.h"
#include "kelo/document/formats/FileFilters.h"
#include "kelo/document/gui/FileDialogFilters.h"
#include "kelo/document/gui/SaveAsDialog.h"
#include "kelo/editing/DrawingState.h"
#include "kelo/document/palette/BuiltinPalettes.h"
#include "kelo/palette/RegisteredPalettes.h"
#include "kelo/shell/Application.h"
#include "kelo/shell/OpenFile.h"
#include "kelo/shell/SettingsLocation.h"
#include "kelo/shell/ViewTable.h"
#include "kelo/shell/gui/ImageWindow.h"
#include "kelo/shell/gui/NewFileDialog.h"
#include "kelo/shell/gui/StoreSwitchDialog.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace kelo {
namespace {
QString fromUtf8(const std::string& s) { return QString::fromStdString(s); }
} // namespace

void MainFrame::buildFileMenu(QMenu* file) {
    QAction* a = commands_.add("ID_FILE_NEW", "新規作成(&N)", [this] { newDocument(); });
    file->addAction(a);
    a = commands_.add("ID_FILE_OPEN", "開く(&O)...", [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, QString::fromUtf8("開く"),
            options_.m_bEnableSameDefaultFolder ? fromUtf8(options_.m_strReadFolder) : QString(),
            qtFileFilters(openDialogFilters(readerPluginTypes())).join(";;"));
        if (path.isEmpty()) return;
        if (options_.m_bEnableSameDefaultFolder)
            options_.m_strReadFolder = QFileInfo(path).absolutePath().toStdString() + "/";
        openFile(path);
    });
    file->addAction(a);
    a = commands_.add("ID_FILE_SAVE", "上書き保存(&S)", [this] {
        if (ImageWindow* image = activeImage()) saveDocument(image, false);
    });
    file->addAction(a);
    file->addAction(commands_.add("ID_FILE_SAVE_AS", "名前を付けて保存(&A)...", [this] {
        if (ImageWindow* image = activeImage()) saveDocument(image, true);
    }));
    // Every modified image is saved in turn (an untitled one asks for its name);
    // one that fails or is not given a name does not stop the others.
    QAction* saveAll = commands_.add("ID_FILE_ALL_SAVE", "全て上書き保存(&L)", [this] {
        for (ImageWindow* image : images())
            if (image->document().modified) saveDocument(image, false);
    });
    commands_.enabledWhen(saveAll, [this] {
        for (ImageWindow* image : images())
            if (image->document().modified) return true;
        return false;
    });
    file->addAction(saveAll);
    addPictureSaveCommands(file);
    file->addAction(commands_.add("ID_FILE_CLOSE", "閉じる(&C)", [this] {
        if (QMdiSubWindow* sub = mdi_->activeSubWindow()) sub->close();
    }));
    file->addSeparator();
    QAction* storeSwitch = commands_.add("ID_MENU_SET_OF_SET", "設定ﾌｧｲﾙの保存先を設定(&I)...", [this] {
        if (location_) runStoreSwitchDialog(this, *location_, reporter_);
    });
    commands_.enabledWhen(storeSwitch, [this] { return location_ != nullptr; });
    file->addAction(storeSwitch);
    file->addSeparator();
    QAction* exitDelete = commands_.add("ID_APP_EXIT_DEL_REG", "終了してレジストリデータを削除(&D)", [this] {
        if (!location_ || !location_->exitWithDeletionEnabled()) return;
        location_->requestDeletionAtExit();
        close();
    });
    commands_.enabledWhen(exitDelete, [this] { return location_ && location_->exitWithDeletionEnabled(); });
    file->addAction(exitDelete);
    QAction* recentSeparator = file->addSeparator();
    QAction* exitAction = commands_.add("ID_APP_EXIT", "終了(&X)", [this] { close(); });
    file->addAction(exitAction);
    connect(file, &QMenu::aboutToShow, this, [this, file, recentSeparator, exitAction] {
        for (QAction* a : recentActions_) file->removeAction(a);
        qDeleteAll(recentActions_);
        recentActions_.clear();
        const auto& entries = recentFiles_.entries();
        for (int i = 0; i < int(entries.size()); ++i) {
            auto* a = new QAction(fromUtf8(recentFiles_.menuText(i)), file);
            const QString path = fromUtf8(entries[std::size_t(i)]);
            connect(a, &QAction::triggered, this, [this, path] { runGuarded("ID_FILE_MRU_FILE1", [&] { openFile(path); }); });
            file->insertAction(exitAction, a);
            recentActions_.append(a);
        }
        recentSeparator->setVisible(!entries.empty());
        if (!entries.empty()) {
            auto* line = new QAction(file);
            line->setSeparator(true);
            file->insertAction(exitAction, line);
            recentActions_.append(line);
        }
    });
}

bool MainFrame::newDocument() {
    if (windowLimitReached()) return false;
    QStringList captions;
    for (const auto& c : paletteListCaptions(settings())) captions << fromUtf8(c);
    const NewFileValues stored = loadNewFileValues(settings(), int(captions.size()));
    NewFileDialog dialog(stored, captions, this);
    const bool ok = dialog.exec() == QDialog::Accepted;
    const NewFileValues values = dialog.values();
    saveNewFileValues(settings(), values);
    if (!ok) return false;
    Palette palette{};
    if (!paletteListEntry(settings(), values.palette, palette, reporter_)) return false;
    auto doc = createNewDocument(values, palette);
    if (!doc) return false;
    return addDocument(std::move(doc)) != nullptr;
}

bool MainFrame::openFile(const QString& path) {
    // The frame's image windows as the open flow sees them.
    struct Windows final : DocumentWindows {
        MainFrame& frame;
        const QString& absolute;  // the path asked for, as activateOpen's argument came from it
        Windows(MainFrame& f, const QString& a) : frame(f), absolute(a) {}
        bool activateOpen(const std::string&) override {
            for (QMdiSubWindow* sub : frame.mdi_->subWindowList()) {
                auto* image = qobject_cast<ImageWindow*>(sub->widget());
                if (image && fromUtf8(image->document().path) == absolute) {
                    frame.mdi_->setActiveSubWindow(sub);
                    return true;
                }
            }
            return false;
        }
        bool windowLimitReached() override { return frame.windowLimitReached(); }
        bool addDocument(std::unique_ptr<CKelodrawDoc> doc) override {
            return frame.addDocument(std::move(doc)) != nullptr;
        }
    };
    const QString absolute = QFileInfo(path).absoluteFilePath();
    Windows windows(*this, absolute);
    OpenOptions options;
    options.settings = settings();
    options.windowRoom = ViewTable::kSlots - viewTable().count();
    return openDocumentFile(absolute.toStdString(), options, windows, recentFiles_, reporter_);
}

bool MainFrame::saveDocument(ImageWindow* image, bool askName) {
    CKelodrawDoc& doc = image->document();
    QString path = fromUtf8(doc.path);
    const bool named = askName || path.isEmpty();  // the name dialog is shown
    if (named) {
        SaveAsRequest request;
        request.type = saveAsType(doc.path, options_.m_SaveAsExt);
        const char* const extensions[] = {".bmp", ".png", ".gif", ".ico", ".kel"};
        request.suggestion = path.isEmpty() ? image->title() + extensions[request.type - 1] : path;
        request.colourKey = doc.colourKeyEnabled;
        request.sixteenColours = doc.sixteenColour;
        request.confirmOverwrite = options_.enable_save_ok;
        const std::optional<SaveAsAnswer> answer = askSaveAs(this, request);
        if (!answer || answer->path.isEmpty()) return false;
        path = answer->path;
        doc.colourKeyEnabled = answer->colourKey;
        doc.sixteenColour = answer->sixteenColours;
        options_.m_SaveAsExt = fileExtension(path.toStdString());
    }
    SaveOptions options;
    options.settings = settings();
    options.keepKelPath = options_.enable_kel_nochange;
    options.backgroundIndex = state_.col2;
    const std::string absolute = QFileInfo(path).absoluteFilePath().toStdString();
    if (!saveByExtension(doc, absolute, options, reporter_)) return false;
    if (named) recentFiles_.add(absolute);
    image->updateTitle();
    return true;
}

} // namespace kelo
