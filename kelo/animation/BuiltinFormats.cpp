// The one place that knows every file format linked into the editor.
#include "kelo/document/FileDispatch.h"
#include "kelo/animation/gif/GifSave.h"

namespace kelo {

void registerBuiltinFormats() {
    registerGifFormat();
}

} // namespace kelo
