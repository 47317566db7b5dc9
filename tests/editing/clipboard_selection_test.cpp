// The selection clipboard: what a copy gives, the shape record, cut, the
// pastes and their placement, the colour-index paste, the layer copies, paste
// as a new image, the text copies, and the undo of cut and paste.
#include "CanvasFixture.h"

#include "kelo/base/PrivateClipboard.h"
#include "kelo/editing/clipboard/SelectionClipboard.h"
#include "kelo/editing/clipboard/SelectionShape.h"
#include "kelo/editing/history/CBackup.h"
#include "kelo/editing/selection/ViewSelection.h"

#include <gtest/gtest.h>

#include <random>

namespace kelo::test {
namespace {

struct Clip : Canvas {
    explicit Clip(int w = 12, int h = 8, int layers = 1) : Canvas(w, h, layers) {}
    ViewSelection& sel() { return view->selection(); }
    void useHistory() { view->setUndoRecorder(&view->history()); }
    void fill(std::uint8_t (*f)(int, int)) {
        Plane& p = doc.edit().plane;
        for (std::size_t i = 0; i < p.size(); ++i) p[i] = f(int(i % doc.width), int(i / doc.width));
        view->layersChanged();
    }
    void box(int x0, int y0, int x1, int y1) { drag(ID_SELECT_BOX, x0, y0, x1, y1); }
    void ellipse(int x0, int y0, int x1, int y1) { drag(ID_SELECT_CIRCLE, x0, y0, x1, y1); }
    std::uint8_t at(int x, int y) const { return doc.layer(doc.editLayer).plane[std::size_t(y) * doc.width + x]; }
    SelectionCopy copy(CopySource source = CopySource::Selection) {
        SelectionCopy c;
        EXPECT_TRUE(copySelection(*view, source, c));
        return c;
    }
    bool paste(const SelectionCopy& c, PasteRequest r = {}) {
        return pasteSelection(*view, c.picture, std::string_view(c.shape), r);
    }
};

std::uint8_t ramp(int x, int y) { return std::uint8_t(10 + y * 12 + x); }

ClipboardPicture trueColour(int w, int h, std::uint32_t colour) {
    ClipboardPicture p;
    p.width = w;
    p.height = h;
    p.colours.assign(std::size_t(w) * h, colour);
    return p;
}

TEST(SelectionClipboard, CopyGivesTheSelectedPixelsOverTheBackgroundAndTheShapeRecord) {
    Clip c;
    c.state.col2 = 200;
    c.fill(ramp);
    c.ellipse(2, 1, 8, 6);
    const CSelectedShowArea& a = c.sel().area();
    const SelectionCopy copy = c.copy();
    ASSERT_TRUE(copy.picture.indexed);
    EXPECT_EQ(copy.picture.width, a.width());
    EXPECT_EQ(copy.picture.height, a.height());
    EXPECT_EQ(copy.picture.palette, c.doc.palette);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const std::size_t i = std::size_t(y) * a.width() + x;
            EXPECT_EQ(copy.picture.indices[i], a.enable()[i] ? ramp(a.bounds().left + x, a.bounds().top + y) : 200);
        }
    // "KELO VIEW", its zero byte, the enable plane and a zero byte.
    ASSERT_EQ(copy.shape.size(), a.enable().size() + 11);
    EXPECT_EQ(copy.shape.substr(0, 10), std::string("KELO VIEW\0", 10));
    EXPECT_EQ(copy.shape.substr(10, a.enable().size()), std::string(a.enable().begin(), a.enable().end()));
    EXPECT_EQ(copy.shape.back(), '\0');
    EXPECT_TRUE(c.sel().exists());
    EXPECT_EQ(c.recorder.kinds, (std::vector<int>{26}));  // copying records nothing
}

TEST(SelectionClipboard, CopyWithoutASelectionCopiesTheWholeImageAndLeavesNone) {
    Clip c(5, 3);
    c.fill(ramp);
    const SelectionCopy copy = c.copy();
    EXPECT_EQ(copy.picture.width, 5);
    EXPECT_EQ(copy.picture.height, 3);
    EXPECT_EQ(copy.picture.indices, c.doc.edit().plane);
    EXPECT_EQ(copy.shape, startRecord("KELO VIEW", 10) + std::string(15, '\1') + std::string(1, '\0'));
    EXPECT_FALSE(c.sel().exists());
    EXPECT_TRUE(c.recorder.kinds.empty());
}

TEST(SelectionClipboard, CopyPasteInTheSameImageKeepsTheShapeExactly) {
    Clip c(16, 12);
    c.state.col2 = 3;
    c.fill(ramp);
    c.ellipse(1, 1, 9, 8);
    const Plane shape = c.sel().area().enable();
    const SelectionCopy copy = c.copy();
    c.view->setScroll(5, 3);
    ASSERT_TRUE(c.paste(copy));
    const CSelectedShowArea& a = c.sel().area();
    EXPECT_EQ(a.enable(), shape);
    EXPECT_EQ(a.bounds().left, c.view->scrollX() < 0 ? 0 : c.view->scrollX());
    // The pasted pixels show at once; outside the shape the layer is untouched.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const int ix = a.bounds().left + x, iy = a.bounds().top + y;
            if (ix >= 16 || iy >= 12) continue;
            const std::size_t i = std::size_t(y) * a.width() + x;
            EXPECT_EQ(c.at(ix, iy), shape[i] ? copy.picture.indices[i] : ramp(ix, iy)) << ix << "," << iy;
        }
    EXPECT_EQ(c.recorder.kinds, (std::vector<int>{26, 63}));
    EXPECT_EQ(c.view->strokeBaseCopy(), c.doc.edit().plane);
}

TEST(SelectionClipboard, APictureOfAnotherProgramPastesFullySelectedAndMatched) {
    Clip c;  // grey ramp palette
    const ClipboardPicture picture = trueColour(4, 3, 0x405060);
    ASSERT_TRUE(pasteSelection(*c.view, picture, std::nullopt, {}));
    const CSelectedShowArea& a = c.sel().area();
    EXPECT_EQ(a.bounds(), CanvasRect::fromSize(0, 0, 4, 3));
    EXPECT_EQ(std::count(a.enable().begin(), a.enable().end(), 1), 12);
    EXPECT_EQ(c.at(0, 0), NearestColour::search(c.doc.palette, 0x40, 0x50, 0x60));
    EXPECT_EQ(c.at(0, 0), 0x50);
    // A shape record of another size is no shape for this picture.
    const std::string wrong = startRecord("KELO VIEW", 10) + std::string(6, '\0') + std::string(1, '\0');
    ASSERT_TRUE(pasteSelection(*c.view, picture, std::string_view(wrong), {}));
    EXPECT_EQ(std::count(c.sel().area().enable().begin(), c.sel().area().enable().end(), 1), 12);
}

TEST(SelectionClipboard, TheShapeRecordIsTakenOnlyWhenItFitsThePicture) {
    const std::string head = startRecord("KELO VIEW", 10);
    const std::string plane("\1\0\1\0\1\0", 6);
    EXPECT_EQ(shapeFromRecord(head + plane + std::string(1, '\0'), 3, 2), Plane({1, 0, 1, 0, 1, 0}));
    EXPECT_FALSE(shapeFromRecord(head + plane, 3, 2));                                // one byte short
    EXPECT_FALSE(shapeFromRecord(head + plane + std::string(2, '\0'), 3, 2));         // one too many
    EXPECT_FALSE(shapeFromRecord(head + plane + std::string(1, '\0'), 2, 3 + 1));     // another size
    EXPECT_FALSE(shapeFromRecord(startRecord("KELO PAL", 10) + plane + std::string(1, '\0'), 3, 2));
    EXPECT_FALSE(shapeFromRecord("KELO", 1, 1));
    // Any non-zero cell counts as selected.
    EXPECT_EQ(shapeFromRecord(head + std::string("\7\0", 2) + std::string(1, '\0'), 2, 1), Plane({1, 0}));
}

TEST(SelectionClipboard, CutFillsTheSelectionWithTheBackgroundAndUndoBringsThePixelsBack) {
    Clip c;
    c.useHistory();
    c.state.col2 = 7;
    c.fill(ramp);
    c.ellipse(1, 1, 7, 6);
    const Plane before = c.doc.edit().plane;
    const SelectionState selection = c.sel().area().state();
    const SelectionCopy copy = c.copy();
    ASSERT_TRUE(cutSelection(*c.view));
    EXPECT_EQ(c.view->history().entry(c.view->history().count() - 1).kind, 38);
    const CSelectedShowArea& a = c.sel().area();
    ASSERT_TRUE(a.exists());
    EXPECT_EQ(a.enable(), selection.planes.enable);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(c.at(x, y), a.selects(x, y) ? 7 : before[std::size_t(y) * 12 + x]) << x << "," << y;
    for (std::uint8_t v : copy.picture.indices) EXPECT_NE(v, 0);  // the copy was taken before
    ASSERT_TRUE(c.view->history().undo());
    EXPECT_EQ(c.doc.edit().plane, before);
    EXPECT_EQ(c.view->strokeBaseCopy(), before);
}

TEST(SelectionClipboard, CutWithoutASelectionClearsTheLayerAndIsUndone) {
    Clip c(6, 4);
    c.useHistory();
    c.state.col2 = 9;
    c.fill(ramp);
    const Plane before = c.doc.edit().plane;
    ASSERT_TRUE(cutSelection(*c.view));
    EXPECT_EQ(c.doc.edit().plane, Plane(24, 9));
    EXPECT_FALSE(c.sel().exists());
    ASSERT_TRUE(c.view->history().undo());
    EXPECT_EQ(c.doc.edit().plane, before);
}

TEST(SelectionClipboard, PastingTwiceWithPasteAtTheSelectionLandsAtTheSameTopLeft) {
    Clip c(20, 16);
    c.options.enable_paste_selpos = true;
    c.fill(ramp);
    c.box(5, 4, 8, 6);
    const SelectionCopy copy = c.copy();
    c.view->setScroll(0, 0);
    ASSERT_TRUE(c.paste(copy));
    EXPECT_EQ(c.sel().area().bounds(), (CanvasRect{5, 4, 8, 6}));
    ASSERT_TRUE(c.sel().moveBy(2, 1));
    ASSERT_TRUE(c.paste(copy));
    EXPECT_EQ(c.sel().area().bounds(), (CanvasRect{7, 5, 10, 7}));
    ASSERT_TRUE(c.paste(copy));
    EXPECT_EQ(c.sel().area().bounds(), (CanvasRect{7, 5, 10, 7}));
}

TEST(SelectionClipboard, PlacementFollowsTheWindowTheEditUnitAndThePointer) {
    struct Case {
        const char* name;
        bool editUnit;
        PastePlace place;
        int scrollX, scrollY, pointerX, pointerY;
        int left, top;
    };
    const Case cases[] = {
        {"menu: the visible top-left", false, PastePlace::Menu, 13, 9, 0, 0, 13, 9},
        {"menu: snapped down to the unit", true, PastePlace::Menu, 13, 9, 0, 0, 10, 5},
        {"pointer: centred", false, PastePlace::Pointer, 0, 0, 20, 12, 20 - 3, 12 - 2},
        {"pointer: snapped down", true, PastePlace::Pointer, 0, 0, 23, 14, 20, 10},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Clip c(40, 30);
        c.view->setClientSize(10, 10);
        c.options.enable_edit_unit = k.editUnit;
        c.options.eux = 5;
        c.options.euy = 5;
        c.view->setScroll(k.scrollX, k.scrollY);
        c.state.tool = ID_NORMAL_PEN;
        c.view->mouseMove(k.pointerX - c.view->scrollX(), k.pointerY - c.view->scrollY(), 0);
        PasteRequest r;
        r.place = k.place;
        EXPECT_EQ(pastePosition(*c.view, 7, 5, r), std::make_pair(k.left, k.top));
    }
}

TEST(SelectionClipboard, AWindowLargerThanTheImagePastesAtTheOrigin) {
    Clip c(6, 4);
    c.view->setClientSize(100, 100);
    c.view->setScroll(-20, -20);
    EXPECT_EQ(pastePosition(*c.view, 2, 2, {}), std::make_pair(0, 0));
}

TEST(SelectionClipboard, ColourIndexPasteKeepsTheIndicesAndRefusesTrueColour) {
    Clip c;
    ClipboardPicture picture;
    picture.width = 3;
    picture.height = 1;
    picture.indexed = true;
    picture.palette[5] = rgb(255, 0, 0);  // its own palette is ignored
    picture.indices = {5, 6, 7};
    PasteRequest r;
    r.colourIndex = true;
    r.place = PastePlace::Pointer;  // placed at the visible top-left all the same
    ASSERT_TRUE(pasteSelection(*c.view, picture, std::nullopt, r));
    EXPECT_EQ(c.at(0, 0), 5);
    EXPECT_EQ(c.at(2, 0), 7);
    // The ordinary paste matches the colours instead: red in a grey ramp.
    ASSERT_TRUE(pasteSelection(*c.view, picture, std::nullopt, {}));
    EXPECT_EQ(c.at(0, 0), NearestColour::search(c.doc.palette, 255, 0, 0));

    const std::size_t messages = c.reporter.messages.size();
    EXPECT_FALSE(pasteSelection(*c.view, trueColour(2, 2, 0), std::nullopt, r));
    ASSERT_EQ(c.reporter.messages.size(), messages + 1);
    EXPECT_EQ(c.reporter.lastMessage(), "256色以外の画像は作成出来ません");
}

TEST(SelectionClipboard, PicturesOfARefusedSizeChangeNothing) {
    struct Case {
        bool known;
        long long w, h;
        const char* message;
    };
    const Case cases[] = {{false, 0, 0, "ビットマップオブジェクトの取得に失敗しました。"},
                          {true, 0, 5, "ビットマップサイズが異常です。"},
                          {true, 5, -1, "ビットマップサイズが異常です。"},
                          {true, 4001, 1, "画像サイズが大き過ぎます。"},
                          {true, 1, 100000, "画像サイズが大き過ぎます。"}};
    for (const Case& k : cases) {
        RecordingReporter r;
        EXPECT_FALSE(acceptPictureSize(k.known, k.w, k.h, r));
        EXPECT_EQ(r.lastMessage(), k.message);
    }
    RecordingReporter r;
    EXPECT_TRUE(acceptPictureSize(true, 4000, 4000, r));
    EXPECT_TRUE(r.messages.empty());

    Clip c;
    ClipboardPicture wide = trueColour(1, 1, 0);
    wide.width = 4001;
    EXPECT_FALSE(pasteSelection(*c.view, wide, std::nullopt, {}));
    EXPECT_EQ(c.reporter.lastMessage(), "画像サイズが大き過ぎます。");
    EXPECT_TRUE(c.recorder.kinds.empty());
}

TEST(SelectionClipboard, NothingIsPastedOrCopiedWhileContinuousDrawing) {
    Clip c;
    c.box(1, 1, 4, 4);
    ASSERT_TRUE(c.sel().beginContinuousDraw());
    SelectionCopy copy;
    EXPECT_FALSE(copySelection(*c.view, CopySource::Selection, copy));
    EXPECT_FALSE(cutSelection(*c.view));
    EXPECT_FALSE(pasteSelection(*c.view, trueColour(2, 2, 0), std::nullopt, {}));
    EXPECT_TRUE(c.reporter.messages.empty());
}

TEST(SelectionClipboard, NoCopyWhileAPolygonIsPlacedButAPasteFinishesIt) {
    Clip c(20, 20);
    c.state.tool = ID_SELECT_LINE;
    c.view->leftButtonDown(2, 2, kModLeftButton);
    c.view->leftButtonUp(2, 2, 0);
    c.view->leftButtonDown(10, 2, kModLeftButton);
    c.view->leftButtonUp(10, 2, 0);
    c.view->leftButtonDown(10, 10, kModLeftButton);
    c.view->leftButtonUp(10, 10, 0);
    ASSERT_TRUE(c.sel().polygonOpen());
    SelectionCopy copy;
    EXPECT_FALSE(copySelection(*c.view, CopySource::Selection, copy));
    ASSERT_TRUE(pasteSelection(*c.view, trueColour(2, 2, 0), std::nullopt, {}));
    EXPECT_FALSE(c.sel().polygonOpen());
    EXPECT_EQ(c.sel().area().bounds(), CanvasRect::fromSize(0, 0, 2, 2));
}

TEST(SelectionClipboard, LayerCopiesLayTheLayersOverOneAnother) {
    // Three layers, index 0 on top; background colour 0.
    Clip c(4, 1, 3);
    c.state.col2 = 0;
    c.doc.layer(0).plane = {0, 0, 3, 0};
    c.doc.layer(1).plane = {0, 2, 2, 0};  // the edit layer
    c.doc.layer(2).plane = {1, 1, 1, 0};
    c.doc.editLayer = 1;
    c.view->layersChanged();
    EXPECT_EQ(c.copy(CopySource::AllLayers).picture.indices, Plane({1, 2, 3, 0}));
    EXPECT_EQ(c.copy(CopySource::Selection).picture.indices, Plane({0, 2, 2, 0}));
    c.doc.layer(0).visible = 0;
    EXPECT_EQ(c.copy(CopySource::VisibleLayers).picture.indices, Plane({1, 2, 2, 0}));
    EXPECT_EQ(c.copy(CopySource::AllLayers).picture.indices, Plane({1, 2, 3, 0}));
    c.doc.layer(1).visible = 0;
    EXPECT_EQ(c.copy(CopySource::VisibleLayers).picture.indices, Plane({1, 1, 1, 0}));
}

TEST(SelectionClipboard, LayerCopiesTakeOnlyTheSelectedCellsAndTheEditLayersFront) {
    Clip c(6, 4, 2);
    c.state.col2 = 9;
    std::fill(c.doc.layer(1).plane.begin(), c.doc.layer(1).plane.end(), 4);  // the bottom layer
    c.doc.editLayer = 0;
    c.view->layersChanged();
    std::fill(c.doc.layer(0).plane.begin(), c.doc.layer(0).plane.end(), 9);
    c.view->layersChanged();
    // A pasted picture lying partly outside the image on the top layer.
    ClipboardPicture picture;
    picture.width = 3;
    picture.height = 2;
    picture.indexed = true;
    picture.palette = c.doc.palette;
    picture.indices = {5, 6, 7, 5, 6, 7};
    const std::string shape = startRecord("KELO VIEW", 10) + std::string("\1\1\1\1\0\1", 6) + std::string(1, '\0');
    c.view->setClientSize(6, 4);
    c.view->setScroll(0, 0);
    c.options.enable_paste_selpos = true;
    c.box(4, 3, 5, 3);
    ASSERT_TRUE(pasteSelection(*c.view, picture, std::string_view(shape), {}));
    ASSERT_EQ(c.sel().area().bounds(), (CanvasRect{4, 3, 6, 4}));
    const SelectionCopy all = c.copy(CopySource::AllLayers);
    // Row 0: 5, 6 over the image (layer 1 under them is 4), 7 off the image.
    // Row 1 lies below the image: only the edit layer's front is there.
    EXPECT_EQ(all.picture.indices, Plane({5, 6, 7, 5, 9, 7}));
    EXPECT_EQ(all.shape, shape);
}

TEST(SelectionClipboard, PasteIntoANewLayerRecordsNothingOfItsOwn) {
    Clip c;
    PasteRequest r;
    r.record = false;
    ASSERT_TRUE(pasteSelection(*c.view, trueColour(2, 2, 0xFFFFFF), std::nullopt, r));
    EXPECT_TRUE(c.recorder.kinds.empty());
    EXPECT_EQ(c.at(1, 1), 255);
}

TEST(SelectionClipboard, PasteIsUndoneAndRedoneByteForByte) {
    for (bool lifted : {false, true}) {
        SCOPED_TRACE(lifted ? "over a moved selection" : "over a fresh selection");
        Clip c(16, 12, 2);
        c.useHistory();
        std::mt19937 rng(5);
        for (int i = 0; i < c.doc.layerCount; ++i)
            for (auto& p : c.doc.layer(i).plane) p = std::uint8_t(rng() % 6);
        c.view->layersChanged();
        c.state.col2 = 2;
        c.ellipse(2, 2, 9, 7);
        if (lifted) c.sel().moveBy(1, 1);
        const SelectionCopy copy = c.copy();
        c.view->setScroll(3, 2);
        const Plane layer = c.doc.edit().plane;
        const SelectionState before = c.sel().area().state();
        ASSERT_TRUE(c.paste(copy));
        const Plane pasted = c.doc.edit().plane;
        ASSERT_TRUE(c.view->history().undo());
        EXPECT_EQ(c.doc.edit().plane, layer);
        EXPECT_EQ(c.sel().area().bounds(), before.bounds);
        EXPECT_EQ(c.sel().area().enable(), before.planes.enable);
        EXPECT_EQ(c.sel().area().back(), before.planes.back);
        ASSERT_TRUE(c.view->history().redo());
        EXPECT_EQ(c.doc.edit().plane, pasted);
    }
}

TEST(SelectionClipboard, TheTextCopies) {
    const CanvasRect r{3, -2, 10, 5};
    EXPECT_EQ(selectionCornersText(r), "3, -2, 10, 5");
    EXPECT_EQ(selectionSizeText(r), "3, -2, 8, 8");
}

TEST(SelectionClipboard, PasteAsANewImage) {
    ClipboardPicture indexed;
    indexed.width = 2;
    indexed.height = 2;
    indexed.indexed = true;
    indexed.palette[200] = rgb(1, 2, 3);
    indexed.indices = {200, 0, 1, 200};
    auto doc = documentFromPicture(indexed, nullptr);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->palette, indexed.palette);
    EXPECT_EQ(doc->layer(0).plane, indexed.indices);
    EXPECT_EQ(doc->layerCount, 1);
    EXPECT_EQ(doc->editLayer, 0);
    EXPECT_EQ(doc->transparentIndex, 0);
    EXPECT_TRUE(doc->modified);

    // A true-colour picture takes the chosen palette, every colour the nearest entry.
    ClipboardPicture colours = trueColour(2, 1, 0xFF0000);
    colours.colours[1] = 0x00F000;
    Palette chosen{};
    chosen[3] = rgb(250, 0, 0);
    chosen[4] = rgb(0, 255, 0);
    doc = documentFromPicture(colours, &chosen);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->palette, chosen);
    EXPECT_EQ(doc->layer(0).plane, Plane({3, 4}));
    EXPECT_FALSE(documentFromPicture(colours, nullptr));
}

} // namespace
} // namespace kelo::test
