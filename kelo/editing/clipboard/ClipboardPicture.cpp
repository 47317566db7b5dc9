#include "kelo/editing/clipboard/ClipboardPicture.h"

#include "kelo/base/Reporter.h"

#include <algorithm>
#include <array>

namespace kelo {

bool ClipboardPicture::valid() const {
    if (width <= 0 || height <= 0) return false;
    const std::size_t n = std::size_t(width) * std::size_t(height);
    return indexed ? indices.size() == n : colours.size() == n;
}

bool acceptPictureSize(bool known, long long width, long long height, Reporter& reporter) {
    const char* refusal = nullptr;
    if (!known)
        refusal = "ビットマップオブジェクトの取得に失敗しました。";
    else if (width <= 0 || height <= 0)
        refusal = "ビットマップサイズが異常です。";
    else if (width > kMaxImageSide || height > kMaxImageSide)
        refusal = "画像サイズが大き過ぎます。";
    if (!refusal) return true;
    reporter.message(refusal, "KELO", MessageIcon::Warning);
    return false;
}

bool matchPicture(const ClipboardPicture& picture, NearestColour& nearest, Plane& out) {
    if (!picture.valid()) return false;
    const std::size_t n = std::size_t(picture.width) * std::size_t(picture.height);
    if (!allocate(out, n, "Paste", false)) return false;
    if (picture.indexed) {
        const std::array<std::uint8_t, 256> map = NearestColour::map(picture.palette, nearest.palette());
        for (std::size_t i = 0; i < n; ++i) out[i] = map[picture.indices[i]];
        return true;
    }
    // Runs of one colour are common in pictures: the last answer is kept.
    std::uint32_t last = 0xFFFFFFFFu;
    std::uint8_t index = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t c = picture.colours[i] & 0xFFFFFFu;
        if (c != last) {
            index = nearest.find(int(c >> 16), int((c >> 8) & 255), int(c & 255));
            last = c;
        }
        out[i] = index;
    }
    return true;
}

std::unique_ptr<CKelodrawDoc> documentFromPicture(const ClipboardPicture& picture, const Palette* chosen) {
    if (!picture.valid() || (!picture.indexed && !chosen)) return nullptr;
    auto doc = std::make_unique<CKelodrawDoc>();
    const Palette& palette = picture.indexed ? picture.palette : *chosen;
    if (!doc->initialise(picture.width, picture.height, palette, 0)) return nullptr;
    Plane& plane = doc->layer(0).plane;
    if (picture.indexed) {
        std::copy(picture.indices.begin(), picture.indices.end(), plane.begin());
    } else {
        NearestColour nearest(palette);
        if (!matchPicture(picture, nearest, plane)) return nullptr;
    }
    doc->transparentIndex = 0;
    doc->editLayer = 0;
    doc->modified = true;
    doc->contentValid = true;
    return doc;
}

} // namespace kelo
