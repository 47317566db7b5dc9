#include "zopt/Settings.h"

#include "zopt/ConfigStore.h"
#include "zopt/ValueReaders.h"

namespace zopt {

Settings readSettings(const ConfigStore& store)
{
    Settings s;
    s.inputKind = readInteger(store.find("mode", "input"));
    s.outputKind = readInteger(store.find("mode", "output"));
    s.paletteSource = readInteger(store.find("mode", "palette"));
    s.reduction.arithmetic = readInteger(store.find("mode", "float"));
    s.inputPath = store.find("file", "input");
    s.outputPath = store.find("file", "output");
    s.palettePath = store.find("file", "palette");
    s.reduction.sx = readScale(store.find("scale", "horz"));
    s.reduction.sy = readScale(store.find("scale", "vert"));
    s.rules = readColourRules(store);
    return s;
}

}  // namespace zopt
