#pragma once
// The reader plug-ins: shared objects of the interface in ReaderPlugin.h,
// loaded from one folder, asked in load order about files that no built-in
// reader takes. Every call runs in the host process (PluginProcess.h), so a
// plug-in that crashes, hangs or answers nonsense gives a message and
// nothing else: no document is made from a call that did not end well.
//
// How a file is read (the open dispatch's fallback):
//   1. the file must open ("ファイルを開けませんでした。");
//   2. each plug-in in turn is asked whether it reads the file from byte 0,
//      then from byte 128; the first that does reads it, from there
//      ("このファイルタイプには対応していません。" when none does);
//   3. GetPicture: a result other than 0 gives "画像読み込みに失敗しました：
//      Spi error %d", missing blocks "画像の読み込みに失敗しました。";
//   4. the picture must have 1, 4 or 8 bits per pixel ("%dビットの画像には対応
//      していません。") and be at most 4000 on a side ("画像サイズが大き過ぎます。");
//      palette and pixels are taken as the BMP reader takes them.
// Any other failure of a call (a crash, no reply in time, a reply that does
// not hold together) gives "原因不明のエラーが発生しました。\nSPIプラグインが
// 壊れている可能性があります。\n\nプラグインを全て外した状態でリトライをお願いします".
#include "kelo/document/formats/FileFilters.h"
#include "kelo/document/formats/IndexedImage.h"
#include "kelo/document/formats/plugins/PluginProcess.h"

#include <string>
#include <vector>

namespace kelo {

class Reporter;

struct ReaderPluginInfo {
    std::string path;                   // the shared object
    std::string name;                   // information string 1
    std::vector<FileTypeFilter> types;  // strings 2 and 3, 4 and 5, …: pattern and description
};

inline constexpr const char* kPluginBroken =
    "原因不明のエラーが発生しました。\nSPIプラグインが壊れている可能性があります。\n\nプラグインを全て外した状態でリトライをお願いします";

// The plug-in folder for the option m_SpiDir: empty, the program's folder;
// a value starting with "/" as it is; anything else inside the program's folder.
std::string readerPluginFolder(const std::string& setting, const std::string& programFolder);

class ReaderPlugins {
public:
    explicit ReaderPlugins(PluginRunner runner = {}) : runner_(std::move(runner)) {}
    PluginRunner& runner() { return runner_; }

    // Loads every "*.so" file of `folder` in name order, in place of the
    // plug-ins loaded before. A file stays a plug-in when it has the three
    // entry points and at least four information strings, the first
    // starting with "00IN". Returns how many were loaded.
    int load(const std::string& folder);
    const std::vector<ReaderPluginInfo>& plugins() const { return plugins_; }
    // Every plug-in's file types, in load order.
    std::vector<FileTypeFilter> fileTypes() const;

    // Reads `path` with the first plug-in that takes it (see above).
    bool read(const std::string& path, IndexedImage& out, Reporter& reporter) const;

private:
    PluginRunner runner_;
    std::vector<ReaderPluginInfo> plugins_;
};

// Makes `plugins` the reader of every extension the built-in formats do not
// claim (null: such files are refused).
void useReaderPlugins(const ReaderPlugins* plugins);

// Turns a picture reply (GetPicture's information block and bits) into an
// image; false with the message for what is wrong with it. Exposed for tests.
bool pictureFromBlocks(const std::string& info, const std::string& bits, IndexedImage& out, const std::string& path,
                       Reporter& reporter);

} // namespace kelo
