#pragma once
// Opening and saving by file extension. Each format registers a reader and a
// writer for its extensions; the shell and batch mode go through here only.
#include "kelo/document/KelodrawDoc.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelo {

class Reporter;
class SettingsStore;

// The most image windows the editor keeps open at once.
inline constexpr int kWindowLimit = 128;

// The window-limit message: "同時に 128 以上のウィンドウは作成出来ません" in an
// error box captioned "KELO" (a new document that cannot have a window).
void reportWindowLimit(Reporter& reporter);

// How an animated GIF is brought in: 0 frames side by side, 1 one layer per
// frame, 2 one window per frame.
struct OpenOptions {
    int gifImportMode = 0;
    bool interactive = true;  // false in batch mode: nothing is ever asked
    // How many further windows may still be opened: a multi-image file brings
    // in no more documents than this. The shell fills it from its window table.
    int windowRoom = kWindowLimit;
    // Where readers find their dialog settings; none: the defaults are used.
    SettingsStore* settings = nullptr;
};

// What a reader produced: the document asked for first, then any further
// documents of a multi-image file (each becomes one more window).
struct OpenResult {
    std::vector<std::unique_ptr<CKelodrawDoc>> documents;
};

struct SaveOptions {
    bool interactive = true;  // false in batch mode: the documented answers are taken
    // Where writers find their options; none: the defaults are used.
    SettingsStore* settings = nullptr;
    // The option "enable_kel_nochange": a document whose path ends in ".kel"
    // keeps that path when it is saved in another format.
    bool keepKelPath = false;
    // The background colour of the document's view, which the PNG and icon
    // saves make transparent while the colour key is on; -1: the document's
    // colour key index (where a view starts from).
    int backgroundIndex = -1;
};

// The background colour a save uses for `doc` (see SaveOptions::backgroundIndex).
std::uint8_t saveBackgroundIndex(const CKelodrawDoc& doc, const SaveOptions& options);

using ReadFunction = std::function<bool(const std::string& path, OpenResult& result,
                                        const OpenOptions& options, Reporter& reporter)>;
using WriteFunction = std::function<bool(CKelodrawDoc& doc, const std::string& path,
                                         const SaveOptions& options, Reporter& reporter)>;

struct FileFormat {
    std::vector<std::string> extensions;  // lower case, with the dot: ".kel"
    ReadFunction read;                    // may be empty (write-only format)
    WriteFunction write;                  // may be empty (read-only format)
};

void registerFileFormat(FileFormat format);
// The reader for every extension that no format claims (the reader plug-ins).
// Empty: such files are refused with "このファイルタイプには対応していません。".
void setFallbackReader(ReadFunction read);
const FileFormat* formatForPath(const std::string& path);

// Lower-case extension of a path with its dot ("" when there is none).
std::string fileExtension(const std::string& path);
// The file name without its folder and its extension ("/a/b.png" → "b").
std::string fileBaseName(const std::string& path);

// Opens `path` with the reader of its extension (compared without regard to
// case), or the fallback reader. The documents' content-valid flag takes the
// reader's result; on failure `result` is empty.
bool openByExtension(const std::string& path, OpenResult& result, const OpenOptions& options,
                     Reporter& reporter);
// Saves with the writer of the extension; an extension without one gives
// "形式を判別出来ませんでした(%s)" (the path) captioned "KELO" and fails.
bool saveByExtension(CKelodrawDoc& doc, const std::string& path, const SaveOptions& options,
                     Reporter& reporter);

} // namespace kelo
