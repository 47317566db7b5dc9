#include "vistrel/DesktopShortcut.h"

#include <sys/stat.h>

#include "kelo/base/AtomicFile.h"

namespace vistrel {
namespace {

// Characters that make an Exec argument need quotes.
constexpr const char* kReserved = " \t\n\"'\\><~|&;$*?#()`";

} // namespace

std::string execArgument(const std::string& arg) {
    std::string out;
    const bool quote = arg.empty() || arg.find_first_of(kReserved) != std::string::npos;
    for (char c : arg) {
        if (c == '%') {
            out += "%%";  // a field code otherwise
        } else if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) {
            // Escaped for the quoting, then the backslash again for the value.
            out += c == '\\' ? "\\\\\\\\" : std::string("\\\\") + c;
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return quote ? "\"" + out + "\"" : out;
}

std::string desktopEntryText(const std::string& program, const FunctionCall& call) {
    const FunctionInfo& f = functionByCode(call.code);
    std::string name = std::string("Vistrel - ") + f.caption;
    const std::string option = optionCaption(call);
    if (!option.empty()) name += " " + option;
    std::string text = "[Desktop Entry]\n";
    text += "Type=Application\n";
    text += "Name=" + name + "\n";
    text += "Comment=" + std::string(f.description) + "\n";
    text += "Exec=" + execArgument(program) + " " + execArgument(commandToken(call)) + "\n";
    text += "Terminal=false\n";
    return text;
}

bool writeDesktopShortcut(const std::string& path, const std::string& program, const FunctionCall& call) {
    if (!kelo::writeFileAtomically(path, desktopEntryText(program, call))) return false;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    return ::chmod(path.c_str(), st.st_mode | S_IXUSR) == 0;
}

} // namespace vistrel
