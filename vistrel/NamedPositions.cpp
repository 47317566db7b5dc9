#include "vistrel/NamedPositions.h"

#include "kelo/base/ProfileFile.h"

namespace vistrel {
namespace {

struct Part {
    const char* name;
    const char* caption;  // the side, after "ｳｲﾝﾄﾞｳの" or "モニターの"
    std::uint16_t code;
};

const Part kWindowH[] = {{"W_LO", "左外", 9}, {"W_LI", "左内", 8}, {"W_CT", "左右中央", 12},
                         {"W_RI", "右内", 10}, {"W_RO", "右外", 11}};
const Part kWindowV[] = {{"W_TO", "上外", 9}, {"W_TI", "上内", 8}, {"W_MD", "上下中央", 12},
                         {"W_BI", "下内", 10}, {"W_BO", "下外", 11}};
const Part kMonitorH[] = {{"M_LI", "左", 0}, {"M_CT", "左右中央", 4}, {"M_RI", "右", 2}};
const Part kMonitorV[] = {{"M_TI", "上", 0}, {"M_MD", "上下中央", 4}, {"M_BI", "下", 2}};

constexpr const char* kWindowPrefix = "ｳｲﾝﾄﾞｳの";
constexpr const char* kMonitorPrefix = "モニターの";

std::int32_t pack(std::uint16_t h, std::uint16_t v) { return std::int32_t((std::uint32_t(h) << 16) | v); }

template <std::size_t NH, std::size_t NV>
void addSingles(std::vector<NamedPosition>& out, const Part (&h)[NH], const Part (&v)[NV], const char* prefix) {
    // Horizontal and vertical names alternate as in the reference table.
    for (std::size_t i = 0; i < NH; ++i) {
        out.push_back({h[i].name, std::string(prefix) + h[i].caption, pack(h[i].code, kPositionUnchanged)});
        out.push_back({v[i].name, std::string(prefix) + v[i].caption, pack(kPositionUnchanged, v[i].code)});
    }
}

template <std::size_t NH, std::size_t NV>
void addPairs(std::vector<NamedPosition>& out, const Part (&h)[NH], const Part (&v)[NV], const char* prefix) {
    for (const Part& a : h)
        for (const Part& b : v)
            out.push_back({std::string(a.name) + "-" + b.name, std::string(prefix) + a.caption + "・" + b.caption,
                           pack(a.code, b.code)});
}

} // namespace

const std::vector<NamedPosition>& namedPositions() {
    static const std::vector<NamedPosition> table = [] {
        std::vector<NamedPosition> t;
        addSingles(t, kWindowH, kWindowV, kWindowPrefix);
        addSingles(t, kMonitorH, kMonitorV, kMonitorPrefix);
        addPairs(t, kWindowH, kWindowV, kWindowPrefix);
        addPairs(t, kMonitorH, kMonitorV, kMonitorPrefix);
        return t;
    }();
    return table;
}

std::optional<std::int32_t> positionValue(std::string_view name) {
    for (const NamedPosition& p : namedPositions())
        if (kelo::equalsNoCase(p.name, name)) return p.value;
    return std::nullopt;
}

const NamedPosition* positionByValue(std::int32_t value) {
    for (const NamedPosition& p : namedPositions())
        if (p.value == value) return &p;
    return nullptr;
}

std::int32_t placeCoordinate(std::uint16_t code, std::int32_t refStart, std::int32_t refEnd, std::int32_t size) {
    if (code & kPosCentre) return refStart + (refEnd - refStart - size) / 2;
    if (code & kPosFar) return (code & kPosOutside) ? refEnd : refEnd - size;
    return (code & kPosOutside) ? refStart - size : refStart;
}

Point placeLupe(std::int32_t value, const Rect& lupe, const Rect& window, const Rect& monitor) {
    Point p{lupe.left, lupe.top};
    const std::uint16_t h = horizontalCode(value), v = verticalCode(value);
    if (h != kPositionUnchanged) {
        const Rect& ref = (h & kPosWindow) ? window : monitor;
        p.x = placeCoordinate(h, ref.left, ref.right, lupe.width());
    }
    if (v != kPositionUnchanged) {
        const Rect& ref = (v & kPosWindow) ? window : monitor;
        p.y = placeCoordinate(v, ref.top, ref.bottom, lupe.height());
    }
    return p;
}

} // namespace vistrel
