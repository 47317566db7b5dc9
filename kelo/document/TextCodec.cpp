#include "kelo/document/TextCodec.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>

namespace kelo {
namespace {

// Converts one whole input with a fresh state; returns false when the input
// has a sequence that does not convert.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    bool convert(std::string_view in, std::string& out) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        out.clear();
        char buffer[256];
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        while (srcLeft > 0) {
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            const std::size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, dst - buffer);
            if (r == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
        }
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
        out.append(buffer, dst - buffer);
        return true;
    }

private:
    iconv_t cd_;
};

std::mutex g_mutex;

std::size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

bool isCp932Lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

} // namespace

std::string cp932ToUtf8(std::string_view bytes) {
    std::lock_guard lock(g_mutex);
    static Converter whole("UTF-8", "CP932");
    std::string out;
    if (whole.ok() && whole.convert(bytes, out)) return out;
    // Character by character, so one bad sequence costs only itself.
    out.clear();
    std::string piece;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = (isCp932Lead(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size()) ? 2 : 1;
        if (whole.ok() && whole.convert(bytes.substr(i, n), piece))
            out += piece;
        else
            out += "\xEF\xBF\xBD";
        i += n;
    }
    return out;
}

std::string utf8ToCp932(std::string_view utf8, std::size_t maxBytes) {
    std::lock_guard lock(g_mutex);
    static Converter single("CP932", "UTF-8");
    std::string out;
    std::string piece;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t n = utf8Length(static_cast<unsigned char>(utf8[i]));
        if (i + n > utf8.size()) n = utf8.size() - i;
        if (!(single.ok() && single.convert(utf8.substr(i, n), piece)) || piece.empty()) piece = "?";
        if (maxBytes != std::string::npos && out.size() + piece.size() > maxBytes) break;
        out += piece;
        i += n;
    }
    return out;
}

} // namespace kelo
