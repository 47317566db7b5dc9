#include "kelo/document/formats/SixteenColourRule.h"

#include "kelo/base/Reporter.h"

#include <algorithm>

namespace kelo {

namespace {
constexpr const char* kQuestion =
    "画像もしくはパレットに16色以上の情報が含まれています。\n16色で保存しますか？\n\n"
    "「はい」･･･16色以上の情報を破棄し、16色で保存\n「いいえ」･･･256色で保存\n「キャンセル」･･･保存しません";

bool isBlack(const PaletteEntry& e) { return e.red == 0 && e.green == 0 && e.blue == 0; }
} // namespace

bool qualifiesForSixteenColours(const CKelodrawDoc& doc, const Plane& flat, int keepIndex) {
    if (std::any_of(flat.begin(), flat.end(), [keepIndex](std::uint8_t v) { return v >= 16 && v != keepIndex; }))
        return false;
    for (int i = 16; i < 256; ++i)
        if (i != keepIndex && !isBlack(doc.palette[i])) return false;
    return true;
}

bool applySixteenColourRule(CKelodrawDoc& doc, Plane& flat, bool interactive, Reporter& reporter, int keepIndex) {
    if (!doc.sixteenColour) return true;
    if (!qualifiesForSixteenColours(doc, flat, keepIndex)) {
        const Answer answer = interactive ? reporter.question(kQuestion, "KELO", true, MessageIcon::Warning) : Answer::No;
        if (answer == Answer::Cancel) return false;
        if (answer == Answer::No) {
            doc.sixteenColour = false;
            return true;
        }
    }
    for (std::uint8_t& v : flat)
        if (v >= 16 && v != keepIndex) v = 0;
    return true;
}

} // namespace kelo
