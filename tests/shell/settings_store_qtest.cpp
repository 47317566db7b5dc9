// The QSettings-backed per-user store and the switch between it and kelo.ini.
#include "kelo/shell/Application.h"
#include "kelo/base/Reporter.h"
#include "kelo/shell/SettingsLocation.h"
#include "kelo/shell/gui/QtUserStore.h"
#include "kelo/shell/gui/StoreSwitchDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "base/FileFaults.h"

#include <fstream>
#include <sstream>

using namespace kelo;

class SettingsStoreTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir configDir_, programDir_;
    std::string iniPath() const { return programDir_.filePath("kelo.ini").toStdString(); }
    static std::string slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

private slots:
    void initTestCase() {
        QVERIFY(configDir_.isValid() && programDir_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configDir_.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configDir_.path());
    }
    void cleanup() {
        QtUserStore().deleteAll();
        QFile::remove(QString::fromStdString(iniPath()));
    }

    void storeKeepsBinaryValues() {
        std::string bytes;
        for (int i = 0; i < 332; ++i) bytes += char((i * 91 + 3) & 0xFF);
        {
            QtUserStore store;
            store.writeBinary("Dialog\\CustomFilter", "data000", bytes);
            QVERIFY(store.flush());
        }
        QtUserStore store;
        QVERIFY(store.value("Dialog\\CustomFilter", "data000").has_value());
        QCOMPARE(store.value("Dialog\\CustomFilter", "data000")->type, StoredValue::Type::Binary);
        QVERIFY(store.readBinary("Dialog\\CustomFilter", "data000") == bytes);
    }

    void storeKeepsSectionsAsNestedKeys() {
        {
            QtUserStore store;
            QVERIFY(store.fileName().startsWith(configDir_.path()));
            store.writeInt("Option", "pen_width", 7);
            store.writeString("Option", "BackupDir", "/home/u/バックアップ");
            store.writeString("Dialog\\NewFile", "note", "a,b");
            store.writeInt("Dialog\\Layer", "view_width", -20);
            QVERIFY(store.flush());
        }
        QtUserStore store;  // read back from disk
        QCOMPARE(store.readInt("Option", "pen_width", 0), 7);
        QCOMPARE(store.readString("Option", "BackupDir", ""), std::string("/home/u/バックアップ"));
        QCOMPARE(store.readString("Dialog\\NewFile", "note", ""), std::string("a,b"));
        QCOMPARE(store.readInt("Dialog\\Layer", "view_width", 0), -20);
        QCOMPARE(store.readInt("Dialog\\Layer", "missing", 5), 5);
        QCOMPARE(store.subkeys(""), (std::vector<std::string>{"Dialog", "Option"}));
        QCOMPARE(store.subkeys("Dialog"), (std::vector<std::string>{"Layer", "NewFile"}));
        QCOMPARE(store.valueNames("Option").size(), std::size_t(2));
        store.deleteAll();
        QVERIFY(!QFile::exists(store.fileName()));
        QCOMPARE(QtUserStore().readInt("Option", "pen_width", -1), -1);
    }

    // QSettings replaces its file the way AtomicFile does (a temporary file
    // beside it, synced, renamed over it): a write that the file-size limit
    // stops is reported by flush() and keeps the stored file byte for byte.
    void aFailedFlushKeepsTheStoredFile() {
        std::string file;
        {
            QtUserStore store;
            store.writeString("Option", "BackupDir", "/home/u/backup");
            QVERIFY(store.flush());
            file = store.fileName().toStdString();
        }
        const std::string before = slurp(file);
        const auto names = testing::namesIn(configDir_.path().toStdString());
        const auto failed = testing::withFileSizeLimit(4096, [] {
            QtUserStore store;
            store.writeString("Option", "BackupDir", std::string(100000, 'x'));
            return !store.flush();
        });
        QVERIFY(failed.has_value());
        QVERIFY(*failed);
        QCOMPARE(slurp(file), before);
        QCOMPARE(testing::namesIn(configDir_.path().toStdString()), names);
    }

    void namesMatchWithoutCaseLikeTheRegistry() {
        QtUserStore store;
        store.writeInt("Option", "pen_width", 3);
        store.writeInt("option", "PEN_WIDTH", 4);  // the same value, spelling kept
        store.writeInt("DIALOG\\newfile", "v_width", 100);
        store.writeInt("Dialog\\NewFile", "V_Width", 320);
        QCOMPARE(store.readInt("OPTION", "Pen_Width", 0), 4);
        QCOMPARE(store.subkeys(""), (std::vector<std::string>{"DIALOG", "Option"}));
        QCOMPARE(store.valueNames("option"), (std::vector<std::string>{"pen_width"}));
        QCOMPARE(store.readInt("dialog\\NEWFILE", "v_width", 0), 320);
        QCOMPARE(store.valueNames("Dialog\\NewFile").size(), std::size_t(1));
    }

    void iniFileToStoreAndBack() {
        {
            std::ofstream(iniPath(), std::ios::binary)
                << "[Option]\r\npen_width=007\r\nneg=-5\r\nempty=\r\n[Dialog\\Palette]\r\nrgb_show_hex=1\r\n";
        }
        SettingsLocation location(iniPath(), std::make_unique<QtUserStore>());
        QCOMPARE(location.choose(), StoreKind::IniFile);
        RecordingReporter reporter;
        QVERIFY(location.switchTo(StoreKind::UserStore, reporter));
        QVERIFY(!QFile::exists(QString::fromStdString(iniPath())));
        QCOMPARE(settings(), static_cast<SettingsStore*>(&location.userStore()));
        {
            QtUserStore fresh;  // what the next start sees
            QCOMPARE(fresh.readInt("Option", "pen_width", 0), 7);
            QCOMPARE(fresh.readInt("Option", "neg", 0), -5);
            QCOMPARE(fresh.readString("Option", "empty", "x"), std::string());
            QCOMPARE(fresh.readInt("Dialog\\Palette", "rgb_show_hex", 0), 1);
        }
        settings()->writeInt("Option", "eux", 32);

        QVERIFY(location.switchTo(StoreKind::IniFile, reporter));
        QCOMPARE(location.kind(), StoreKind::IniFile);
        QCOMPARE(slurp(iniPath()),
                 std::string("[Dialog\\Palette]\r\nrgb_show_hex=1\r\n"
                             "[Option]\r\nempty=\r\neux=32\r\nneg=-5\r\npen_width=7\r\n"));
        QVERIFY(!QFile::exists(QtUserStore().fileName()));
        QCOMPARE(reporter.questions.size(), std::size_t(2));
        QVERIFY(reporter.messages.empty());
    }

    void dialogIsPresetToTheStoreInUse() {
        StoreSwitchDialog dialog(StoreKind::IniFile);
        QCOMPARE(dialog.windowTitle(), QString::fromUtf8("設定ﾌｧｲﾙの保存先を設定"));
        QCOMPARE(dialog.choice(), StoreKind::IniFile);
        auto buttons = dialog.findChildren<QRadioButton*>();
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(buttons[0]->text(), QString::fromUtf8("レジストリ(&R)"));
        QCOMPARE(buttons[1]->text(), QString::fromUtf8("外部ファイル - kelo.ini (&F)"));
        QVERIFY(buttons[1]->isChecked());
        buttons[0]->click();
        QCOMPARE(dialog.choice(), StoreKind::UserStore);
    }
};

QTEST_MAIN(SettingsStoreTest)
#include "settings_store_qtest.moc"
