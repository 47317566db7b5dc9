#pragma once
// Bringing a GIF into image documents: a single frame becomes one image; an
// animated GIF is laid out side by side in one image (mode 0), spread over
// layers (mode 1) or opened as one image per frame (mode 2).
#include "kelo/animation/gif/GifImage.h"
#include "kelo/document/FileDispatch.h"

#include <functional>
#include <string>

namespace kelo {

class Reporter;
class SettingsStore;

// The choices of the import dialog, stored under "Dialog\AnmGifImport".
struct GifImportSettings {
    int readMode = 0;                 // "m_nReadMode": 0 side by side, 1 layers, 2 windows
    std::string imageWidth = "640";   // "m_strImageWidth": width of the side-by-side image
    bool updateAnmFrame = false;      // "m_bUpdateAnmFrame": frame records for the animation
};

// What the dialog shows about the file.
struct GifFileInfo {
    int frameCount = 0;
    int screenWidth = 0, screenHeight = 0;
    bool globalTable = false;
    bool localTables = false;  // some frame has its own table
    std::string comment;       // UTF-8
};

inline constexpr const char* kGifImportSection = "Dialog\\AnmGifImport";

GifFileInfo describeGif(const CGifImage& gif);
// The information text, one "\r\n"-terminated line per item.
std::string gifFileInfoText(const GifFileInfo& info);

// The stored settings (defaults when there is no settings store).
GifImportSettings loadGifImportSettings(SettingsStore* store);
void storeGifImportSettings(SettingsStore* store, const GifImportSettings& settings);

// Asks whether frames with their own tables may be matched to the common
// palette (asked on OK when the mode is not 2). True for Yes.
bool confirmLocalTables(Reporter& reporter);

// The dialog, installed by the user interface at start. It gets the file
// information and the stored settings, lets the user change them (asking
// confirmLocalTables itself on OK) and returns false on Cancel.
using GifImportPrompt = std::function<bool(const GifFileInfo& info, GifImportSettings& settings, Reporter& reporter)>;
void setGifImportPrompt(GifImportPrompt prompt);
const GifImportPrompt& gifImportPrompt();

// Builds documents from a GIF that has been read. With more than one frame
// the settings come from the installed prompt (interactive), else from the
// store; in batch mode (not interactive) the mode of `options` with the
// default width is used and nothing is asked.
bool importGif(const CGifImage& gif, const std::string& path, OpenResult& result, const OpenOptions& options,
               Reporter& reporter);

// Importing with settings already decided (no dialog, no question). Mode 2
// opens at most `windowRoom` images.
bool importGifWith(const CGifImage& gif, const std::string& path, const GifImportSettings& settings,
                   OpenResult& result, Reporter& reporter, int windowRoom = kWindowLimit);

// The reader of the open dispatch for ".gif".
bool readGifDocument(const std::string& path, OpenResult& result, const OpenOptions& options, Reporter& reporter);

} // namespace kelo
