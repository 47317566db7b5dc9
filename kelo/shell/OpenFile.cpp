#include "kelo/shell/OpenFile.h"

#include "kelo/shell/RecentFiles.h"

namespace kelo {

bool openDocumentFile(const std::string& absolutePath, const OpenOptions& options, DocumentWindows& windows,
                      RecentFiles& recent, Reporter& reporter) {
    if (windows.activateOpen(absolutePath)) return false;
    if (windows.windowLimitReached()) return false;
    OpenResult result;
    if (!openByExtension(absolutePath, result, options, reporter)) return false;
    recent.add(absolutePath);
    bool first = true;
    for (auto& doc : result.documents) {
        if (first) {
            doc->path = absolutePath;
            doc->modified = false;
        }
        first = false;
        if (!windows.addDocument(std::move(doc))) break;
    }
    return true;
}

} // namespace kelo
