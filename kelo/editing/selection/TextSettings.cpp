#include "kelo/editing/selection/TextSettings.h"

#include "kelo/base/SettingsStore.h"

#include <algorithm>

namespace kelo {
namespace {
constexpr std::string_view kLineEnd = "___LINE_END___";
} // namespace

std::string joinTextLines(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) out += kLineEnd;
        out += lines[i];
    }
    return out;
}

std::vector<std::string> splitTextLines(std::string_view stored) {
    std::vector<std::string> lines;
    for (;;) {
        const std::size_t at = stored.find(kLineEnd);
        std::string line(stored.substr(0, at));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (at == std::string_view::npos) break;
        stored.remove_prefix(at + kLineEnd.size());
    }
    return lines;
}

TextStyle loadTextSpec(SettingsStore& s) {
    TextStyle t;
    t.lines = splitTextLines(s.readString(kTextSection, "m_edit_string_str", ""));
    t.face = s.readString(kTextSection, "m_font", "");
    t.height = std::clamp(int(s.readInt(kTextSection, "v_size", 12)), 1, 3999);
    t.width = std::clamp(int(s.readInt(kTextSection, "v_size2", 0)), 0, 3999);
    t.bold = s.readInt(kTextSection, "m_bold", 0) != 0;
    t.italic = s.readInt(kTextSection, "m_italic", 0) != 0;
    t.underline = s.readInt(kTextSection, "m_under", 0) != 0;
    t.strikeOut = s.readInt(kTextSection, "m_kill", 0) != 0;
    t.interval = std::clamp(int(s.readInt(kTextSection, "v_interval", 0)), -1000, 3999);
    t.align = std::clamp(int(s.readInt(kTextSection, "m_pos", 0)), 0, 2);
    t.fill = std::clamp(int(s.readInt(kTextSection, "m_color", 4)), 0, 4);
    return t;
}

void saveTextSpec(SettingsStore& s, const TextStyle& t) {
    s.writeString(kTextSection, "m_edit_string_str", joinTextLines(t.lines));
    s.writeString(kTextSection, "m_font", t.face);
    s.writeInt(kTextSection, "v_size", t.height);
    s.writeInt(kTextSection, "v_size2", t.width);
    s.writeInt(kTextSection, "m_bold", t.bold);
    s.writeInt(kTextSection, "m_italic", t.italic);
    s.writeInt(kTextSection, "m_under", t.underline);
    s.writeInt(kTextSection, "m_kill", t.strikeOut);
    s.writeInt(kTextSection, "v_interval", t.interval);
    s.writeInt(kTextSection, "m_pos", t.align);
    s.writeInt(kTextSection, "m_color", t.fill);
}

} // namespace kelo
