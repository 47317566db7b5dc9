// The kelo program. Batch mode (--batch, --info) runs right here, without Qt
// or the window system; everything else is the windowed editor, which lives
// in the editor library beside the program and is loaded only then.
#include "kelo/base/AtomicFile.h"
#include "kelo/shell/batch/Batch.h"
#include "kelo/shell/launcher/EditorLibrary.h"

#include <cstdio>

int main(int argc, char* argv[]) {
    // A file-size limit makes a save fail (and keep the old file) instead of
    // ending the program.
    kelo::ignoreFileSizeSignal();
    if (kelo::isBatchCommand(argc, argv)) return kelo::runBatch(argc, argv);
    std::string error;
    const kelo::EditorEntry entry = kelo::loadEditor(error);
    if (!entry) {
        std::fprintf(stderr, "kelo: %s\n", error.c_str());
        return 1;
    }
    return entry(argc, argv);
}
