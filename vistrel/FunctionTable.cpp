#include "vistrel/FunctionTable.h"

#include <cstdio>

#include "kelo/base/ProfileFile.h"
#include "vistrel/NamedPositions.h"
#include "vistrel/Operations.h"

namespace vistrel {
namespace {

constexpr int code(OptionKind kind, int operation) { return int(kind) << 8 | operation; }

const std::vector<FunctionInfo> kTable = {
    {"QUIT", code(kOptionNone, kOpQuit), "終了", "Vistrelを終了します。"},
    {"SHOWSETTING", code(kOptionNone, kOpShowSetting), "設定画面表示", "設定画面を表示します。"},
    {"SHOWPOSSIZE", code(kOptionNone, kOpShowPosSize), "位置・サイズ設定", "ルーペの位置とサイズを設定するウィンドウを表示します。"},
    {"SHOWKEY", code(kOptionNone, kOpShowKey), "キー割り当て", "ホットキーの割り当て画面を表示します。"},
    {"SHOWSHORTCUT", code(kOptionNone, kOpShowShortcut), "ショートカット作成", "機能を実行するショートカットを作成します。"},
    {"SHOWINFO", code(kOptionNone, kOpShowInfo), "バージョン情報", "バージョン情報を表示します。"},
    {"VISIBLE", code(kOptionSwitch, kOpVisible), "ルーペ表示", "ルーペを表示するかどうかを切り替えます。"},
    {"TOPMOST", code(kOptionSwitch, kOpTopmost), "常に手前に表示", "ルーペを常に手前に表示するかどうかを切り替えます。"},
    {"TOP", code(kOptionNone, kOpTop), "最前面に移動", "ルーペを一番手前に移動します。"},
    {"AUTOMOVE", code(kOptionSwitch, kOpAutoMove), "マウス追従", "ルーペがマウスに付いて動くかどうかを切り替えます。"},
    {"MOUSEPURSUIT", code(kOptionSwitch, kOpMousePursuit), "マウス周辺拡大", "マウスの周りを拡大するかどうかを切り替えます。"},
    {"SHOWCURSOR", code(kOptionSwitch, kOpShowCursor), "カーソル描画", "マウスカーソルを描画するかどうかを切り替えます。"},
    {"MOUSETRANS", code(kOptionSwitch, kOpMouseTrans), "マウス透過", "クリックをルーペの下に通すかどうかを切り替えます。"},
    {"TRANSDRAW", code(kOptionSwitch, kOpTransDraw), "半透明ウィンドウ描画", "半透明のウィンドウも描画するかどうかを切り替えます。"},
    {"SHAPE", code(kOptionShape, kOpShape), "ルーペ形状", "ルーペの形を設定します。"},
    {"LUPELINE", code(kOptionSwitch, kOpLupeLine), "枠線表示", "ルーペの枠線を描くかどうかを切り替えます。"},
    {"LUPEPOS", code(kOptionPosition, kOpLupePos), "ルーペ位置移動", "ルーペを指定の位置に移動します。"},
    {"LUPELEFT", code(kOptionSet, kOpLupeLeftSet), "ルーペX座標設定", "ルーペの左端の位置を設定します。"},
    {"LUPELEFT", code(kOptionAdjust, kOpLupeLeftAdjust), "ルーペX座標調整", "ルーペの左端の位置を増減します。"},
    {"LUPETOP", code(kOptionSet, kOpLupeTopSet), "ルーペY座標設定", "ルーペの上端の位置を設定します。"},
    {"LUPETOP", code(kOptionAdjust, kOpLupeTopAdjust), "ルーペY座標調整", "ルーペの上端の位置を増減します。"},
    {"LUPESIZE", code(kOptionSet, kOpLupeSizeSet), "ルーペサイズ設定", "ルーペの幅と高さを設定します。"},
    {"LUPESIZE", code(kOptionAdjust, kOpLupeSizeAdjust), "ルーペサイズ調整", "ルーペの幅と高さを増減します。"},
    {"LUPEWIDTH", code(kOptionSet, kOpLupeWidthSet), "ルーペ幅設定", "ルーペの幅を設定します。"},
    {"LUPEWIDTH", code(kOptionAdjust, kOpLupeWidthAdjust), "ルーペ幅調整", "ルーペの幅を増減します。"},
    {"LUPEHEIGHT", code(kOptionSet, kOpLupeHeightSet), "ルーペ高さ設定", "ルーペの高さを設定します。"},
    {"LUPEHEIGHT", code(kOptionAdjust, kOpLupeHeightAdjust), "ルーペ高さ調整", "ルーペの高さを増減します。"},
    {"LUPELINEWIDTH", code(kOptionSet, kOpLineWidthSet), "枠線幅設定", "枠線の太さを設定します。"},
    {"LUPELINEWIDTH", code(kOptionAdjust, kOpLineWidthAdjust), "枠線幅調整", "枠線の太さを増減します。"},
    {"LUPELINECOLOR", code(kOptionSet, kOpLineColorSet), "枠線色設定", "枠線の色を設定します。0xFFFFFFFFで反転色になります。"},
    {"ZOOM", code(kOptionSet, kOpZoomSet), "表示倍率設定", "縦横の表示倍率(%)を設定します。"},
    {"ZOOM", code(kOptionAdjust, kOpZoomAdjust), "表示倍率調整", "縦横の表示倍率(%)を増減します。"},
    {"ZOOMX", code(kOptionSet, kOpZoomXSet), "横倍率設定", "横の表示倍率(%)を設定します。"},
    {"ZOOMX", code(kOptionAdjust, kOpZoomXAdjust), "横倍率調整", "横の表示倍率(%)を増減します。"},
    {"ZOOMY", code(kOptionSet, kOpZoomYSet), "縦倍率設定", "縦の表示倍率(%)を設定します。"},
    {"ZOOMY", code(kOptionAdjust, kOpZoomYAdjust), "縦倍率調整", "縦の表示倍率(%)を増減します。"},
    {"REV_X", code(kOptionSwitch, kOpRevX), "左右反転", "左右を反転して表示するかどうかを切り替えます。"},
    {"REV_Y", code(kOptionSwitch, kOpRevY), "上下反転", "上下を反転して表示するかどうかを切り替えます。"},
    {"REV_COLOR", code(kOptionSwitch, kOpRevColor), "色反転", "色を反転して表示するかどうかを切り替えます。"},
    {"OFFSET_X", code(kOptionSet, kOpOffsetXSet), "横オフセット設定", "拡大する位置の横のずれを設定します。"},
    {"OFFSET_X", code(kOptionAdjust, kOpOffsetXAdjust), "横オフセット調整", "拡大する位置の横のずれを増減します。"},
    {"OFFSET_Y", code(kOptionSet, kOpOffsetYSet), "縦オフセット設定", "拡大する位置の縦のずれを設定します。"},
    {"OFFSET_Y", code(kOptionAdjust, kOpOffsetYAdjust), "縦オフセット調整", "拡大する位置の縦のずれを増減します。"},
    {"OFFSET_RESET", code(kOptionNone, kOpOffsetReset), "オフセット初期化", "拡大する位置のずれを元に戻します。"},
    {"TRANSPARENCY", code(kOptionSet, kOpTransparencySet), "透明度設定", "ルーペの透明度(0～254)を設定します。"},
    {"TRANSPARENCY", code(kOptionAdjust, kOpTransparencyAdjust), "透明度調整", "ルーペの透明度(0～254)を増減します。"},
    {"TIMER", code(kOptionSet, kOpTimerSet), "描画間隔設定", "描画の間隔(ミリ秒)を設定します。"},
    {"TIMER", code(kOptionAdjust, kOpTimerAdjust), "描画間隔調整", "描画の間隔(ミリ秒)を増減します。"},
    {"AUTOHIDE", code(kOptionSwitch, kOpAutoHide), "自動非表示", "マウスが止まったらルーペを隠すかどうかを切り替えます。"},
    {"AUTOHIDETIME", code(kOptionSet, kOpAutoHideTimeSet), "自動非表示時間設定", "ルーペを隠すまでの時間(ミリ秒)を設定します。"},
    {"AUTOHIDETIME", code(kOptionAdjust, kOpAutoHideTimeAdjust), "自動非表示時間調整", "ルーペを隠すまでの時間(ミリ秒)を増減します。"},
    {"", 0, "機能無し", "何もしません。"},
};

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool isOneOf(std::string_view text, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (kelo::equalsNoCase(text, w)) return true;
    return false;
}

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 99;
}

const FunctionInfo* findRow(std::string_view keyword, OptionKind kind) {
    for (const FunctionInfo& f : kTable)
        if (*f.keyword && kelo::equalsNoCase(f.keyword, keyword) && f.kind() == kind) return &f;
    return nullptr;
}

std::string formatted(const char* format, std::int32_t v) {
    char text[24];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

} // namespace

const std::vector<FunctionInfo>& functionTable() { return kTable; }

const FunctionInfo& functionByCode(int code) {
    for (const FunctionInfo& f : kTable)
        if (f.code == code) return f;
    return kTable.back();
}

const FunctionInfo& functionByOperation(int operation) {
    for (const FunctionInfo& f : kTable)
        if (f.code != 0 && f.operation() == operation) return f;
    return kTable.back();
}

std::int32_t parseSwitch(std::string_view text) {
    text = trimBlanks(text);
    if (isOneOf(text, {"ON", "TRUE"})) return kSwitchOn;
    if (isOneOf(text, {"OFF", "FALSE"})) return kSwitchOff;
    return kSwitchToggle;
}

std::int32_t parseShape(std::string_view text) {
    text = trimBlanks(text);
    return isOneOf(text, {"ELLIPTIC", "CIRCLE"}) ? 1 : 0;
}

std::int32_t parseNumber(std::string_view text) {
    text = trimBlanks(text);
    if (!text.empty() && text.front() == '=') text.remove_prefix(1);
    text = trimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && text.size() > 2 &&
        digitValue(text[2]) < 16) {
        base = 16;
        text.remove_prefix(2);
    } else if (text.size() >= 2 && text[0] == '0') {
        base = 8;
    }
    std::uint32_t value = 0;
    for (char c : text) {
        const int d = digitValue(c);
        if (d >= base) break;
        value = value * std::uint32_t(base) + std::uint32_t(d);
    }
    return std::int32_t(negative ? 0u - value : value);
}

std::int32_t parsePosition(std::string_view text) { return positionValue(trimBlanks(text)).value_or(0); }

FunctionCall parseFunction(std::string_view keyword, std::string_view option) {
    keyword = trimBlanks(keyword);
    const FunctionInfo* row = nullptr;
    for (const FunctionInfo& f : kTable)
        if (*f.keyword && kelo::equalsNoCase(f.keyword, keyword)) {
            row = &f;
            break;
        }
    if (!row) return {};
    switch (row->kind()) {
    case kOptionNone: return {row->code, 0};
    case kOptionSwitch: return {row->code, parseSwitch(option)};
    case kOptionShape: return {row->code, parseShape(option)};
    case kOptionPosition: return {row->code, parsePosition(option)};
    case kOptionSet:
    case kOptionAdjust: {
        const std::string_view t = trimBlanks(option);
        const bool relative = !t.empty() && (t.front() == '+' || t.front() == '-');
        const FunctionInfo* adjust = findRow(keyword, kOptionAdjust);
        const FunctionInfo* chosen = relative && adjust ? adjust : row;
        return {chosen->code, parseNumber(t)};
    }
    }
    return {};
}

std::string optionText(const FunctionCall& call) {
    const FunctionInfo& f = functionByCode(call.code);
    switch (f.kind()) {
    case kOptionNone: return "";
    case kOptionSwitch: return call.value == kSwitchOn ? "ON" : call.value == kSwitchOff ? "OFF" : "TOGGLE";
    case kOptionShape: return call.value == 1 ? "ELLIPTIC" : "RECT";
    case kOptionPosition: {
        const NamedPosition* p = positionByValue(call.value);
        return p ? p->name : "";
    }
    case kOptionSet: return formatted(f.operation() == kOpLineColorSet ? "=0x%08X" : "=%d", call.value);
    // "+0": a bare "0" would be read back as the set row.
    case kOptionAdjust: return formatted(call.value < 0 ? "%d" : "+%d", call.value);
    }
    return "";
}

std::string optionCaption(const FunctionCall& call) {
    const FunctionInfo& f = functionByCode(call.code);
    switch (f.kind()) {
    case kOptionSwitch: return call.value == kSwitchOn ? "有効" : call.value == kSwitchOff ? "無効" : "反転";
    case kOptionShape: return call.value == 1 ? "円形" : "四角形";
    case kOptionPosition: {
        const NamedPosition* p = positionByValue(call.value);
        return p ? p->caption : "";
    }
    default: return optionText(call);
    }
}

std::string commandToken(const FunctionCall& call) {
    const FunctionInfo& f = functionByCode(call.code);
    std::string token = std::string("/") + f.keyword;
    const std::string option = optionText(call);
    if (!option.empty()) token += ":" + option;
    return token;
}

std::vector<FunctionCall> parseCommandLine(const std::vector<std::string>& args) {
    std::vector<FunctionCall> calls;
    if (args.empty() || args.front().empty() || args.front().front() != '/') return calls;
    for (const std::string& a : args) {
        if (a.empty() || a.front() != '/') continue;
        const std::string_view token = std::string_view(a).substr(1);
        const std::size_t colon = token.find(':');
        calls.push_back(colon == std::string_view::npos ? parseFunction(token, "")
                                                        : parseFunction(token.substr(0, colon), token.substr(colon + 1)));
    }
    return calls;
}

} // namespace vistrel
