#pragma once
// The magnifier's functions: every action a hotkey, a menu item, a shortcut
// or a second start can name, as a keyword and an option text.
//
// A function code holds the option kind in its high byte and the operation
// (Operations.h) in its low byte. The kinds:
//   0 none, 1 switch (ON/OFF/TOGGLE), 2 shape (RECT/ELLIPTIC), 3 absolute
//   number, 4 relative number, 5 position name.
// The rows are in operation order, the set row of a pair before its adjust
// row (which repeats the keyword); the last row is "no function" (code 0).
//
// Option texts (upper and lower case are equal):
//   switch    "ON"/"TRUE" → ON, "OFF"/"FALSE" → OFF, anything else → TOGGLE
//   shape     "RECT"/"BOX" → 0, "ELLIPTIC"/"CIRCLE" → 1, anything else → 0
//   number    a leading "=" is skipped; then a signed integer with "0x"
//             (hexadecimal) or a leading "0" (octal); a text that begins with
//             "+" or "-" names the adjust row and gives the signed amount
//   position  a position name (NamedPositions.h); an unknown name gives 0
// Written: "ON"/"OFF"/"TOGGLE", "RECT"/"ELLIPTIC", set values "=%d" (the line
// colour "=0x%08X"), adjust values "+%d" from 0 up and "%d" below, positions
// by name.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vistrel {

enum OptionKind : int {
    kOptionNone = 0,
    kOptionSwitch = 1,
    kOptionShape = 2,
    kOptionSet = 3,
    kOptionAdjust = 4,
    kOptionPosition = 5,
};

struct FunctionInfo {
    const char* keyword;      // "" for the last row
    int code;                 // kind << 8 | operation
    const char* caption;      // shown in menus and dialogs
    const char* description;  // shown in dialogs

    int operation() const { return code & 0xFF; }
    OptionKind kind() const { return OptionKind(code >> 8); }
};

// One function with its option value: what a hotkey, a menu item or a
// command-line token runs.
struct FunctionCall {
    int code = 0;
    std::int32_t value = 0;
    friend bool operator==(const FunctionCall&, const FunctionCall&) = default;
};

const std::vector<FunctionInfo>& functionTable();
// The row of a code; the "no function" row for an unknown code.
const FunctionInfo& functionByCode(int code);
// The row of an operation number (Operations.h); "no function" when unknown.
const FunctionInfo& functionByOperation(int operation);

// A keyword and its option text as a call. An unknown keyword is code 0.
FunctionCall parseFunction(std::string_view keyword, std::string_view option);
// The option text of a call, as stored in files and command lines.
std::string optionText(const FunctionCall& call);
// The option text as dialogs show it ("有効", "四角形", position captions).
std::string optionCaption(const FunctionCall& call);

// Option value parsers (see above).
std::int32_t parseSwitch(std::string_view text);
std::int32_t parseShape(std::string_view text);
std::int32_t parseNumber(std::string_view text);
std::int32_t parsePosition(std::string_view text);

// "/KEYWORD" or "/KEYWORD:option" for a call (shortcuts).
std::string commandToken(const FunctionCall& call);
// The calls of a command line: every argument of the form "/KEYWORD" or
// "/KEYWORD:option", in order. Empty when the first argument does not begin
// with "/".
std::vector<FunctionCall> parseCommandLine(const std::vector<std::string>& args);

} // namespace vistrel
