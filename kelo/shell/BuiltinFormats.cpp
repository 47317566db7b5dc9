#include "kelo/shell/BuiltinFormats.h"

#include "kelo/animation/gif/GifSave.h"
#include "kelo/document/FileDispatch.h"
#include "kelo/document/NativeFile.h"
#include "kelo/document/formats/BmpFile.h"
#include "kelo/document/formats/IcoFile.h"
#include "kelo/document/formats/MagFile.h"
#include "kelo/document/formats/PngFile.h"

namespace kelo {

void registerBuiltinFormats() {
    registerNativeFormat();
    registerBmpFormat();
    registerPngFormat();
    registerMagFormat();
    registerIconFormat();
    registerGifFormat();
}

} // namespace kelo
