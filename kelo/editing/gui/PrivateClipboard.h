#pragma once
// The editor's private record (kelo/base/PrivateClipboard.h) on the desktop
// clipboard.
#include <optional>
#include <string>
#include <string_view>

namespace kelo {

// Replaces the clipboard's content with the record. False when the
// clipboard cannot be had.
bool putPrivateRecord(std::string_view block);

// The record on the clipboard; nothing when the clipboard cannot be had or
// holds no record of this program.
std::optional<std::string> takePrivateRecord();

} // namespace kelo
