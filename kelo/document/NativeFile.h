#pragma once
// The editor's own layered file ".kel": size, palette, transparent colour index
// and every layer (name, visible flag, compressed plane).
//
// Layout (little-endian): "KELO" + six bytes 0, width (i32), height (i32),
// layer count (u16), transparent index (u8), 256 × (red, green, blue), then per
// layer from the top: 80 name bytes, visible flag (u8), the plane in the file
// form of CKeloCompList.
#include "kelo/document/FileDispatch.h"
#include "kelo/document/KelodrawDoc.h"

#include <string>

namespace kelo {

class Reporter;

namespace native_messages {
inline constexpr const char* kOpenFailed = "ファイルを開けませんでした。";
inline constexpr const char* kCreateFailed = "ファイルを作成出来ませんでした。";
inline constexpr const char* kWriteFailed = "ファイルの書き込みに失敗しました。";
inline constexpr const char* kBadLayerCount = "レイヤ数が正しくありません（%d）。\n読み込みを中止しました。";
inline constexpr const char* kBadSize = "画像サイズが正しくありません（%d x %d）。\n読み込みを中止しました。";
inline constexpr const char* kTruncated = "ファイルが途中で切れています。\n読み込みを中止しました。";
inline constexpr const char* kBackupStatus = "自動バックアップ - %s";
inline constexpr const char* kSavedStatus = "保存しました - %s";
} // namespace native_messages

// Reads a ".kel" path. A file that does not start with the native magic is
// imported as a KELO2 file, which may give several documents (at most
// `windowRoom`, see Kelo2Import.h). On failure the message has been shown
// (captioned with the path, or the allocation routine's for planes that
// cannot be had) and `result` gets nothing. Only a regular file is read.
//
// Refused: a layer count of 0 or above 128, a width or height that is not
// 1 to 4000, a file that ends before its layers do (the header, a name
// block, or fewer run or literal bytes than a plane's counts say). More
// planes than the machine's memory holds get the allocation routine's
// message with the label "CreateLayer()". A plane's runs and literals are
// decoded as stored (see KeloCompList.h): never past the plane's end, and a
// plane that they do not fill keeps zeros in the rest.
bool readNativeFile(const std::string& path, OpenResult& result, Reporter& reporter,
                    int windowRoom = kWindowLimit);

// Writes the document through AtomicFile: a failed write (full disk, size
// limit) leaves the old file as it was and no temporary file. backup false: the normal save, finishing with the
// after-save steps (path, modified flag, "保存しました - %s"); backup true: an
// automatic backup, which only reports "自動バックアップ - %s" in the status bar
// and leaves the document as it is.
bool writeNativeFile(CKelodrawDoc& doc, const std::string& path, bool backup, Reporter& reporter);

// The after-save steps for a save under `path` (the native save and any
// writer that saves the whole document). `keepKelPath` is the option
// "enable_kel_nochange": a document whose path ends in ".kel" then keeps it
// when saved under another extension.
void finishSave(CKelodrawDoc& doc, const std::string& path, Reporter& reporter, bool keepKelPath = false);

// Registers ".kel" with the open and save dispatch.
void registerNativeFormat();

} // namespace kelo
