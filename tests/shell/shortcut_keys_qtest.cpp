// The shortcut keys on the real main window and in the shortcut-key dialog.
#include "kelo/base/Reporter.h"
#include "kelo/document/NewDocument.h"
#include "kelo/document/palette/BuiltinPalettes.h"
#include "kelo/editing/DrawingState.h"
#include "kelo/shell/gui/ImageWindow.h"
#include "kelo/shell/gui/MainFrame.h"
#include "kelo/shell/gui/QtKeys.h"
#include "kelo/shell/gui/ShortcutKeyDialog.h"

#include <QAction>
#include <QPushButton>
#include <QShortcutEvent>
#include <QTreeWidget>
#include <QtTest>

#include <map>

using namespace kelo;

namespace {

// Takes the shortcut events of the actions it watches, so a key reaches its
// command without running it; counts them by command name.
class ShortcutCatcher : public QObject {
public:
    std::map<QString, int> hits;
    int ambiguous = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut) return false;
        if (static_cast<QShortcutEvent*>(event)->isAmbiguous()) ++ambiguous;
        ++hits[watched->objectName()];
        return true;
    }
};

void press(QWidget* window, KeyWord key) {
    const QKeyCombination k = keySequence(key)[0];
    QTest::keyClick(window, k.key(), k.keyboardModifiers());
}

} // namespace

class ShortcutKeysTest : public QObject {
    Q_OBJECT
private slots:
    void everyCodeWithAQtKeyComesBackFromIt() {
        int mapped = 0;
        for (int code = 1; code < 256; ++code) {
            for (KeyWord mods : {KeyWord(0), KeyWord(kKeyCtrl | kKeyShift), kKeyAlt}) {
                const KeyWord word = keyWord(code, mods);
                const QKeySequence sequence = keySequence(word);
                if (sequence.isEmpty()) continue;
                ++mapped;
                const QKeyCombination k = sequence[0];
                QCOMPARE(keyWordFromQt(k.key(), k.keyboardModifiers()), word);
            }
        }
        QVERIFY(mapped > 3 * 100);
        QCOMPARE(keySequence(keyWord(vk::kNumpad0 + 3)), QKeySequence(Qt::KeypadModifier | Qt::Key_3));
        QCOMPARE(keySequence(keyWord('3')), QKeySequence(Qt::Key_3));
        QCOMPARE(keySequence(keyWord(10)), QKeySequence());
        QCOMPARE(keyWordFromQt(Qt::Key_Left, Qt::KeypadModifier), keyWord(vk::kLeft));  // Num Lock off
        QCOMPARE(keyWordFromQt(Qt::Key_Enter, Qt::KeypadModifier), keyWord(vk::kReturn));
        QCOMPARE(keyWordFromQt(Qt::Key_Backtab, Qt::ShiftModifier), keyWord(vk::kTab, kKeyShift));
        QCOMPARE(keyWordFromQt(Qt::Key_Exclam, Qt::ShiftModifier), KeyWord(0));
    }

    // Every command of the table that the main window has is reached by its
    // key, whatever menu (or none) holds it; no two commands share a key.
    void everyCommandIsReachedByItsKeyOnTheMainWindow() {
        Options options;
        DrawingState state(options);
        MainFrame frame(options, state);
        CAccelKey& keys = frame.shortcutKeys();
        // Keys for the commands that have none, so that every one is pressed:
        // Ctrl+Alt, Ctrl+Shift+Alt and Ctrl+Shift letters, digits and function
        // keys, and Ctrl with function keys (Alt and a letter alone would meet
        // the menus' access keys), leaving out the keys rows have already.
        std::vector<KeyWord> spare;
        const std::pair<int, int> ranges[] = {{vk::kLetterA, 26}, {vk::kDigit0, 10}, {vk::kF1, 12}};
        for (KeyWord mods : {KeyWord(kKeyCtrl | kKeyAlt), KeyWord(kKeyCtrl | kKeyShift | kKeyAlt),
                             KeyWord(kKeyCtrl | kKeyShift), KeyWord(kKeyCtrl)})
            for (const auto& [first, count] : ranges)
                for (int i = 0; i < count; ++i) {
                    if (mods == kKeyCtrl && first != vk::kF1) continue;  // Ctrl letters belong to the defaults
                    const KeyWord k = keyWord(first + i, mods);
                    bool taken = false;
                    for (int row = 0; row < keys.count(); ++row) taken = taken || keys.key(row) == k;
                    if (!taken) spare.push_back(k);
                }
        std::size_t next = 0;
        for (int row = 0; row < keys.count(); ++row)
            if (keys.key(row) == 0 && frame.commands().find(keys.name(row))) keys.setKey(row, spare.at(next++));
        frame.commands().applyShortcutKeys();

        ShortcutCatcher catcher;
        int present = 0;
        for (int row = 0; row < keys.count(); ++row) {
            QAction* action = frame.commands().find(keys.name(row));
            if (!action) continue;
            ++present;
            action->setEnabled(true);
            action->installEventFilter(&catcher);
            QCOMPARE(action->shortcut(), keySequence(keys.key(row)));
            QVERIFY2(action->text().endsWith("\t" + QString::fromStdString(keyText(keys.key(row)))),
                     keys.name(row));
        }
        QVERIFY(present >= 40);
        frame.show();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        for (int row = 0; row < keys.count(); ++row)
            if (frame.commands().find(keys.name(row))) press(&frame, keys.key(row));
        QCOMPARE(catcher.ambiguous, 0);
        for (int row = 0; row < keys.count(); ++row)
            if (frame.commands().find(keys.name(row)))
                QVERIFY2(catcher.hits[QString(keys.name(row))] == 1, keys.name(row));
    }

    void theDialogAssignsRefusesAndClearsKeys() {
        Options options;
        DrawingState state(options);
        MainFrame frame(options, state);
        CAccelKey& keys = frame.shortcutKeys();
        RecordingReporter reporter;
        ShortcutKeyDialog dialog(keys, frame.mainMenus(), reporter);
        QTreeWidgetItem* open = dialog.itemOf("ID_FILE_OPEN");
        QTreeWidgetItem* close = dialog.itemOf("ID_FILE_CLOSE");
        QVERIFY(open && close);
        QCOMPARE(open->text(0), QString::fromUtf8("開く　　　　[ Ctrl+O ]"));
        QCOMPARE(close->text(0), QString::fromUtf8("閉じる"));
        QVERIFY(!dialog.itemOf("ID_WINDOW_SCROLL_UP"));  // in no menu

        // Ctrl+N on another command: refused, naming the command that has it.
        dialog.tree()->setCurrentItem(open);
        QTest::keyClick(dialog.tree(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(int(reporter.messages.size()), 1);
        QCOMPARE(QString::fromStdString(reporter.lastMessage()),
                 QString::fromUtf8("そのキーは、\n[ 新規作成 ]\nで既に使用されています。"));
        QCOMPARE(keyText(keys.key(keys.findByName("ID_FILE_OPEN"))), std::string("Ctrl+O"));
        // The key it has already: nothing, silently.
        QTest::keyClick(dialog.tree(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(int(reporter.messages.size()), 1);
        // A menu title is no command.
        dialog.tree()->setCurrentItem(dialog.tree()->topLevelItem(0));
        QTest::keyClick(dialog.tree(), Qt::Key_F11);
        QCOMPARE(QString::fromStdString(reporter.lastMessage()), QString::fromUtf8("この項目は設定出来ません。"));
        // Keys move nothing in the tree: the arrow is assigned, the selection stays.
        dialog.tree()->setCurrentItem(close);
        QTest::keyClick(dialog.tree(), Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(dialog.tree()->currentItem(), close);
        QCOMPARE(close->text(0), QString::fromUtf8("閉じる　　　　[ Alt+↓ ]"));
        dialog.keyPressed(keyWord(10, kKeyCtrl));  // a code without a name
        QCOMPARE(close->text(0), QString::fromUtf8("閉じる　　　　[ Ctrl+Unknown[10] ]"));

        // Clearing removes the accelerator and the tab text.
        QAction* save = frame.commands().find("ID_FILE_SAVE");
        QVERIFY(save->text().endsWith("\tCtrl+S"));
        dialog.tree()->setCurrentItem(dialog.itemOf("ID_FILE_SAVE"));
        dialog.findChild<QPushButton*>("clear")->click();
        QCOMPARE(dialog.itemOf("ID_FILE_SAVE")->text(0), QString::fromUtf8("上書き保存"));
        dialog.findChild<QPushButton*>("expand")->click();
        QVERIFY(dialog.tree()->topLevelItem(0)->isExpanded());
        dialog.findChild<QPushButton*>("collapse")->click();
        QVERIFY(!dialog.tree()->topLevelItem(0)->isExpanded());
        dialog.accept();
        frame.commands().applyShortcutKeys();
        QCOMPARE(save->shortcut(), QKeySequence());
        QCOMPARE(save->text(), QString::fromUtf8("上書き保存(&S)"));
        // A key Qt has no key for shows its text but has no accelerator.
        QCOMPARE(frame.commands().find("ID_FILE_CLOSE")->text(), QString::fromUtf8("閉じる(&C)\tCtrl+Unknown[10]"));
        QCOMPARE(frame.commands().find("ID_FILE_CLOSE")->shortcut(), QKeySequence());

        // Cancel brings back the keys the dialog found.
        {
            ShortcutKeyDialog again(keys, frame.mainMenus(), reporter);
            again.tree()->setCurrentItem(again.itemOf("ID_FILE_OPEN"));
            again.findChild<QPushButton*>("clear")->click();
            QCOMPARE(keys.key(keys.findByName("ID_FILE_OPEN")), 0);
            again.reject();
        }
        QCOMPARE(keyText(keys.key(keys.findByName("ID_FILE_OPEN"))), std::string("Ctrl+O"));
        QCOMPARE(keys.key(keys.findByName("ID_FILE_SAVE")), 0);
    }

    // F4 and F5 run their commands: the edit layer moves up and down, and stops at the ends.
    void theEditLayerMovesWithItsKeys() {
        Options options;
        DrawingState state(options);
        MainFrame frame(options, state);
        Palette palette;
        builtinPalette(kPaletteKelo256, palette);
        auto doc = createNewDocument({8, 8, 0, 0}, palette);
        for (int i = 0; i < 2; ++i) doc->insertLayer(0, doc->CreateLayer());
        ImageWindow* image = frame.addDocument(std::move(doc));
        frame.show();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        QCOMPARE(int(image->document().editLayer), 0);
        QTest::keyClick(&frame, Qt::Key_F5);
        QTest::keyClick(&frame, Qt::Key_F5);
        QCOMPARE(int(image->document().editLayer), 2);
        frame.commands().refresh();
        QVERIFY(!frame.commands().find("ID_MENU_LAYER_MOVE_DOWN")->isEnabled());
        QTest::keyClick(&frame, Qt::Key_F5);
        QCOMPARE(int(image->document().editLayer), 2);
        QTest::keyClick(&frame, Qt::Key_F4);
        QCOMPARE(int(image->document().editLayer), 1);
        image->document().modified = false;
    }

    // A caption set later (the undo item names the kind) keeps the key text.
    void captionsSetLaterKeepTheKeyText() {
        Options options;
        DrawingState state(options);
        MainFrame frame(options, state);
        QAction* undo = frame.commands().find("ID_EDIT_UNDO");
        undo->setText(QString::fromUtf8("元に戻す(&U) - ペン"));
        QCOMPARE(undo->text(), QString::fromUtf8("元に戻す(&U) - ペン\tCtrl+Z"));
        QAction* late = frame.commands().find("ID_MENU_BLUR");
        QVERIFY(late);
        QCOMPARE(late->text(), QString::fromUtf8("ぼかす"));  // no key by default
        frame.shortcutKeys().setKey(frame.shortcutKeys().findByName("ID_MENU_BLUR"), keyWord('B', kKeyCtrl));
        frame.commands().applyShortcutKeys();
        QCOMPARE(late->text(), QString::fromUtf8("ぼかす\tCtrl+B"));
        QCOMPARE(late->shortcut(), QKeySequence(Qt::ControlModifier | Qt::Key_B));
    }
};

QTEST_MAIN(ShortcutKeysTest)
#include "shortcut_keys_qtest.moc"
