#pragma once
// The entry of the editor library (libkelo-editor.so): the whole windowed
// editor. The kelo program calls it through dlopen, so that batch mode starts
// without loading Qt and the window system.

extern "C" {
// Runs the editor with the program's command line; returns the exit status.
__attribute__((visibility("default"))) int kelo_editor_main(int argc, char* argv[]);
}
