#pragma once
// Opening a file by name in the editor: a file already shown is brought to the
// front instead, the file is read by its extension, the first document takes
// the file's name, and every further document of a multi-image file gets a
// window of its own.
#include "kelo/document/FileDispatch.h"

#include <memory>
#include <string>

namespace kelo {

class RecentFiles;
class Reporter;

// The windows the documents are shown in.
class DocumentWindows {
public:
    virtual ~DocumentWindows() = default;
    // Brings the window of the document read from or saved to path to the
    // front; false when no window shows it.
    virtual bool activateOpen(const std::string& path) = 0;
    // True, after saying so, when no further window can be opened.
    virtual bool windowLimitReached() = 0;
    // Shows the document in a new window; false when it could not have one.
    virtual bool addDocument(std::unique_ptr<CKelodrawDoc> doc) = 0;
};

// Opens the file at absolutePath. True when it was read: it then heads the
// recent files, and its documents get windows in order until one cannot have
// one. False when it was open already, no window could be opened or it could
// not be read.
bool openDocumentFile(const std::string& absolutePath, const OpenOptions& options, DocumentWindows& windows,
                      RecentFiles& recent, Reporter& reporter);

} // namespace kelo
