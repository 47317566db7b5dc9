// The icon set: every button of the edit, tone and main toolbars shows an
// icon of the set, with its caption as the tooltip.
#include "kelo/editing/DrawingState.h"
#include "kelo/editing/gui/DrawingBars.h"
#include "kelo/editing/gui/Icons.h"
#include "kelo/shell/gui/MainFrame.h"

#include <QAction>
#include <QToolBar>
#include <QWidgetAction>
#include <QtTest>

using namespace kelo;

namespace {
void checkButtons(QToolBar* bar, int atLeast) {
    int buttons = 0;
    for (QAction* a : bar->actions()) {
        if (a->isSeparator() || qobject_cast<QWidgetAction*>(a)) continue;
        ++buttons;
        QVERIFY2(!a->icon().isNull(), qPrintable(bar->objectName() + ": " + a->text()));
        QVERIFY2(!a->toolTip().isEmpty(), qPrintable(a->text()));
        QCOMPARE(a->icon().actualSize(QSize(64, 64)), QSize(16, 16));
    }
    QVERIFY2(buttons >= atLeast, qPrintable(bar->objectName()));
}
} // namespace

class IconsTest : public QObject {
    Q_OBJECT
private slots:
    void theToolAndToneBarsShowIconsWithTheirCaptions() {
        Options options;
        DrawingState state(options);
        ToolPalette tools(state);
        checkButtons(&tools, 13);
        for (QAction* a : tools.actions()) QCOMPARE(a->toolTip(), a->text());  // "ペン", "直線", …
        Torn tones(state);
        checkButtons(&tones, 17);
    }

    void theMainToolbarShowsIcons() {
        Options options;
        DrawingState state(options);
        MainFrame frame(options, state);
        auto* bar = frame.findChild<QToolBar*>("ToolBar");
        QVERIFY(bar);
        checkButtons(bar, 8);
        QVERIFY(editorIcon("no such icon").isNull());
    }
};

QTEST_MAIN(IconsTest)
#include "icons_qtest.moc"
