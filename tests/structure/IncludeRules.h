#pragma once
// The include rules of the source tree, checked by structure_include_rules_test.
//
// Layers, lowest first: kelo/base, kelo/document, kelo/editing, then
// kelo/palette and kelo/animation side by side, then kelo/shell. A file may
// include its own layer and the layers below it. A core file (outside gui/)
// never includes a gui/ folder and never a Qt header; a gui/ folder may
// include the gui/ folders of its own layer and of the layers below. vistrel
// and zopt are programs of their own: they may include kelo/base and nothing
// else of the editor, and only their gui/ folders may use Qt. FFmpeg's
// headers appear only in kelo/animation/video (the AVI writer, linked only
// by the windowed editor), which only gui/ folders and itself include.
#include <filesystem>
#include <string>
#include <vector>

namespace structure {

struct Violation {
    std::string file;  // relative to the checked root, with "/"
    int line = 0;
    std::string include;
    std::string rule;
};

// Checks every .h/.cpp file under root/kelo, root/vistrel and root/zopt.
std::vector<Violation> checkTree(const std::filesystem::path& root);

std::string describe(const Violation& v);

} // namespace structure
