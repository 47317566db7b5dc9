#pragma once
// Headless batch mode of the editor (no display, no Qt):
//
//   kelo --batch INPUT --save-as OUTPUT [--gif-mode 0|1|2]
//                [--layer N | --every-layer] [--spi-dir DIR]
//       opens INPUT and saves it as OUTPUT, both by extension (an INPUT no
//       built-in format reads goes to the reader plug-ins of DIR, by default
//       those that come with the editor). Further documents of a multi-image
//       INPUT are saved beside OUTPUT with "_001", "_002", … before its
//       extension. --layer N saves layer N alone (0 is the top), --every-layer
//       each layer i as OUTPUT without its last four characters, "_%03d" and
//       those four characters; both as the editor's per-layer saves do (8-bit
//       BMP or PNG, by OUTPUT's ending). All outputs are written to temporary
//       files first and renamed into place together once every one is
//       complete; a failed run leaves every file as it was.
//   kelo --info FILE [--gif-mode 0|1|2] [--spi-dir DIR]
//       prints a JSON array with one object per document of FILE.
//
// What the editor would show in a message box goes to the error stream.
// Nothing is ever asked: writers get SaveOptions::interactive = false.
// Exit status 0 on success, 1 on any failure, also when memory runs out (the
// allocation message, labelled "kelo --batch" or "kelo --info").
#include <iosfwd>
#include <string>

namespace kelo {

// True when the command line asks for batch mode (--batch or --info).
bool isBatchCommand(int argc, char** argv);

// Runs batch mode on the command line (argv[0] is the program) and returns
// the exit status. Output goes to std::cout and std::cerr.
int runBatch(int argc, char** argv);
// The same with chosen streams (for tests).
int runBatch(int argc, char** argv, std::ostream& out, std::ostream& err);

// OUTPUT with "_%03d" of `number` inserted before its extension
// ("a/b.png", 1 → "a/b_001.png"; no extension: appended).
std::string numberedPath(const std::string& path, int number);

class CKelodrawDoc;
// The --info object of one document (JSON text, no trailing newline).
std::string documentInfoJson(const CKelodrawDoc& doc);

} // namespace kelo
