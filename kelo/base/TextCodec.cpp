#include "kelo/base/TextCodec.h"

#include <iconv.h>
#include <locale.h>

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
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    bool convert(std::string_view in, std::string& out) {
        out.clear();
        if (!ok()) return false;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char buffer[256];
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        while (srcLeft > 0) {
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            const std::size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, dst - buffer);
            if (r == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
            // With transliteration iconv counts replaced characters in r; a
            // "?" it made up for a character is not a conversion.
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

// Transliteration follows the character type of the calling thread's locale;
// the C locale knows almost none, so it runs under C.UTF-8 for this thread
// only (the program's own locale is never changed).
class Utf8CharacterLocale {
public:
    Utf8CharacterLocale() {
        static const locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
        if (loc != locale_t(0)) previous_ = uselocale(loc);
    }
    ~Utf8CharacterLocale() {
        if (previous_ != locale_t(0)) uselocale(previous_);
    }

private:
    locale_t previous_ = locale_t(0);
};

bool isCp932TrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

// Length of the well-formed UTF-8 character at s[i], or 0 when it is not one.
std::size_t utf8Char(std::string_view s, std::size_t i) {
    const unsigned char lead = static_cast<unsigned char>(s[i]);
    std::size_t n;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) n = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) n = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) n = 4;
    else return 0;
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    return n;
}

} // namespace

bool isCp932LeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

std::string cp932ToUtf8(std::string_view bytes) {
    std::lock_guard lock(g_mutex);
    static Converter whole("UTF-8", "CP932");
    std::string out;
    if (whole.convert(bytes, out)) return out;
    // Character by character, so one bad sequence costs only itself.
    out.clear();
    std::string piece;
    for (std::size_t i = 0; i < bytes.size();) {
        // A lead byte with a proper trail byte is one character even when the
        // pair is unassigned; a lead byte without one stands alone.
        const bool pair = isCp932LeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size() &&
                          isCp932TrailByte(static_cast<unsigned char>(bytes[i + 1]));
        const std::size_t n = pair ? 2 : 1;
        if (whole.convert(bytes.substr(i, n), piece))
            out += piece;
        else
            out += "\xEF\xBF\xBD";
        i += n;
    }
    return out;
}

std::string utf8ToCp932(std::string_view utf8, std::size_t maxBytes) {
    std::lock_guard lock(g_mutex);
    static Converter exact("CP932", "UTF-8");
    static Converter close("CP932//TRANSLIT", "UTF-8");
    std::string out;
    std::string piece;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t n = utf8Char(utf8, i);
        if (n == 0) {
            piece = "?";
            n = 1;
        } else if (!exact.convert(utf8.substr(i, n), piece) || piece.empty()) {
            Utf8CharacterLocale characters;
            if (!close.convert(utf8.substr(i, n), piece) || piece.empty()) piece = "?";
        }
        if (maxBytes != std::string::npos && out.size() + piece.size() > maxBytes) break;
        out += piece;
        i += n;
    }
    return out;
}

std::string cutCp932(std::string_view bytes, std::size_t maxBytes) {
    const std::size_t nul = bytes.find('\0');
    if (nul != std::string_view::npos) bytes = bytes.substr(0, nul);
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t n =
            (isCp932LeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size()) ? 2 : 1;
        if (i + n > maxBytes) break;
        i += n;
    }
    return std::string(bytes.substr(0, i));
}

} // namespace kelo
