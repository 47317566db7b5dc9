#include "kelo/editing/clipboard/SelectionFile.h"

#include "kelo/base/AtomicFile.h"
#include "kelo/base/InputFile.h"
#include "kelo/base/Reporter.h"
#include "kelo/document/KeloCompList.h"
#include "kelo/base/LittleEndian.h"
#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/editing/selection/ViewSelection.h"

#include <algorithm>
#include <cstring>

namespace kelo {
namespace {

constexpr char kMagic[10] = {'K', 'E', 'L', 'O', ' ', 'S', 'E', 'L', 0, 0};
constexpr std::size_t kHeaderBytes = 26;

bool broken(const std::string& path, Reporter& reporter) {
    reporter.message("ファイルが壊れています。", path, MessageIcon::Warning);
    return false;
}

bool withinReach(long long v) { return v >= -kSelectionFileReach && v <= kSelectionFileReach; }

} // namespace

bool saveSelectionFile(const std::string& path, const CanvasRect& bounds, const Plane& enable, Reporter& reporter) {
    CKeloCompList compression;
    if (!compression.compress(enable.data(), enable.size())) return false;
    std::vector<std::uint8_t> data(kHeaderBytes);
    data.reserve(kHeaderBytes + compression.fileFormSize());
    std::copy(kMagic, kMagic + sizeof kMagic, data.begin());
    const int corners[4] = {bounds.left, bounds.top, bounds.right, bounds.bottom};
    for (int i = 0; i < 4; ++i) le::put32(&data[10 + 4 * std::size_t(i)], std::uint32_t(corners[i]));
    compression.appendFileForm(data);
    if (writeFileAtomically(path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size())))
        return true;
    reporter.message("ファイルを作成出来ませんでした。", path, MessageIcon::Warning);
    return false;
}

bool readSelectionFile(const std::string& path, SelectionFileShape& out, Reporter& reporter) {
    InputFile file(path);
    std::FILE* f = file.stream();
    if (!f) {
        reporter.message("ファイルを開けませんでした。", path, MessageIcon::Warning);
        return false;
    }
    std::uint8_t head[kHeaderBytes] = {};
    const std::size_t got = std::fread(head, 1, sizeof head, f);
    // The name is compared as text: it ends at the first zero byte.
    if (got < sizeof kMagic || std::memchr(head, 0, sizeof kMagic) == nullptr ||
        std::strcmp(reinterpret_cast<const char*>(head), "KELO SEL") != 0)
        return broken(path, reporter);
    if (got < kHeaderBytes) return broken(path, reporter);
    const auto corner = [&](int i) { return (long long)std::int32_t(le::get32(head + 10 + 4 * i)); };
    const long long left = corner(0), top = corner(1), right = corner(2), bottom = corner(3);
    const long long width = right - left + 1, height = bottom - top + 1;
    if (width < 1 || height < 1 || width > kMaxSelectionFileSide || height > kMaxSelectionFileSide ||
        !withinReach(left) || !withinReach(top) || !withinReach(right) || !withinReach(bottom))
        return broken(path, reporter);
    Plane enable;
    const std::size_t cells = std::size_t(width) * std::size_t(height);
    if (!allocate(enable, cells, "CSelectedShowArea::DataMalloc()", true)) return false;
    std::uint64_t remaining = file.size() > kHeaderBytes ? file.size() - kHeaderBytes : 0;
    switch (decompressFromFile(f, enable.data(), cells, remaining)) {
    case DecodeResult::Ok: break;
    case DecodeResult::OutOfMemory: return false;
    default: return broken(path, reporter);
    }
    for (std::uint8_t& e : enable) e = e != 0 ? 1 : 0;
    out.bounds = {int(left), int(top), int(right), int(bottom)};
    out.enable = std::move(enable);
    return true;
}

bool saveViewSelection(CKelodrawView& view, const std::string& path) {
    const CSelectedShowArea& area = view.selection().area();
    if (!area.exists()) return false;
    return saveSelectionFile(path, area.bounds(), area.enable(), view.reporter());
}

bool loadViewSelection(CKelodrawView& view, const std::string& path) {
    SelectionFileShape shape;
    if (!readSelectionFile(path, shape, view.reporter())) return false;
    ViewSelection& selection = view.selection();
    SelectionState state;
    state.exists = true;
    state.bounds = shape.bounds;
    if (!selection.area().makePlanes(state.planes, shape.bounds.width(), shape.bounds.height(),
                                     "CSelectedShowArea::DataMalloc()"))
        return false;
    state.planes.enable = std::move(shape.enable);
    view.finishOpenWork();
    return selection.setSelection(30, std::move(state), false);
}

} // namespace kelo
