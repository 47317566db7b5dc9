// Construction, planes, colour tables, commit/restore and the history host side
// of the canvas view.
#include "kelo/editing/canvas/KelodrawView.h"

#include "kelo/editing/UndoRecorder.h"
#include "kelo/editing/canvas/LineCont.h"
#include "kelo/editing/canvas/PenTables.h"
#include "kelo/editing/history/CBackup.h"
#include "kelo/editing/fill/PaintTool.h"
#include "kelo/editing/selection/ViewSelection.h"
#include "kelo/base/Reporter.h"

#include <algorithm>
#include <cstring>

namespace kelo {

CKelodrawView::CKelodrawView(CKelodrawDoc& doc, DrawingState& state, Reporter& reporter)
    : doc_(doc), state_(state), reporter_(reporter), composition_(doc), opacity_(256 * 256, 0) {
    for (int i = 0; i < 256; ++i) effect_[i] = static_cast<std::uint8_t>(i);
    delegates_[ID_PAINT] = &sharedPaintTool();
    history_ = std::make_unique<CBackup>(*this, state.options.backup_use);
    recorder_ = history_.get();
    lineCont_ = std::make_unique<CLineCont>(*this);
    openWork_ = {lineCont_.get(), &bezierWork_};
    selection_ = std::make_unique<ViewSelection>(*this);
    for (int tool : {ID_STRING, ID_SELECT_BOX, ID_SELECT_CIRCLE, ID_SELECT_FREE, ID_SELECT_LINE, ID_SELECT_GET,
                     ID_SELECT_COLOR, kToolContinuousDraw})
        delegates_[tool] = selection_.get();
    openWork_.push_back(selection_.get());  // the polygon selection
    knownTool_ = state_.tool;
    stateListener_ = state_.addListener([this] { toolMaybeChanged(); });
}

CKelodrawView::~CKelodrawView() {
    state_.removeListener(stateListener_);
    removeOpenWork(selection_.get());
    selection_.reset();
    recorder_ = nullptr;
    history_.reset();
}

void CKelodrawView::setHost(CanvasHost* host) {
    host_ = host;
    if (host_ && !composition_.complete()) host_->startTimer(kComposeTimer, 0);
}

void CKelodrawView::setToolDelegate(int tool, ToolDelegate* delegate) {
    if (tool >= 0 && tool < kToolCount) delegates_[tool] = delegate;
}

bool CKelodrawView::initialise() {
    if (doc_.colourKeyEnabled) state_.col2 = doc_.colourKey;
    fullColour_ = state_.fullColourDisplay;
    nearest_.setPalette(doc_.palette);
    tablesStale_ = true;
    if (!makePlanes()) return false;
    ensureTables();
    buildScreenColours();
    restartComposition();
    repaintAll();
    return true;
}

bool CKelodrawView::allocatePlanes(std::size_t n, int layers, ViewPlanes& out) const {
    if (!allocate(out.base, n, "画像データ専用バックアップメモリが確保できません", false)) return false;
    if (!allocate(out.enable, n, "選択範囲内のみ描画用メモリ確保に失敗（謎", false)) return false;
    if (!allocate(out.display, n, "レイヤテーブル(All)を作成出来ません", false)) return false;
    if (layers > 1) {
        if (!allocate(out.up, n, "レイヤテーブル(Up)を作成出来ません", false)) return false;
        if (!allocate(out.down, n, "レイヤテーブル(Down)を作成出来ません", false)) return false;
    }
    return true;
}

void CKelodrawView::installPlanes(ViewPlanes& planes) {
    base_.swap(planes.base);
    enable_.swap(planes.enable);
    display_.swap(planes.display);
    composition_.swapPlanes(planes.up, planes.down);
    std::memcpy(base_.data(), doc_.edit().plane.data(), base_.size());
    std::fill(enable_.begin(), enable_.end(), 1);
    std::fill(display_.begin(), display_.end(), doc_.transparentIndex);
}

bool CKelodrawView::makePlanes() {
    // Made aside first: a failure keeps the planes the view had.
    ViewPlanes planes;
    if (!allocatePlanes(doc_.planeSize(), doc_.layerCount, planes)) return false;
    installPlanes(planes);
    return true;
}

void CKelodrawView::ensureTables() {
    const int slide = state_.options.pen_slide;
    const bool paletteStale = tablesStale_ || nearest_.palette() != doc_.palette;
    if (paletteStale) nearest_.setPalette(doc_.palette);
    if (paletteStale || builtOpacity_ != state_.opacity) {
        buildOpacityTable(doc_.palette, state_.opacity, nearest_, opacity_.data());
        builtOpacity_ = state_.opacity;
    }
    if (paletteStale || builtEffect_ != state_.penEffect || builtStrength_ != state_.effectStrength ||
        builtSlide_ != slide) {
        buildPenEffectTable(doc_.palette, state_.penEffect, state_.effectStrength, slide, nearest_, effect_);
        builtEffect_ = state_.penEffect;
        builtStrength_ = state_.effectStrength;
        builtSlide_ = slide;
    }
    if (paletteStale) buildScreenColours();
    tablesStale_ = false;
}

const std::uint8_t* CKelodrawView::drawTable() const {
    return penEffectActive() ? effect_.data() : opacityRow(state_.col1);
}

void CKelodrawView::commit(const CanvasRect& r0) {
    const CanvasRect r = clipToImage(r0);
    if (r.empty() || !planesFit()) return;
    const Plane& edit = doc_.edit().plane;
    const int w = doc_.width;
    for (int y = r.top; y <= r.bottom; ++y)
        std::memcpy(&base_[std::size_t(y) * w + r.left], &edit[std::size_t(y) * w + r.left], r.width());
}

void CKelodrawView::restore(const CanvasRect& r0) {
    const CanvasRect r = clipToImage(r0);
    if (r.empty() || !planesFit()) return;
    Plane& edit = doc_.edit().plane;
    const int w = doc_.width;
    for (int y = r.top; y <= r.bottom; ++y)
        std::memcpy(&edit[std::size_t(y) * w + r.left], &base_[std::size_t(y) * w + r.left], r.width());
}

CanvasRect CKelodrawView::clipToImage(const CanvasRect& r) const {
    return r.intersected({0, 0, doc_.width - 1, doc_.height - 1});
}

CanvasRect CKelodrawView::strokeClip(const CanvasRect& r) const {
    CanvasRect c = clipToImage(r);
    if (selectionBounds_) c = c.intersected(*selectionBounds_);
    return c;
}

void CKelodrawView::commitRect(int left, int top, int width, int height) {
    const CanvasRect r = CanvasRect::fromSize(left, top, width, height);
    commit(r);
    repaintRect(r);
}

void CKelodrawView::layersChanged() {
    if (doc_.editLayer >= doc_.layerCount) doc_.editLayer = static_cast<std::uint16_t>(doc_.layerCount - 1);
    if (base_.size() != doc_.planeSize() || (doc_.layerCount > 1) != composition_.hasPlanes()) {
        if (!makePlanes()) return;
        clampScroll();
        if (host_) host_->scrollStateChanged();
    } else {
        std::memcpy(base_.data(), doc_.edit().plane.data(), doc_.planeSize());
    }
    selection_->layersChanged();
    restartComposition();
    repaintAll();
    wholePictureChanged();
    if (onLayerThumbnailChanged) onLayerThumbnailChanged();
}

void CKelodrawView::paletteChanged() {
    markTablesStale();
    ensureTables();
    repaintAll();
    wholePictureChanged();
}

void CKelodrawView::setEditLayer(int index) {
    if (index < 0 || index >= doc_.layerCount || index == doc_.editLayer) return;
    finishOpenWork();  // its pixels and its history entry belong to the layer it was drawn on
    doc_.editLayer = static_cast<std::uint16_t>(index);
    layersChanged();
}

void CKelodrawView::setLayerShowType(int type) {
    if (type < 0 || type > 5 || type == showType_) return;
    showType_ = type;
    restartComposition();
    repaintAll();
    wholePictureChanged();
}

bool CKelodrawView::lineChainOpen() const { return lineCont_ && lineCont_->open(); }

void CKelodrawView::addOpenWork(OpenWork* work) {
    if (work && std::find(openWork_.begin(), openWork_.end(), work) == openWork_.end()) openWork_.push_back(work);
}

void CKelodrawView::removeOpenWork(OpenWork* work) {
    openWork_.erase(std::remove(openWork_.begin(), openWork_.end(), work), openWork_.end());
}

bool CKelodrawView::hasOpenWork() const {
    return std::any_of(openWork_.begin(), openWork_.end(), [](const OpenWork* w) { return w->workOpen(); });
}

bool CKelodrawView::finishOpenWork() {
    bool finished = false;
    // A copy: finishing may register or remove works.
    const std::vector<OpenWork*> works = openWork_;
    for (OpenWork* work : works) {
        if (std::find(openWork_.begin(), openWork_.end(), work) == openWork_.end() || !work->workOpen()) continue;
        work->finishWork();
        finished = true;
    }
    return finished;
}

void CKelodrawView::toolMaybeChanged() {
    // The temporary hand stands in for the tool it saved; it is no change.
    const int tool = tempHand_ ? savedTool_ : state_.tool;
    if (tool == knownTool_) return;
    knownTool_ = tool;
    finishOpenWork();
}

bool CKelodrawView::refusesUndo() {
    const char* text = nullptr;
    if (state_.tool == kToolContinuousDraw)
        text = "連続描画中はアンドゥ・リドゥを実行出来ません";
    else if (lineChainOpen())
        text = "連続直線描画中はアンドゥ・リドゥを実行出来ません";
    else if (polygonSelecting_)
        text = "連続直線選択中はアンドゥ・リドゥを実行出来ません";
    else if (bezierOpen())
        text = "ベジェ曲線描画中はアンドゥ・リドゥを実行出来ません";
    if (!text) return false;
    message(text);
    return true;
}

void CKelodrawView::status(const std::string& text) { reporter_.status(text); }

void CKelodrawView::message(const char* text) { reporter_.message(text, "KELO", MessageIcon::Warning); }

bool CKelodrawView::changeCanvasSize(int newWidth, int newHeight, bool record) {
    newWidth = std::clamp(newWidth, 1, kMaxImageSide);
    newHeight = std::clamp(newHeight, 1, kMaxImageSide);
    if (newWidth == doc_.width && newHeight == doc_.height) return false;
    finishOpenWork();
    // Every new plane, the layers' and the view's own, is made before anything
    // changes, so that a failure leaves the image and the view as they were.
    const std::size_t n = std::size_t(newWidth) * std::size_t(newHeight);
    std::vector<Plane> planes(doc_.layerCount);
    for (auto& p : planes)
        if (!allocate(p, n, "CKelodrawView::OnMenuChangeSize()", false)) return false;
    ViewPlanes viewPlanes;
    if (!allocatePlanes(n, doc_.layerCount, viewPlanes)) return false;
    if (recorder_ && record) recorder_->record(72);
    const int copyW = std::min<int>(doc_.width, newWidth);
    const int copyH = std::min<int>(doc_.height, newHeight);
    for (int i = 0; i < doc_.layerCount; ++i) {
        Plane& p = planes[i];
        std::fill(p.begin(), p.end(), state_.col2);
        const Plane& old = doc_.layer(i).plane;
        for (int y = 0; y < copyH; ++y)
            std::memcpy(&p[std::size_t(y) * newWidth], &old[std::size_t(y) * doc_.width], copyW);
        doc_.layer(i).plane.swap(p);
        // A layer's own selection mask no longer fits the image.
        Plane().swap(doc_.layer(i).selectionMask);
    }
    doc_.width = newWidth;
    doc_.height = newHeight;
    doc_.modified = true;
    installPlanes(viewPlanes);
    selection_->canvasResized();
    clampScroll();
    if (host_) host_->scrollStateChanged();
    restartComposition();
    repaintAll();
    wholePictureChanged();
    if (onLayerThumbnailChanged) onLayerThumbnailChanged();
    return true;
}

} // namespace kelo
