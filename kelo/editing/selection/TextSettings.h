#pragma once
// The text dialog's choices in the settings store, section "Dialog\String".
// The text is one string value in which every line break is stored as
// "___LINE_END___".
#include "kelo/editing/selection/TextRenderer.h"

#include <string>
#include <string_view>
#include <vector>

namespace kelo {

class SettingsStore;

inline constexpr const char* kTextSection = "Dialog\\String";

std::string joinTextLines(const std::vector<std::string>& lines);
std::vector<std::string> splitTextLines(std::string_view stored);

TextStyle loadTextSpec(SettingsStore& store);
void saveTextSpec(SettingsStore& store, const TextStyle& style);

} // namespace kelo
