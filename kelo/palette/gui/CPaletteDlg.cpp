#include "kelo/palette/gui/CPaletteDlg.h"

#include "kelo/base/Allocation.h"
#include "kelo/editing/DrawingState.h"
#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/editing/history/UndoMenu.h"
#include "kelo/palette/RegisteredPalettes.h"
#include "kelo/palette/gui/PaletteChoiceDialogs.h"
#include "kelo/palette/gui/PaletteGrid.h"
#include "kelo/palette/gui/PaletteValueDialogs.h"
#include "kelo/base/SettingsStore.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace kelo {
namespace {

constexpr const char* kSection = "Dialog\\Palette";

QString fromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), int(s.size())); }

void paintSample(QLabel* label, const PaletteEntry& e, bool black) {
    const int r = black ? 0 : e.red, g = black ? 0 : e.green, b = black ? 0 : e.blue;
    label->setStyleSheet(QStringLiteral("background-color: rgb(%1,%2,%3); border: 1px solid gray;").arg(r).arg(g).arg(b));
}

} // namespace

// Messages and questions go to the application; status texts to the window's own line.
class CPaletteDlg::StatusReporter : public Reporter {
public:
    explicit StatusReporter(Reporter& app) : app_(app) {}
    void message(std::string_view text, std::string_view caption, MessageIcon icon) override {
        app_.message(text, caption, icon);
    }
    Answer question(std::string_view text, std::string_view caption, bool withCancel, MessageIcon icon) override {
        return app_.question(text, caption, withCancel, icon);
    }
    void status(std::string_view text) override {
        if (line) line->setText(QString::fromUtf8(text.data(), int(text.size())));
    }
    QLabel* line = nullptr;

private:
    Reporter& app_;
};

Reporter& CPaletteDlg::messages() { return *reporter_; }

CPaletteDlg::CPaletteDlg(Reporter& reporter, SettingsStore* store, QWidget* parent)
    : QWidget(parent, Qt::Tool), reporter_(std::make_unique<StatusReporter>(reporter)), store_(store), ops_(*reporter_) {
    setWindowTitle(QStringLiteral("カラーパレット"));
    setObjectName(QStringLiteral("ColorPal"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(2);
    menuBar_ = new QMenuBar(this);
    outer->setMenuBar(menuBar_);
    toolBar_ = new QToolBar(this);
    toolBar_->setIconSize(QSize(16, 16));
    outer->addWidget(toolBar_);

    gridFrame_ = new QFrame(this);
    auto* frameLayout = new QVBoxLayout(gridFrame_);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    grid_ = new PaletteGrid(gridFrame_);
    frameLayout->addWidget(grid_);
    outer->addWidget(gridFrame_, 1);

    auto* panel = new QWidget(this);
    buildChannels(panel);
    outer->addWidget(panel);

    status_ = new QLabel(this);
    status_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    status_->setMinimumWidth(10);
    outer->addWidget(status_);
    reporter_->line = status_;

    buildMenus();
    buildToolbar();

    connect(grid_, &PaletteGrid::pressed, this, &CPaletteDlg::gridPressed);
    connect(grid_, &PaletteGrid::moved, this, &CPaletteDlg::gridMoved);
    connect(grid_, &PaletteGrid::released, this, &CPaletteDlg::gridReleased);
    connect(grid_, &PaletteGrid::doubleClicked, this, &CPaletteDlg::gridDoubleClicked);

    ops_.onPaletteChanged = [this] {
        updateGrid();
        updateColours();
        updateChannels();
        emit paletteChanged();
    };
    ops_.onPixelsChanged = [this] { emit pixelsChanged(); };
    ops_.onSelectionChanged = [this] {
        updateGrid();
        updateEnabled();
    };
    ops_.registeredPalette = [this](int id, Palette& out) { return paletteListEntry(store_, id, out, *reporter_); };
    ops_.onColoursChanged = [this] {
        editRecorded_ = {};
        updateColours();
        updateChannels();
        updateGrid();
        const int d = ops_.drawingColour(), b = ops_.backgroundColour();
        if (drawingState_ && ops_.hasDocument() && !syncing_ &&
            (drawingState_->col1 != d || drawingState_->col2 != b)) {
            syncing_ = true;
            drawingState_->setColours(static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(b));
            syncing_ = false;
        }
        emit coloursChanged(d, b);
    };

    loadSettings();
    refresh();
    if (parent) parent->window()->installEventFilter(this);
}

CPaletteDlg::~CPaletteDlg() {
    ops_.onPaletteChanged = nullptr;
    ops_.onPixelsChanged = nullptr;
    ops_.onSelectionChanged = nullptr;
    ops_.onColoursChanged = nullptr;
    if (history_) history_->removeListener(this);
    if (drawingState_) drawingState_->removeListener(drawingListener_);
}

// ---- binding -----------------------------------------------------------------

void CPaletteDlg::bind(CKelodrawDoc* doc, CBackup* history, HistoryHost* host) {
    if (history_) history_->removeListener(this);
    history_ = doc ? history : nullptr;
    if (history_) history_->addListener(this);
    thumbRecorded_ = false;
    editRecorded_ = {};
    ops_.bind(doc, history_, doc ? host : nullptr);
    refresh();
}

void CPaletteDlg::bindView(CKelodrawView* view) {
    if (!view) {
        bind(nullptr, nullptr, nullptr);
        return;
    }
    bind(&view->document(), &view->history(), view);
}

void CPaletteDlg::setDrawingState(DrawingState* state) {
    if (drawingState_) drawingState_->removeListener(drawingListener_);
    drawingState_ = state;
    drawingListener_ = 0;
    if (!state) return;
    drawingListener_ = state->addListener([this] {
        if (syncing_ || !drawingState_ || !ops_.hasDocument()) return;
        syncing_ = true;
        ops_.adoptColours(drawingState_->col1, drawingState_->col2);
        syncing_ = false;
    });
    if (ops_.hasDocument()) ops_.onColoursChanged();
}

void CPaletteDlg::historyChanged() {
    ops_.historyApplied();
    updateUndoTexts();
    refresh();
}

void CPaletteDlg::historyDestroyed() {
    // The view that owns the history is going away: forget it without touching it.
    history_ = nullptr;
    ops_.release();
    refresh();
}

// ---- display ------------------------------------------------------------------

void CPaletteDlg::refresh() {
    updateGrid();
    updateColours();
    updateChannels();
    updateEnabled();
    updateUndoTexts();
}

void CPaletteDlg::updateGrid() {
    PaletteGrid::View v;
    if (CKelodrawDoc* doc = ops_.document()) {
        v.palette = &ops_.displayPalette();
        v.marks = &doc->paletteState.marks;
        v.selection = &doc->paletteState.selected;
        v.drawing = ops_.drawingColour();
        v.background = ops_.backgroundColour();
    }
    grid_->setView(v);
}

void CPaletteDlg::updateColours() {
    const bool none = !ops_.hasDocument();
    const Palette& p = ops_.displayPalette();
    paintSample(drawingSample_, p[ops_.drawingColour()], none);
    paintSample(backgroundSample_, p[ops_.backgroundColour()], none);
    drawingNumber_->setText(QString::number(ops_.drawingColour()));
    backgroundNumber_->setText(QString::number(ops_.backgroundColour()));
}

QString CPaletteDlg::channelText(int channel) const {
    return display_.rgbShowType == 0 ? edits_[channel]->text() : texts_[channel]->text();
}

QString CPaletteDlg::sampleNumber(bool background) const {
    return background ? backgroundNumber_->text() : drawingNumber_->text();
}

QString CPaletteDlg::statusText() const { return status_->text(); }

void CPaletteDlg::updateChannels() {
    const PaletteEntry e = ops_.hasDocument() ? ops_.displayPalette()[ops_.currentEntry()] : PaletteEntry{};
    for (int c = 0; c < 3; ++c) {
        const int v = channelValue(e, c);
        const QString text = display_.rgbShowHex ? QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper()
                                                 : QString::number(v);
        {
            const QSignalBlocker block(bars_[c]);
            if (!bars_[c]->isSliderDown()) bars_[c]->setValue(v);
        }
        if (!edits_[c]->hasFocus() || edits_[c]->text().isEmpty() || !editRecorded_[c]) {
            const QSignalBlocker block(edits_[c]);
            edits_[c]->setText(text);
        }
        texts_[c]->setText(text);
    }
}

void CPaletteDlg::updateEnabled() {
    const bool doc = ops_.hasDocument();
    const bool selection = doc && ops_.document()->paletteState.selected.exists;
    for (const Gated& g : gated_) g.action->setEnabled(doc && (!g.needsSelection || selection));
    for (QAction* a : modeActions_) a->setEnabled(doc);
    for (QAction* a : documentDisplayActions_) a->setEnabled(doc);
    for (int i = 1; i <= 3; ++i) dragActions_[i]->setEnabled(doc);
    for (int c = 0; c < 3; ++c) {
        bars_[c]->setEnabled(doc);
        edits_[c]->setEnabled(doc);
        texts_[c]->setEnabled(doc);
    }
    if (doc) {
        const PaletteDocumentState& s = ops_.document()->paletteState;
        searchDuplicates_->setChecked(s.searchDuplicates);
        searchUsed_->setChecked(s.searchUsed);
        searchUnused_->setChecked(s.searchUnused);
    } else {
        searchDuplicates_->setChecked(false);
        searchUsed_->setChecked(false);
        searchUnused_->setChecked(false);
    }
}

void CPaletteDlg::updateUndoTexts() {
    const UndoMenuState s = undoMenuState(history_);
    undo_->setText(fromUtf8(s.undoText));
    redo_->setText(fromUtf8(s.redoText));
    undo_->setEnabled(s.undoAvailable);
    redo_->setEnabled(s.redoAvailable);
    undoTool_->setEnabled(s.undoAvailable);
    redoTool_->setEnabled(s.redoAvailable);
}

// ---- building ---------------------------------------------------------------------

void CPaletteDlg::buildChannels(QWidget* panel) {
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    auto* samples = new QGridLayout;
    drawingSample_ = new QLabel(panel);
    backgroundSample_ = new QLabel(panel);
    drawingSample_->setFixedSize(28, 28);
    backgroundSample_->setFixedSize(28, 28);
    drawingSample_->setToolTip(QStringLiteral("描画色"));
    backgroundSample_->setToolTip(QStringLiteral("背景色"));
    drawingNumber_ = new QLabel(panel);
    backgroundNumber_ = new QLabel(panel);
    drawingNumber_->setAlignment(Qt::AlignCenter);
    backgroundNumber_->setAlignment(Qt::AlignCenter);
    samples->addWidget(drawingSample_, 0, 0, Qt::AlignCenter);
    samples->addWidget(backgroundSample_, 0, 1, Qt::AlignCenter);
    samples->addWidget(drawingNumber_, 1, 0);
    samples->addWidget(backgroundNumber_, 1, 1);
    row->addLayout(samples);

    auto* channels = new QGridLayout;
    const char* const names[3] = {"R", "G", "B"};
    for (int c = 0; c < 3; ++c) {
        channels->addWidget(new QLabel(QString::fromLatin1(names[c]), panel), c, 0);
        bars_[c] = new QScrollBar(Qt::Horizontal, panel);
        bars_[c]->setRange(0, 255);
        bars_[c]->setSingleStep(1);
        bars_[c]->setPageStep(10);
        channels->addWidget(bars_[c], c, 1);
        edits_[c] = new QLineEdit(panel);
        edits_[c]->setFixedWidth(40);
        edits_[c]->setMaxLength(3);
        texts_[c] = new QLabel(panel);
        texts_[c]->setFixedWidth(40);
        channels->addWidget(edits_[c], c, 2);
        channels->addWidget(texts_[c], c, 2);
        connect(bars_[c], &QScrollBar::actionTriggered, this, [this, c](int a) { channelAction(c, a); });
        connect(bars_[c], &QScrollBar::sliderPressed, this, [this] { thumbRecorded_ = false; });
        connect(bars_[c], &QScrollBar::sliderMoved, this, [this, c](int v) {
            if (ops_.setCurrentChannel(c, v, !thumbRecorded_)) thumbRecorded_ = true;
        });
        connect(bars_[c], &QScrollBar::sliderReleased, this, [this] {
            thumbRecorded_ = false;
            updateChannels();
        });
        connect(edits_[c], &QLineEdit::textEdited, this, [this, c](const QString& t) { channelEdited(c, t); });
        connect(edits_[c], &QLineEdit::editingFinished, this, [this, c] {
            editRecorded_[c] = false;
            updateChannels();
        });
    }
    row->addLayout(channels, 1);
}

QAction* CPaletteDlg::add(QMenu* menu, const QString& text, std::function<void()> f, bool needsDocument,
                          bool needsSelection) {
    QAction* a = menu->addAction(text);
    if (!f) {
        a->setEnabled(false);  // belongs to a later version of the window
        return a;
    }
    if (needsDocument) gated_.push_back({a, needsSelection});
    // Like the main window's commands, inside the out-of-memory guard.
    connect(a, &QAction::triggered, this, [f = std::move(f), label = text.toStdString()] { runGuarded(label, f); });
    return a;
}

void CPaletteDlg::buildMenus() {
    PaletteOperations& o = ops_;
    QMenu* edit = menuBar_->addMenu(QStringLiteral("編集(&E)"));
    undo_ = edit->addAction(QStringLiteral("元に戻す(&U)"));
    connect(undo_, &QAction::triggered, this, [this] {
        ops_.cancelDrag();
        if (history_) history_->undo();
    });
    redo_ = edit->addAction(QStringLiteral("やり直す(&R)"));
    connect(redo_, &QAction::triggered, this, [this] {
        ops_.cancelDrag();
        if (history_) history_->redo();
    });
    edit->addSeparator();
    add(edit, QStringLiteral("切り取り(&X)"), [this] { copyEntries(true); });
    add(edit, QStringLiteral("コピー(&C)"), [this] { copyEntries(false); });
    paste_ = add(edit, QStringLiteral("貼り付け(&V)"), [this] { pasteEntries(); });
    // Enabled while a palette record is on the clipboard, asked as the menu opens.
    connect(edit, &QMenu::aboutToShow, this, &CPaletteDlg::updatePasteItem);
    add(edit, QStringLiteral("削除(&D)"), [&o] { o.deleteSelection(); }, true, true);
    edit->addSeparator();
    add(edit, QStringLiteral("全てを選択(&A)"), [this] { ops_.selectAll(action_); });
    add(edit, QStringLiteral("選択範囲解除(&P)"), [&o] { o.endSelection(); }, true, true);
    add(edit, QStringLiteral("選択範囲除去(&O)"), [&o] { o.removeSelection(); }, true, true);
    add(edit, QStringLiteral("描画(&D)"), [&o] { o.stampSelection(); }, true, true);
    add(edit, QStringLiteral("背景データと交換(&W)"), [&o] { o.swapWithBackground(); }, true, true);
    edit->addSeparator();
    add(edit, QStringLiteral("背景色と描画色の交換(&X)"), [&o] { o.exchangeColours(); });
    add(edit, QStringLiteral("現在の描画色を背景色にする(&Z)"), [&o] { o.drawingColourToBackground(); });
    edit->addSeparator();
    QMenu* search = edit->addMenu(QStringLiteral("検索(&F)"));
    add(search, QStringLiteral("近似色(&C)"), [this] { openSimilarColour(); });
    searchDuplicates_ = add(search, QStringLiteral("重複した色(&S)"), [&o] { o.toggleDuplicatesSearch(); });
    searchUsed_ = add(search, QStringLiteral("使用中の色(&U)"), [&o] { o.toggleUsedSearch(); });
    searchUnused_ = add(search, QStringLiteral("未使用の色(&N)"), [&o] { o.toggleUnusedSearch(); });
    for (QAction* a : {searchDuplicates_, searchUsed_, searchUnused_}) a->setCheckable(true);
    add(search, QStringLiteral("再検索(&R)"), [&o] { o.research(); });

    QMenu* pal = menuBar_->addMenu(QStringLiteral("ﾊﾟﾚｯﾄ(&C)"));
    add(pal, QStringLiteral("新規作成(&N)"), [this] { openBuiltinPalettes(); });
    add(pal, QStringLiteral("開く(&O)"), [this] { openPaletteFile(); });
    add(pal, QStringLiteral("名前を付けて保存(&S)"), [this] { savePaletteFile(); });
    add(pal, QStringLiteral("他の画像からｲﾝﾎﾟｰﾄ(&I)..."), [this] { importFromImage(); });
    QMenu* io = pal->addMenu(QStringLiteral("テキスト入出力(&T)"));
    add(io, QStringLiteral("R,G,B の順で出力(&O)..."), [this] { exportPalette(PaletteExport::RgbText); });
    add(io, QStringLiteral("RGBQUAD型で出力(&R)..."), [this] { exportPalette(PaletteExport::RgbQuadText); });
    add(io, QStringLiteral("RGB値をﾃｷｽﾄﾌｧｲﾙから読み込む(&T)..."), [this] { importText(); });
    add(io, QStringLiteral("ﾊﾟﾚｯﾄ情報をHTML形式で出力(&H)..."), [this] { exportPalette(PaletteExport::Html); });
    pal->addSeparator();
    add(pal, QStringLiteral("グラデーション作成(&G)"), [&o] { o.linearGradient(); });
    add(pal, QStringLiteral("ｽﾃｯﾌﾟ・ｸﾞﾗﾃﾞｰｼｮﾝ作成(&S)..."), [this] { openStepGradient(); });
    add(pal, QStringLiteral("反転(&F)"), [&o] { o.invert(); });
    add(pal, QStringLiteral("グレースケール化(&Y)"), [&o] { o.grayscale(); });
    add(pal, QStringLiteral("淡色化(&T)"), [&o] { o.lighten(); });
    add(pal, QStringLiteral("明るさ(&L)..."), [this] { openBrightness(); });
    add(pal, QStringLiteral("RGB値毎に演算(&R)..."), [this] { openChannelArithmetic(); });
    QMenu* swap = pal->addMenu(QStringLiteral("色違いにする(&W)"));
    add(swap, QStringLiteral("赤 - 緑(&R)"), [&o] { o.channelSwap(0); });
    add(swap, QStringLiteral("青 - 赤(&B)"), [&o] { o.channelSwap(1); });
    add(swap, QStringLiteral("緑 - 青(&G)"), [&o] { o.channelSwap(2); });
    add(pal, QStringLiteral("15ビットカラー化(&H)"), [&o] { o.fifteenBit(); });
    add(pal, QStringLiteral("未使用色の削除と整理(&E)"), [&o] { o.compactUnused(); });
    pal->addSeparator();
    add(pal, QStringLiteral("パレット登録・編集(&R)..."), [this] { editRegistration(); }, false);

    QMenu* view = menuBar_->addMenu(QStringLiteral("表示(&V)"));
    auto toggle = [this, view](const QString& text, bool Display::*field) {
        QAction* a = view->addAction(text);
        a->setCheckable(true);
        connect(a, &QAction::toggled, this, [this, field](bool on) {
            if (display_.*field == on) return;
            Display d = display_;
            d.*field = on;
            setDisplay(d);
        });
        a->setData(QVariant::fromValue(static_cast<void*>(nullptr)));
        displayActions_.push_back(a);
        return a;
    };
    // A sub-menu of two radio items that set a document display field to 0 or 1.
    auto choice = [this, view](const QString& title, const QString& first, const QString& second,
                               const char* property, int Display::*field) {
        QMenu* menu = view->addMenu(title);
        auto* group = new QActionGroup(this);
        for (int t = 0; t < 2; ++t) {
            QAction* a = menu->addAction(t == 0 ? first : second);
            a->setCheckable(true);
            a->setProperty(property, t);
            group->addAction(a);
            connect(a, &QAction::triggered, this, [this, field, t] {
                Display d = display_;
                d.*field = t;
                setDisplay(d);
            });
            displayActions_.push_back(a);
            documentDisplayActions_.push_back(a);
        }
    };
    choice(QStringLiteral("RGB値の表示(&R)"), QStringLiteral("エディットボックス（変化低速）"),
           QStringLiteral("テキスト（変化高速）"), "rgbShowType", &Display::rgbShowType);
    QAction* hex = view->addAction(QStringLiteral("RGB値を16進数で表示(&H)"));
    hex->setCheckable(true);
    hex->setProperty("rgbShowHex", 1);
    connect(hex, &QAction::toggled, this, [this](bool on) {
        Display d = display_;
        d.rgbShowHex = on ? 1 : 0;
        setDisplay(d);
    });
    displayActions_.push_back(hex);
    documentDisplayActions_.push_back(hex);
    choice(QStringLiteral("色の表示方法(&I)"), QStringLiteral("ベタ塗り（高速）"),
           QStringLiteral("ﾊﾟﾀｰﾝを使って綺麗に表示（低速）"), "indexShowType", &Display::indexShowType);
    view->addSeparator();
    toggle(QStringLiteral("ツールバー(&T)"), &Display::toolbar)->setProperty("field", "toolbar");
    toggle(QStringLiteral("ステータスバー(&S)"), &Display::status)->setProperty("field", "status");
    toggle(QStringLiteral("3D枠(&3)"), &Display::frame3d)->setProperty("field", "frame3d");
    QAction* scrollBar15 = toggle(QStringLiteral("スクロールバーを15ビット単位で動かす(&B)"), &Display::scrollBar15);
    scrollBar15->setProperty("field", "scrollBar15");
    documentDisplayActions_.push_back(scrollBar15);
    toggle(QStringLiteral("常に手前に表示(&M)"), &Display::topMost)->setProperty("field", "topMost");
    view->addSeparator();
    QAction* close = view->addAction(QStringLiteral("閉じる(&C)"));
    connect(close, &QAction::triggered, this, &QWidget::close);
}

void CPaletteDlg::buildToolbar() {
    auto* modes = new QActionGroup(this);
    const QString modeNames[2] = {QStringLiteral("色選択"), QStringLiteral("範囲選択")};
    for (int m = 0; m < 2; ++m) {
        modeActions_[m] = toolBar_->addAction(modeNames[m]);
        modeActions_[m]->setCheckable(true);
        modes->addAction(modeActions_[m]);
        connect(modeActions_[m], &QAction::triggered, this, [this, m] { setMode(m); });
    }
    modeActions_[0]->setChecked(true);
    toolBar_->addSeparator();
    const QString actionNames[4] = {QString(), QStringLiteral("RGBコピー"), QStringLiteral("RGB交換"),
                                    QStringLiteral("位置交換")};
    for (int a = 1; a <= 3; ++a) {
        dragActions_[a] = toolBar_->addAction(actionNames[a]);
        dragActions_[a]->setCheckable(true);
        connect(dragActions_[a], &QAction::triggered, this, [this, a] { setAction(a); });
    }
    dragActions_[0] = nullptr;
    toolBar_->addSeparator();
    undoTool_ = toolBar_->addAction(QStringLiteral("元に戻す"));
    redoTool_ = toolBar_->addAction(QStringLiteral("やり直す"));
    connect(undoTool_, &QAction::triggered, undo_, &QAction::trigger);
    connect(redoTool_, &QAction::triggered, redo_, &QAction::trigger);
}

QAction* CPaletteDlg::findAction(const QString& text) const {
    for (QAction* a : findChildren<QAction*>())
        if (a->text() == text) return a;
    return nullptr;
}

void CPaletteDlg::setMode(int mode) {
    ops_.cancelDrag();
    mode_ = mode == kPaletteModeRange ? kPaletteModeRange : kPaletteModePick;
    modeActions_[mode_]->setChecked(true);
}

void CPaletteDlg::setAction(int action) {
    ops_.cancelDrag();
    action_ = (action == action_ || action < 0 || action > 3) ? kPaletteActionNone : action;
    for (int a = 1; a <= 3; ++a) dragActions_[a]->setChecked(a == action_);
}

// ---- settings -----------------------------------------------------------------------

void CPaletteDlg::setDisplay(const Display& display) {
    display_ = display;
    applyDisplay();
}

void CPaletteDlg::applyDisplay() {
    for (int c = 0; c < 3; ++c) {
        edits_[c]->setVisible(display_.rgbShowType == 0);
        texts_[c]->setVisible(display_.rgbShowType != 0);
    }
    toolBar_->setVisible(display_.toolbar);
    status_->setVisible(display_.status);
    gridFrame_->setFrameStyle(display_.frame3d ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
    grid_->setIndexShowType(display_.indexShowType);
    const bool onTop = (windowFlags() & Qt::WindowStaysOnTopHint) != 0;
    if (onTop != display_.topMost) {
        const bool shown = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, display_.topMost);
        if (shown) show();
    }
    for (QAction* a : displayActions_) {
        const QSignalBlocker block(a);
        if (a->property("rgbShowType").isValid()) a->setChecked(a->property("rgbShowType").toInt() == display_.rgbShowType);
        else if (a->property("indexShowType").isValid())
            a->setChecked(a->property("indexShowType").toInt() == display_.indexShowType);
        else if (a->property("rgbShowHex").isValid()) a->setChecked(display_.rgbShowHex != 0);
        else {
            const QByteArray f = a->property("field").toByteArray();
            if (f == "toolbar") a->setChecked(display_.toolbar);
            else if (f == "status") a->setChecked(display_.status);
            else if (f == "frame3d") a->setChecked(display_.frame3d);
            else if (f == "scrollBar15") a->setChecked(display_.scrollBar15);
            else if (f == "topMost") a->setChecked(display_.topMost);
        }
    }
    editRecorded_ = {};
    updateChannels();
}

void CPaletteDlg::loadSettings() {
    Display d;
    if (SettingsStore* s = store_) {
        d.rgbShowType = s->readInt(kSection, "rgb_show_type", 0) != 0 ? 1 : 0;
        d.rgbShowHex = s->readInt(kSection, "rgb_show_hex", 0) != 0 ? 1 : 0;
        d.indexShowType = s->readInt(kSection, "index_show_type", 0) != 0 ? 1 : 0;
        d.toolbar = s->readInt(kSection, "enable_toolbar", 1) != 0;
        d.frame3d = s->readInt(kSection, "enable_3d_frame", 1) != 0;
        d.status = s->readInt(kSection, "enable_status", 1) != 0;
        d.scrollBar15 = s->readInt(kSection, "enable_15bit_scrbar", 0) != 0;
        d.topMost = s->readInt(kSection, "m_btTopMost", 0) != 0;
    }
    setDisplay(d);
}

void CPaletteDlg::saveSettings() {
    SettingsStore* s = store_;
    if (!s) return;
    s->writeInt(kSection, "rgb_show_type", display_.rgbShowType);
    s->writeInt(kSection, "rgb_show_hex", display_.rgbShowHex);
    s->writeInt(kSection, "index_show_type", display_.indexShowType);
    s->writeInt(kSection, "enable_toolbar", display_.toolbar ? 1 : 0);
    s->writeInt(kSection, "enable_3d_frame", display_.frame3d ? 1 : 0);
    s->writeInt(kSection, "enable_status", display_.status ? 1 : 0);
    s->writeInt(kSection, "enable_15bit_scrbar", display_.scrollBar15 ? 1 : 0);
    s->writeInt(kSection, "m_btTopMost", display_.topMost ? 1 : 0);
}

void CPaletteDlg::closeEvent(QCloseEvent* event) {
    ops_.cancelDrag();
    saveSettings();
    QWidget::closeEvent(event);
}

bool CPaletteDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close && parentWidget() && watched == parentWidget()->window()) {
        ops_.cancelDrag();
        saveSettings();
    }
    return QWidget::eventFilter(watched, event);
}

void CPaletteDlg::hideEvent(QHideEvent* event) {
    ops_.cancelDrag();
    QWidget::hideEvent(event);
}

// ---- grid input ----------------------------------------------------------------------

void CPaletteDlg::gridPressed(int cell, bool right) {
    if (!ops_.hasDocument()) return;
    if (mode_ == kPaletteModePick) {
        ops_.pickPress(cell, right, action_);
        return;
    }
    bool ended = false;
    if (!ops_.rangePress(cell, right, action_, &ended)) {
        // The context menu: the commands of both menus.
        QMenu menu(this);
        for (QAction* top : menuBar_->actions()) {
            if (top->menu() && top->text() != QStringLiteral("表示(&V)")) menu.addMenu(top->menu());
        }
        pasteAt_ = cell;  // its "貼り付け(&V)" pastes at the entry under the pointer
        menu.exec(QCursor::pos());
        pasteAt_ = 0;
    }
}

void CPaletteDlg::gridMoved(int cell) {
    if (mode_ == kPaletteModePick) ops_.pickMove(cell);
    else ops_.rangeMove(cell);
}

void CPaletteDlg::gridReleased(int cell, bool right) {
    if (right) return;
    if (mode_ == kPaletteModePick) ops_.pickRelease(cell);
    else ops_.rangeRelease(cell);
}

void CPaletteDlg::gridDoubleClicked(int cell, bool right) {
    if (!ops_.hasDocument() || mode_ != kPaletteModePick) return;
    ops_.cancelDrag();
    const PaletteEntry e = ops_.document()->palette[cell];
    const QColor chosen = QColorDialog::getColor(QColor(e.red, e.green, e.blue), this, QString());
    if (!chosen.isValid() || !ops_.hasDocument()) return;
    ops_.setEntryColour(cell, chosen.red(), chosen.green(), chosen.blue(), right);
}

// ---- channels ----------------------------------------------------------------------------

void CPaletteDlg::channelAction(int channel, int sliderAction) {
    int delta = 0;
    switch (sliderAction) {
    case QAbstractSlider::SliderSingleStepAdd: delta = 1; break;
    case QAbstractSlider::SliderSingleStepSub: delta = -1; break;
    case QAbstractSlider::SliderPageStepAdd: delta = 10; break;
    case QAbstractSlider::SliderPageStepSub: delta = -10; break;
    default: return;
    }
    ops_.stepCurrentChannel(channel, delta, display_.scrollBar15);
    const int v = ops_.hasDocument() ? channelValue(ops_.document()->palette[ops_.currentEntry()], channel) : 0;
    bars_[channel]->setSliderPosition(v);
}

void CPaletteDlg::channelEdited(int channel, const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, display_.rgbShowHex ? 16 : 10);
    if (!ok) return;
    if (ops_.setCurrentChannel(channel, v, !editRecorded_[channel])) editRecorded_[channel] = true;
}

// ---- dialogs ---------------------------------------------------------------------------------

void CPaletteDlg::openStepGradient() {
    ops_.cancelDrag();
    StepGradientDialog d(ops_, this);
    d.exec();
}

void CPaletteDlg::openBrightness() {
    ops_.cancelDrag();
    BrightnessDialog d(ops_, this);
    d.exec();
}

void CPaletteDlg::openChannelArithmetic() {
    ops_.cancelDrag();
    ChannelArithmeticDialog d(ops_, this);
    d.exec();
}

void CPaletteDlg::openSimilarColour() {
    ops_.cancelDrag();
    SimilarColourDialog d(ops_, this);
    const PaletteEntry e = ops_.displayPalette()[ops_.drawingColour()];
    d.setColour(e.red, e.green, e.blue);
    d.exec();
}

void CPaletteDlg::openBuiltinPalettes() {
    ops_.cancelDrag();
    QStringList registered;
    for (const RegisteredPalette& p : loadRegisteredPalettes(store_)) registered << fromUtf8(p.title);
    BuiltinPaletteDialog d(registered, this);
    if (d.exec() == QDialog::Accepted) ops_.builtinPalette(d.chosen());
}

} // namespace kelo
