// The layering of the source tree: no file includes a layer above its own, a
// sibling layer or a gui/ folder from outside one, and Qt stays in gui/ folders.
// Run it alone with `ctest -R IncludeRules` in the build folder.
#include "IncludeRules.h"

#include "document/FileTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

TEST(IncludeRules, TheSourceTreeKeepsItsLayers) {
    const auto violations = structure::checkTree(KELO_SOURCE_DIR);
    for (const auto& v : violations) ADD_FAILURE() << structure::describe(v);
    EXPECT_TRUE(violations.empty());
}

class PlantedTree : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::path(kelo::testing::processTempDir()) / "planted_tree";
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }
    void plant(const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    }
    std::vector<std::string> found() {
        std::vector<std::string> out;
        for (const auto& v : structure::checkTree(root)) out.push_back(v.file + ":" + std::to_string(v.line));
        return out;
    }
    fs::path root;
};

TEST_F(PlantedTree, CatchesEveryKindOfWrongInclude) {
    plant("kelo/document/Reader.cpp", "#include \"kelo/document/Reader.h\"\n#include \"kelo/editing/canvas/View.h\"\n");
    plant("kelo/base/Store.cpp", "#include <string>\n#include <QString>\n");
    plant("kelo/editing/Tool.cpp", "#include \"kelo/editing/gui/CanvasWidget.h\"\n");
    plant("kelo/editing/gui/Bar.cpp", "#include <QToolBar>\n#include \"kelo/shell/gui/MainFrame.h\"\n");
    plant("kelo/palette/Ops.cpp", "#include \"kelo/animation/gif/GifImage.h\"\n");
    plant("kelo/animation/gif/Gif.cpp", "#  include \"kelo/palette/PaletteOperations.h\"\n");
    plant("kelo/shell/batch/Batch.cpp", "#include <QtCore/QJsonDocument>\n");
    plant("vistrel/Loupe.cpp", "#include \"kelo/base/ProfileFile.h\"\n#include \"kelo/document/KelodrawDoc.h\"\n");
    plant("zopt/App.cpp", "#include \"vistrel/Loupe.h\"\n");
    plant("kelo/document/palette/Palette.cpp", "#include \"../../shell/Application.h\"\n");
    plant("kelo/animation/export/Avi.cpp", "#include <libavformat/avformat.h>\n#include \"kelo/animation/video/AviWriter.h\"\n");
    EXPECT_EQ(found(), (std::vector<std::string>{
                           "kelo/animation/export/Avi.cpp:1", "kelo/animation/export/Avi.cpp:2",
                           "kelo/animation/gif/Gif.cpp:1", "kelo/base/Store.cpp:2", "kelo/document/Reader.cpp:2",
                           "kelo/document/palette/Palette.cpp:1", "kelo/editing/Tool.cpp:1", "kelo/editing/gui/Bar.cpp:2",
                           "kelo/palette/Ops.cpp:1", "kelo/shell/batch/Batch.cpp:1", "vistrel/Loupe.cpp:2",
                           "zopt/App.cpp:1"}));
}

TEST_F(PlantedTree, AllowsOwnLayersLowerLayersAndLowerGuiFolders) {
    plant("kelo/shell/gui/MainFrame.cpp",
          "#include \"kelo/shell/gui/MainFrame.h\"\n#include \"kelo/palette/gui/CPaletteDlg.h\"\n"
          "#include \"kelo/animation/gif/GifSave.h\"\n#include <QMainWindow>\n#include <QtTest>\n");
    plant("kelo/palette/gui/Grid.cpp", "#include \"kelo/editing/gui/CanvasWidget.h\"\n#include \"Grid.h\"\n");
    plant("kelo/editing/fill/Fill.cpp", "#include \"kelo/document/palette/NearestColour.h\"\n#include \"kelo/base/Allocation.h\"\n");
    plant("vistrel/gui/Window.cpp", "#include <QWidget>\n#include \"vistrel/Settings.h\"\n#include \"kelo/base/ProfileFile.h\"\n");
    plant("kelo/animation/video/Writer.cpp", "#include <libswscale/swscale.h>\n#include \"kelo/animation/export/AviExport.h\"\n");
    plant("kelo/animation/gui/Exports.cpp", "#include \"kelo/animation/video/AviWriter.h\"\n");
    EXPECT_TRUE(found().empty());
}

} // namespace
