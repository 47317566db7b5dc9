#pragma once
// The one place that knows every file format linked into the editor.

namespace kelo {

// Registers every format the editor knows with the open and save dispatch.
// Safe to call more than once.
void registerBuiltinFormats();

} // namespace kelo
