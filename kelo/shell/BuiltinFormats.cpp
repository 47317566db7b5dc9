#include "kelo/shell/BuiltinFormats.h"

#include "kelo/document/FileDispatch.h"
#include "kelo/document/NativeFile.h"
#include "kelo/animation/gif/GifSave.h"

namespace kelo {

void registerBuiltinFormats() {
    registerNativeFormat();
    registerGifFormat();
}

} // namespace kelo
