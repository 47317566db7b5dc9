#pragma once
// The palette window "カラーパレット": the 16 × 16 grid, the drawing and
// background colour samples with their numbers, R, G, B as edit boxes or text
// with scroll bars, the window's toolbar (pick / range mode, the drag actions,
// undo and redo), a status line and the "編集(&E)" and "ﾊﾟﾚｯﾄ(&C)" menus. It
// is bound to the active image (document, history, view); all arithmetic is
// PaletteOperations'.
#include "kelo/editing/history/CBackup.h"
#include "kelo/palette/PaletteFileCommands.h"
#include "kelo/palette/PaletteOperations.h"
#include "kelo/base/Reporter.h"

#include <QWidget>

#include <array>
#include <memory>

class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QScrollBar;
class QToolBar;

namespace kelo {

class CKelodrawView;
class DrawingState;
class SettingsStore;
class PaletteGrid;

class CPaletteDlg : public QWidget, private HistoryListener {
    Q_OBJECT
public:
    // reporter: the application's (messages, questions); the window's own
    // status line takes the status texts of its commands.
    // `store` keeps the window's display settings ("Dialog\Palette"); none: defaults.
    CPaletteDlg(Reporter& reporter, SettingsStore* store, QWidget* parent = nullptr);
    ~CPaletteDlg() override;

    // The active image changed (null: no image). The window takes the
    // document's colour pair, selection and search marks, records into
    // `history` and tells `host` (the canvas view) of palette and pixel changes.
    void bind(CKelodrawDoc* doc, CBackup* history, HistoryHost* host);
    void bindView(CKelodrawView* view);
    CKelodrawDoc* document() const { return ops_.document(); }

    // The application's drawing state: the window writes col1 / col2 into it
    // whenever the pair changes and takes a pair set elsewhere (the canvas's
    // colour picker) into the bound document. Null: none.
    void setDrawingState(DrawingState* state);

    PaletteOperations& operations() { return ops_; }
    // Paints everything again from the bound document (after outside changes).
    void refresh();

    // Display settings, section "Dialog\Palette".
    struct Display {
        int rgbShowType = 0;    // 0 edit boxes, 1 text
        int rgbShowHex = 0;     // 0 decimal, 1 hexadecimal
        int indexShowType = 0;  // 0 flat, 1 patterns
        bool toolbar = true;
        bool frame3d = true;
        bool status = true;
        bool scrollBar15 = false;
        bool topMost = false;
    };
    const Display& display() const { return display_; }
    void setDisplay(const Display& display);
    void loadSettings();  // done by the constructor
    void saveSettings();  // done when the window closes

    int mode() const { return mode_; }
    int action() const { return action_; }
    void setMode(int mode);
    // Setting the action that is already set turns it back to 0.
    void setAction(int action);

    // What the window shows (also for tests).
    PaletteGrid* grid() const { return grid_; }
    QString channelText(int channel) const;
    QString sampleNumber(bool background) const;
    QString statusText() const;
    QScrollBar* channelBar(int channel) const { return bars_[channel]; }
    QLineEdit* channelEdit(int channel) const { return edits_[channel]; }
    QAction* findAction(const QString& text) const;

signals:
    void coloursChanged(int drawing, int background);
    // The bound palette's entries changed (image windows repaint).
    void paletteChanged();
    // Pixels were remapped (image windows and the layer window repaint).
    void pixelsChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The main window closing closes this window too: the settings are
    // written before the application writes its own at exit.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    class StatusReporter;
    // HistoryListener
    void historyChanged() override;
    void historyDestroyed() override;

    void buildMenus();
    void buildToolbar();
    void buildChannels(QWidget* panel);
    void updateColours();
    void updateChannels();
    void updateGrid();
    void updateEnabled();
    void updateUndoTexts();
    void applyDisplay();

    void gridPressed(int cell, bool right);
    void gridMoved(int cell);
    void gridReleased(int cell, bool right);
    void gridDoubleClicked(int cell, bool right);
    void channelAction(int channel, int sliderAction);
    void channelEdited(int channel, const QString& text);

    void openStepGradient();
    void openBrightness();
    void openChannelArithmetic();
    void openSimilarColour();
    void openBuiltinPalettes();
    // The palette files, exports and the clipboard (PaletteFileActions.cpp).
    void openPaletteFile();
    void savePaletteFile();
    void importFromImage();
    void exportPalette(PaletteExport kind);
    void importText();
    void copyEntries(bool cut);
    void pasteEntries();
    void updatePasteItem();
    void editRegistration();
    // The window's reporter (messages to the application, status to its own line).
    Reporter& messages();

    QAction* add(QMenu* menu, const QString& text, std::function<void()> f, bool needsDocument = true,
                 bool needsSelection = false);

    std::unique_ptr<StatusReporter> reporter_;
    SettingsStore* store_ = nullptr;
    PaletteOperations ops_;
    CBackup* history_ = nullptr;
    DrawingState* drawingState_ = nullptr;
    int drawingListener_ = 0;
    bool syncing_ = false;

    Display display_;
    int mode_ = kPaletteModePick;
    int action_ = kPaletteActionNone;
    bool thumbRecorded_ = false;
    std::array<bool, 3> editRecorded_{};

    QMenuBar* menuBar_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QFrame* gridFrame_ = nullptr;
    PaletteGrid* grid_ = nullptr;
    QLabel* drawingSample_ = nullptr;
    QLabel* backgroundSample_ = nullptr;
    QLabel* drawingNumber_ = nullptr;
    QLabel* backgroundNumber_ = nullptr;
    std::array<QScrollBar*, 3> bars_{};
    std::array<QLineEdit*, 3> edits_{};
    std::array<QLabel*, 3> texts_{};
    QLabel* status_ = nullptr;

    QAction* paste_ = nullptr;
    int pasteAt_ = 0;  // where "貼り付け(&V)" pastes: 0, or the entry under the pointer of the context menu
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QAction* undoTool_ = nullptr;
    QAction* redoTool_ = nullptr;
    std::array<QAction*, 2> modeActions_{};
    std::array<QAction*, 4> dragActions_{};  // [1] … [3]
    QAction* searchDuplicates_ = nullptr;
    QAction* searchUsed_ = nullptr;
    QAction* searchUnused_ = nullptr;
    struct Gated {
        QAction* action;
        bool needsSelection;
    };
    std::vector<Gated> gated_;
    std::vector<QAction*> displayActions_;
    // Display settings that need a document (all but the window-style ones:
    // toolbar, status line, 3-D frame, top-most).
    std::vector<QAction*> documentDisplayActions_;
};

} // namespace kelo
