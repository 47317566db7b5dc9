#pragma once
// Finding and loading the editor library (libkelo-editor.so): first beside
// the program, then in ../lib/kelo relative to it (the installed layout).
#include <string>

namespace kelo {

using EditorEntry = int (*)(int argc, char* argv[]);

inline constexpr const char* kEditorLibraryName = "libkelo-editor.so";

// The folders searched, in order, for a program at `programPath`.
std::string editorLibraryBeside(const std::string& programPath);
std::string editorLibraryInstalled(const std::string& programPath);

// The editor's entry, or null with `error` saying why.
EditorEntry loadEditor(std::string& error);

} // namespace kelo
