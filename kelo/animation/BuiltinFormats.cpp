// The one place that knows every file format linked into the editor.
#include "kelo/document/FileDispatch.h"

namespace kelo {

void registerBuiltinFormats() {
}

} // namespace kelo
