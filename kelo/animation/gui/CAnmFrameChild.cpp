#include "kelo/animation/gui/CAnmFrameChild.h"

#include "kelo/animation/frames/AnmFile.h"
#include "kelo/animation/frames/AnmOpen.h"
#include "kelo/animation/frames/BulkChange.h"
#include "kelo/animation/frames/FrameCapture.h"
#include "kelo/animation/frames/FrameDialogSettings.h"
#include "kelo/animation/frames/FrameMessages.h"
#include "kelo/animation/frames/OpenImageWindows.h"
#include "kelo/animation/frames/PatternCommands.h"
#include "kelo/animation/gui/BulkChangeDialog.h"
#include "kelo/animation/gui/ContinuousCaptureDialog.h"
#include "kelo/animation/gui/DelayDialog.h"
#include "kelo/animation/gui/FrameList.h"
#include "kelo/animation/gui/FramePropertiesWindow.h"
#include "kelo/animation/gui/FrameSettingsDialog.h"
#include "kelo/animation/gui/LoadResultDialog.h"
#include "kelo/animation/gui/PatternPropertiesDialog.h"
#include "kelo/base/AnimationWindowSettings.h"
#include "kelo/document/KelodrawDoc.h"
#include "kelo/base/Reporter.h"
#include "kelo/editing/DrawingState.h"
#include "kelo/editing/gui/PrivateClipboard.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace kelo {
namespace {

const char* kFileFilter = "KELO専用ｱﾆﾒｰｼｮﾝ形式 (*.anm);;All Files (*.*)";

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

} // namespace

CAnmFrameChild::CAnmFrameChild(OpenImageWindows& windows, DrawingState& state, Reporter& reporter,
                               AnimationWindowSettings& settings, SettingsStore* store, QWidget* parent)
    : QWidget(parent, Qt::Tool),
      windows_(windows),
      reporter_(reporter),
      settings_(settings),
      store_(store),
      capture_(state),
      tool_(set_, windows, settings.frames),
      state_(state) {
    setObjectName(QStringLiteral("AnmFrm"));
    setWindowTitle(text(anm::kWindowTitle));
    menuBar_ = new QMenuBar(this);
    patternBox_ = new QComboBox(this);
    list_ = new FrameList(this);
    list_->setRowHeight(settings_.frames.m_Height);
    std::array<std::int32_t, FrameList::kColumns> widths{};
    std::copy(settings_.frames.m_Header.begin(), settings_.frames.m_Header.end(), widths.begin());
    list_->setColumnWidths(widths);
    properties_ = new FramePropertiesWindow(windows_, settings_.properties, parent ? parent : this);
    buildMenus();
    buildToolBar();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar_);
    layout->addWidget(toolBar_);
    layout->addWidget(patternBox_);
    layout->addWidget(list_, 1);

    connect(list_, &FrameList::rowClicked, this, [this](int row, bool control, bool shift) {
        if (AnmPattern* p = pattern()) {
            p->click(row, control, shift);
            list_->showSelection(p);
            properties_->showFrame(p, p->current);
            updateActions();
        }
    });
    connect(list_, &FrameList::rowDoubleClicked, this, [this] { setPropertiesShown(true); });
    connect(list_, &FrameList::deletePressed, this, &CAnmFrameChild::deleteFrames);
    connect(list_, &FrameList::selectAllPressed, this, &CAnmFrameChild::selectAllFrames);
    connect(list_, &FrameList::contextMenuAt, this, &CAnmFrameChild::showContextMenu);
    connect(list_->header(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (column >= 0 && column < FrameList::kColumns) settings_.frames.m_Header[std::size_t(column)] = size;
    });
    connect(patternBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (updating_ || index < 0 || index >= set_.patternCount()) return;
        set_.current = index;
        changed();
    });
    connect(properties_, &FramePropertiesWindow::frameEdited, this, [this](bool moved) {
        AnmPattern* p = pattern();
        if (!p) return;
        if (moved) {
            recomputeAnimationSize(*p, reporter_);
            changed();
        } else {
            list_->updateRow(*p, p->current, windows_);
            emit patternsChanged();
        }
    });
    tool_.onFrameAdded = [this] { changed(true); };
    // Another tool chosen anywhere ends capture mode: the items follow.
    captureListener_ = state_.addListener([this] { updateActions(); });

    askOpenName = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(), text(kFileFilter));
    };
    askSaveName = [this] {
        QString selected;
        QString name = QFileDialog::getSaveFileName(this, QString(), QString(), text(kFileFilter), &selected);
        if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty() && selected.contains("*.anm")) name += ".anm";
        return name;
    };
    applyWindowStyle();
    resize(310, 400);
    changed();
}

CAnmFrameChild::~CAnmFrameChild() {
    state_.removeListener(captureListener_);
    delete properties_;  // a window of the frame's, but it shows this window's frames
}

// ---- menus ----

QAction* CAnmFrameChild::add(QMenu* menu, const char* caption, std::function<void()> run) {
    QAction* action = menu->addAction(text(caption));
    connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    return action;
}

void CAnmFrameChild::buildMenus() {
    contextMenu_ = new QMenu(this);  // the list's: the frame items, filled with the frame menu
    buildFileMenu(menuBar_->addMenu(text("ﾌｧｲﾙ(&F)")));
    buildPatternMenu(menuBar_->addMenu(text("ﾊﾟﾀｰﾝ(&P)")));
    buildFrameMenu(menuBar_->addMenu(text("ﾌﾚｰﾑ(&F)")));
    buildSettingsMenu(menuBar_->addMenu(text("設定(&T)")));
    for (QMenu* menu : menuBar_->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, &CAnmFrameChild::updateActions);
}

void CAnmFrameChild::buildFileMenu(QMenu* menu) {
    add(menu, "新規作成(&N)", [this] { newAnimation(); });
    add(menu, "開く(&O)...", [this] { openFromDialog(); });
    add(menu, "名前を付けて保存(&S)...", [this] { saveFromDialog(); });
    menu->addSeparator();
    const auto exportItem = [this, menu](const char* caption, FrameExport kind) {
        QAction* a = add(menu, caption, [this, kind] {
            if (exportHandler_) exportHandler_(kind);
        });
        gates_.push_back({a, [this] { return exportHandler_ && pattern() && pattern()->frameCount() > 0; }});
    };
    exportItem("8Bit - 256色(&8)", FrameExport::Bitmap8);
    exportItem("4Bit - 16色(&4)", FrameExport::Bitmap4);
    exportItem("動画をAVI形式で保存(&A)...", FrameExport::Avi);
    exportItem("動画をアニメーションGIF形式で保存(&G)...", FrameExport::Gif);
}

void CAnmFrameChild::buildPatternMenu(QMenu* menu) {
    const auto hasPattern = [this] { return pattern() != nullptr; };
    add(menu, "新規作成(&N)", [this] { newPattern(); });
    menu->addSeparator();
    gates_.push_back({add(menu, "切り取り(&T)", [this] { cutPattern(); }), hasPattern});
    gates_.push_back({add(menu, "ｺﾋﾟｰ(&C)", [this] { copyPattern(); }), hasPattern});
    add(menu, "貼り付け(&P)", [this] { pastePattern(PasteMode::Append); });
    add(menu, "挿入貼り付け(&S)", [this] { pastePattern(PasteMode::Insert); });
    gates_.push_back({add(menu, "削除(&D)", [this] { deletePattern(); }), hasPattern});
    menu->addSeparator();
    gates_.push_back({add(menu, "プロパティ(&P)...", [this] { editPatternProperties(); }), hasPattern});
}

void CAnmFrameChild::buildFrameMenu(QMenu* menu) {
    const auto anySelected = [this] { return pattern() && pattern()->selectedCount() > 0; };
    const auto anyFrame = [this] { return pattern() && pattern()->frameCount() > 0; };
    const auto both = [this, menu](const char* caption, std::function<void()> run) {
        QAction* a = add(menu, caption, std::move(run));
        contextMenu_->addAction(a);
        return a;
    };
    const auto separator = [this, menu] {
        menu->addSeparator();
        contextMenu_->addSeparator();
    };
    gates_.push_back({both("切り取り(&T)", [this] { cutFrames(); }), anySelected});
    gates_.push_back({both("ｺﾋﾟｰ(&C)", [this] { copyFrames(); }), anySelected});
    both("貼り付け(&P)", [this] { pasteFrames(PasteMode::Append); });
    both("挿入貼り付け(&S)", [this] { pasteFrames(PasteMode::Insert); });
    gates_.push_back({both("削除(&D)", [this] { deleteFrames(); }), anySelected});
    separator();
    gates_.push_back({both("全て選択(&A)", [this] { selectAllFrames(); }), anyFrame});
    separator();
    propertiesItem_ = both("プロパティ(&R)", [this] { setPropertiesShown(propertiesItem_->isChecked()); });
    propertiesItem_->setCheckable(true);
    gates_.push_back({both("プロパティ一括変更(&Y)...", [this] { runBulkChangeDialog(); }), anyFrame});
    gates_.push_back({both("全ﾃﾞｨﾚｲ一括変更(&T)...", [this] { runDelayDialog(); }), anyFrame});
    gates_.push_back({add(menu, "左・上の余白を詰める(&M)", [this] { closeUpMargins(); }), anyFrame});
    menu->addSeparator();
    auto* modes = new QActionGroup(this);
    normalCursor_ = add(menu, "通常ｶｰｿﾙ(&N)", [this] { endCapture(); });
    captureStart_ = add(menu, "取り込み開始(&H)", [this] { startCapture(); });
    for (QAction* a : {normalCursor_, captureStart_}) {
        a->setCheckable(true);
        modes->addAction(a);
    }
    captureEnd_ = add(menu, "取り込み終了(&E)", [this] { endCapture(); });
    gates_.push_back({captureEnd_, [this] { return capturing(); }});
    menu->addSeparator();
    gates_.push_back({add(menu, "最後のﾌﾚｰﾑの右側を連続取り込み(&I)...", [this] { runCaptureRightDialog(); }), anyFrame});
    gates_.push_back({add(menu, "最後のﾌﾚｰﾑの付近を連続取り込み(&L)...", [this] { runCaptureNearDialog(); }), anyFrame});
}

void CAnmFrameChild::buildSettingsMenu(QMenu* menu) {
    auto* methods = new QActionGroup(this);
    int method = 0;
    for (const char* caption : {"１ﾌﾚｰﾑ目のｻｲｽﾞを使用(&F)", "あらかじめｻｲｽﾞを指定(&A)", "毎回ｻｲｽﾞを指定(&E)"}) {
        QAction* a = add(menu, caption, [this, method] { setCaptureMethod(method); });
        a->setCheckable(true);
        methods->addAction(a);
        methodItems_.push_back(a);
        ++method;
    }
    menu->addSeparator();
    add(menu, "設定(&T)...", [this] { runSettingsDialog(); });
    menu->addSeparator();
    add(menu, "再生ウィンドウ表示(&P)", [this] { emit playerRequested(); });
    add(menu, "縮小画像更新(&S)", [this] { refreshThumbnails(); });
}

void CAnmFrameChild::buildToolBar() {
    toolBar_ = new QToolBar(this);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Short texts on the buttons; the menus keep the full captions.
    const std::pair<QAction*, const char*> buttons[] = {
        {findAction(text("ﾌｧｲﾙ(&F)"), text("開く(&O)...")), "開く"},
        {findAction(text("ﾌｧｲﾙ(&F)"), text("名前を付けて保存(&S)...")), "保存"},
        {captureStart_, "取込"},
        {propertiesItem_, "ﾌﾟﾛﾊﾟﾃｨ"},
    };
    for (const auto& [action, label] : buttons) {
        action->setIconText(text(label));
        toolBar_->addAction(action);
    }
}

QAction* CAnmFrameChild::findAction(const QString& menuTitle, const QString& caption) const {
    for (QAction* top : menuBar_->actions()) {
        if (!top->menu() || top->text() != menuTitle) continue;
        QList<QMenu*> menus = top->menu()->findChildren<QMenu*>();
        menus.prepend(top->menu());
        for (QMenu* menu : menus)
            for (QAction* a : menu->actions())
                if (a->text() == caption) return a;
    }
    return nullptr;
}

void CAnmFrameChild::applyWindowStyle() {
    toolBar_->setVisible(settings_.frames.m_EnableToolBar);
    list_->setFrameShape(settings_.frames.m_Enable3DFrame ? QFrame::StyledPanel : QFrame::NoFrame);
    list_->setRowHeight(settings_.frames.m_Height);
}

void CAnmFrameChild::showContextMenu(const QPoint& at) {
    updateActions();
    contextMenu_->popup(at);
}

// ---- state shown ----

void CAnmFrameChild::changed(bool scrollToCurrent) {
    updatePatternBox();
    AnmPattern* p = pattern();
    list_->showPattern(p, windows_);
    if (scrollToCurrent && p) list_->scrollToRow(p->current);
    properties_->showFrame(p, p ? p->current : -1);
    updateActions();
    emit patternsChanged();
}

void CAnmFrameChild::updatePatternBox() {
    updating_ = true;
    if (patternBox_->count() != set_.patternCount()) {
        patternBox_->clear();
        for (int i = 0; i < set_.patternCount(); ++i) patternBox_->addItem(QString());
    }
    for (int i = 0; i < set_.patternCount(); ++i)
        patternBox_->setItemText(i, QString("%1: %2").arg(i + 1).arg(QString::fromStdString(set_.patterns[std::size_t(i)].name)));
    patternBox_->setCurrentIndex(set_.current);
    updating_ = false;
}

void CAnmFrameChild::updateActions() {
    for (const Gate& g : gates_) g.action->setEnabled(g.enabled());
    propertiesItem_->setChecked(properties_->isVisible());
    (capturing() ? captureStart_ : normalCursor_)->setChecked(true);
    const int method = std::clamp(settings_.frames.m_SelectMode, 0, 2);
    methodItems_[std::size_t(method)]->setChecked(true);
}

// ---- the application's calls ----

void CAnmFrameChild::addImportedFrames(ImageWindowId window) {
    const CKelodrawDoc* doc = windows_.document(window);
    if (!doc || kelo::addImportedFrames(set_, window, *doc, reporter_) == 0) return;
    changed(true);
}

void CAnmFrameChild::imageClosing(ImageWindowId window, const std::string& title, const std::string& path) {
    rememberClosingWindow(set_, window, title, path);
}

void CAnmFrameChild::imagesChanged() { changed(); }

void CAnmFrameChild::setExportHandler(std::function<void(FrameExport)> handler) {
    exportHandler_ = std::move(handler);
    updateActions();
}

// ---- file ----

void CAnmFrameChild::newAnimation() {
    if (kelo::newAnimation(set_, reporter_)) changed();
}

void CAnmFrameChild::openFromDialog() {
    const QString name = askOpenName ? askOpenName() : QString();
    if (!name.isEmpty()) openAnimation(name);
}

void CAnmFrameChild::saveFromDialog() {
    const QString name = askSaveName ? askSaveName() : QString();
    if (!name.isEmpty()) saveAnimation(name);
}

bool CAnmFrameChild::openAnimation(const QString& path) {
    emit animationOpening();
    std::vector<AnmLoadRow> rows;
    const bool ok = openAnimationFile(set_, windows_, path.toStdString(), settings_.frames.m_EnableLoadView,
                                      reporter_, &rows);
    changed();
    if (ok && settings_.frames.m_EnableLoadInfo) {
        std::vector<std::string> names;
        for (const AnmPattern& p : set_.patterns) names.push_back(p.name);
        LoadResultDialog(rows, names, this).exec();
    }
    return ok;
}

bool CAnmFrameChild::saveAnimation(const QString& path) {
    return writeAnimationFile(path.toStdString(), set_, windows_, reporter_);
}

// ---- patterns ----

void CAnmFrameChild::newPattern() {
    if (kelo::newPattern(set_, reporter_)) changed();
}

bool CAnmFrameChild::toClipboard(const std::optional<std::string>& block) {
    if (!block) return false;  // nothing to copy, or out of memory (reported)
    if (putPrivateRecord(*block)) return true;
    reporter_.message(anm::kClipboardOpenFailed, anm::kCaption, MessageIcon::Warning);
    return false;
}

void CAnmFrameChild::copyPattern() {
    if (const AnmPattern* p = pattern()) toClipboard(kelo::copyPattern(*p));
}

void CAnmFrameChild::cutPattern() {
    if (const AnmPattern* p = pattern(); p && toClipboard(kelo::copyPattern(*p))) deletePattern();
}

void CAnmFrameChild::pastePattern(PasteMode mode) {
    const std::string block = takePrivateRecord().value_or(std::string());
    if (kelo::pastePattern(set_, windows_, block, mode, reporter_)) changed(true);
}

void CAnmFrameChild::deletePattern() {
    deleteCurrentPattern(set_);
    changed();
}

void CAnmFrameChild::editPatternProperties() {
    AnmPattern* p = pattern();
    if (!p) return;
    PatternPropertiesDialog dialog(*p, this);
    if (dialog.exec() != QDialog::Accepted) return;
    p->name = dialog.name();
    changed();
}

// ---- frames ----

void CAnmFrameChild::copyFrames() {
    if (const AnmPattern* p = pattern()) toClipboard(kelo::copyFrames(*p));
}

void CAnmFrameChild::cutFrames() {
    if (const AnmPattern* p = pattern(); p && toClipboard(kelo::copyFrames(*p))) deleteFrames();
}

void CAnmFrameChild::pasteFrames(PasteMode mode) {
    const std::string block = takePrivateRecord().value_or(std::string());
    if (kelo::pasteFrames(set_, windows_, block, mode, reporter_) >= 0) changed(true);
}

void CAnmFrameChild::deleteFrames() {
    AnmPattern* p = pattern();
    if (!p || p->deleteSelected() == 0) return;
    changed();
}

void CAnmFrameChild::selectAllFrames() {
    if (AnmPattern* p = pattern()) {
        p->selectAll();
        list_->showSelection(p);
        updateActions();
    }
}

void CAnmFrameChild::setPropertiesShown(bool shown) {
    properties_->setVisible(shown);
    if (shown) properties_->raise();
    updateActions();
}

void CAnmFrameChild::applyBulkChange(const BulkChange& change) {
    if (AnmPattern* p = pattern()) {
        kelo::applyBulkChange(*p, change, reporter_);
        changed();
    }
}

void CAnmFrameChild::setAllDelays(int delay) {
    if (AnmPattern* p = pattern()) {
        kelo::setAllDelays(*p, delay);
        changed();
    }
}

void CAnmFrameChild::closeUpMargins() {
    AnmPattern* p = pattern();
    if (p && kelo::closeUpMargins(*p, reporter_)) changed();
}

void CAnmFrameChild::runBulkChangeDialog() {
    AnmPattern* p = pattern();
    if (!p) return;
    BulkChangeDialog dialog(p->currentFrame(), this);
    if (dialog.exec() == QDialog::Accepted) applyBulkChange(dialog.change());
}

void CAnmFrameChild::runDelayDialog() {
    if (!pattern()) return;
    DelayDialogSettings values;
    loadDelayDialogSettings(store_, values);
    DelayDialog dialog(values.m_iDelay, set_, [this] { emit delayPreviewChanged(); }, this);
    if (dialog.exec() != QDialog::Accepted) return;
    values.m_iDelay = dialog.delay();
    saveDelayDialogSettings(store_, values);
    setAllDelays(values.m_iDelay);
}

// ---- capture ----

void CAnmFrameChild::startCapture() {
    capture_.start(reporter_);
    updateActions();
}

void CAnmFrameChild::endCapture() {
    capture_.end();
    updateActions();
}

void CAnmFrameChild::captureRight(int count) {
    if (kelo::captureRight(set_, windows_, count, reporter_) > 0) changed(true);
}

void CAnmFrameChild::captureNear(int count, int dx, int dy) {
    if (kelo::captureNear(set_, windows_, count, dx, dy, reporter_) > 0) changed(true);
}

void CAnmFrameChild::runCaptureRightDialog() {
    CaptureRightSettings values;
    loadCaptureRightSettings(store_, values);
    ContinuousCaptureDialog dialog(values, this);
    if (dialog.exec() != QDialog::Accepted) return;
    values = dialog.rightValues();
    saveCaptureRightSettings(store_, values);
    captureRight(values.m_iCount);
}

void CAnmFrameChild::runCaptureNearDialog() {
    CaptureNearSettings values;
    loadCaptureNearSettings(store_, values);
    ContinuousCaptureDialog dialog(values, this);
    if (dialog.exec() != QDialog::Accepted) return;
    values = dialog.nearValues();
    saveCaptureNearSettings(store_, values);
    captureNear(values.m_iCount, values.m_iX, values.m_iY);
}

// ---- settings ----

void CAnmFrameChild::setCaptureMethod(int method) {
    settings_.frames.m_SelectMode = std::clamp(method, 0, 2);
    updateActions();
}

void CAnmFrameChild::runSettingsDialog() {
    FrameSettingsDialog dialog(settings_.frames, reporter_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    settings_.frames = dialog.settings();
    applyWindowStyle();
    changed();
}

void CAnmFrameChild::refreshThumbnails() {
    changed();
    properties_->refreshPreview();
}

} // namespace kelo
