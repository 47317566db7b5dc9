#include "kelo/animation/frames/FrameClipboard.h"

#include "kelo/animation/frames/FrameMessages.h"
#include "kelo/animation/frames/OpenImageWindows.h"
#include "kelo/base/Allocation.h"
#include "kelo/base/PrivateClipboard.h"
#include "kelo/base/Reporter.h"

#include <algorithm>
#include <functional>
#include <new>

namespace kelo {
namespace {

template <class T>
void put(std::string& out, std::size_t at, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i) out[at + i] = char((std::uint64_t(value) >> (8 * i)) & 0xFF);
}

template <class T>
T get(std::string_view in, std::size_t at) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) v |= std::uint64_t(std::uint8_t(in[at + i])) << (8 * i);
    return T(v);
}

void appendFrameRecord(std::string& out, const AnmFrame& f) {
    const std::size_t at = out.size();
    out.append(kFrameRecordSize, '\0');
    put<std::uint32_t>(out, at + 0, std::uint32_t(f.srcX));
    put<std::uint32_t>(out, at + 4, std::uint32_t(f.srcY));
    put<std::uint32_t>(out, at + 8, std::uint32_t(f.width));
    put<std::uint32_t>(out, at + 12, std::uint32_t(f.height));
    put<std::uint32_t>(out, at + 16, std::uint32_t(f.destX));
    put<std::uint32_t>(out, at + 20, std::uint32_t(f.destY));
    put<std::uint32_t>(out, at + 24, std::uint32_t(f.delay));
    put<std::uint8_t>(out, at + 28, f.layerMode);
    put<std::uint8_t>(out, at + 29, f.colourKeyEnabled ? 1 : 0);
    put<std::uint8_t>(out, at + 30, f.colourKey);
    put<std::uint8_t>(out, at + 31, f.selected ? 1 : 0);
    put<std::uint16_t>(out, at + 32, f.layer);
    put<std::uint64_t>(out, at + 40, f.window);
    put<std::uint64_t>(out, at + 48, processSessionId());
}

AnmFrame frameRecordAt(std::string_view in, std::size_t at) {
    AnmFrame f;
    f.srcX = std::int32_t(get<std::uint32_t>(in, at + 0));
    f.srcY = std::int32_t(get<std::uint32_t>(in, at + 4));
    f.width = std::int32_t(get<std::uint32_t>(in, at + 8));
    f.height = std::int32_t(get<std::uint32_t>(in, at + 12));
    f.destX = std::int32_t(get<std::uint32_t>(in, at + 16));
    f.destY = std::int32_t(get<std::uint32_t>(in, at + 20));
    f.delay = std::int32_t(get<std::uint32_t>(in, at + 24));
    f.layerMode = get<std::uint8_t>(in, at + 28) ? kFrameLayerVisible : kFrameLayerSingle;
    f.colourKeyEnabled = get<std::uint8_t>(in, at + 29) != 0;
    f.colourKey = get<std::uint8_t>(in, at + 30);
    f.selected = get<std::uint8_t>(in, at + 31) != 0;
    f.layer = get<std::uint16_t>(in, at + 32);
    const bool ours = get<std::uint64_t>(in, at + 48) == processSessionId();
    f.window = ours ? get<std::uint64_t>(in, at + 40) : kNoWindow;
    return f;
}

// count records of 72 bytes from `at`; false when the count is below 1 or
// the block is too short for it.
bool readRecords(std::string_view block, std::size_t at, std::vector<AnmFrame>& frames) {
    if (block.size() < at + 4) return false;
    const std::int32_t count = std::int32_t(get<std::uint32_t>(block, at));
    at += 4;
    if (count < 1 || std::uint64_t(count) * kFrameRecordSize > block.size() - at) return false;
    frames.clear();
    frames.reserve(std::size_t(count));
    for (std::int32_t i = 0; i < count; ++i) frames.push_back(frameRecordAt(block, at + std::size_t(i) * kFrameRecordSize));
    return true;
}

std::optional<std::string> guardedCopy(const char* label, std::size_t size, const std::function<void(std::string&)>& fill) {
    try {
        std::string block;
        block.reserve(size);
        fill(block);
        return block;
    } catch (const std::bad_alloc&) {
        reportAllocationFailure(size, label);
        return std::nullopt;
    }
}

// Adds the valid frames at `position` (counting up), or at the end when
// position is negative; stops at the frame limit with its message. The
// added frames are selected, the others deselected.
int addValidFrames(AnmPattern& pattern, const OpenImageWindows& windows, std::vector<AnmFrame>& frames, int position,
                   Reporter& reporter) {
    bool cleared = false;
    int added = 0;
    for (AnmFrame& f : frames) {
        if (!isFrameValid(f, windows)) continue;
        if (pattern.full()) {
            reporter.message(anm::kNoMoreFrames, anm::kCaption, MessageIcon::Warning);
            break;
        }
        if (!cleared) {
            pattern.clearSelection();
            cleared = true;
        }
        f.selected = true;
        pattern.insertFrame(position < 0 ? pattern.frameCount() : position + added, std::move(f));
        ++added;
    }
    return added;
}

} // namespace

std::optional<std::string> copyFrames(const AnmPattern& pattern) {
    const std::vector<int> selected = pattern.selectedIndices();
    if (selected.empty()) return std::nullopt;
    const std::size_t size = kAnimationRecordNameField + 4 + selected.size() * kFrameRecordSize;
    return guardedCopy(anm::kCopyFrameLabel, size, [&](std::string& block) {
        block = startRecord(kFrameRecordName, kAnimationRecordNameField);
        block.append(4, '\0');
        put<std::uint32_t>(block, kAnimationRecordNameField, std::uint32_t(selected.size()));
        for (int i : selected) appendFrameRecord(block, pattern.frames[std::size_t(i)]);
    });
}

std::optional<std::string> copyPattern(const AnmPattern& pattern) {
    const std::size_t size =
        kAnimationRecordNameField + pattern.name.size() + 9 + pattern.frames.size() * kFrameRecordSize;
    return guardedCopy(anm::kCopyPatternLabel, size, [&](std::string& block) {
        block = startRecord(kPatternRecordName, kAnimationRecordNameField);
        const std::string_view name(pattern.name.c_str());  // up to a zero byte
        block.append(name);
        block.push_back('\0');
        const std::size_t at = block.size();
        block.append(8, '\0');
        put<std::uint32_t>(block, at, std::uint32_t(pattern.current));
        put<std::uint32_t>(block, at + 4, std::uint32_t(pattern.frames.size()));
        for (const AnmFrame& f : pattern.frames) appendFrameRecord(block, f);
    });
}

bool readFrameRecord(std::string_view block, std::vector<AnmFrame>& frames) {
    if (!hasRecordName(block, kFrameRecordName, kAnimationRecordNameField, kAnimationRecordNameField)) return false;
    return readRecords(block, kAnimationRecordNameField, frames);
}

bool readPatternRecord(std::string_view block, std::string& name, int& current, std::vector<AnmFrame>& frames) {
    if (!hasRecordName(block, kPatternRecordName, kAnimationRecordNameField, kAnimationRecordNameField)) return false;
    const std::size_t end = block.find('\0', kAnimationRecordNameField);
    if (end == std::string_view::npos || block.size() < end + 1 + 4) return false;
    name = std::string(block.substr(kAnimationRecordNameField, end - kAnimationRecordNameField));
    current = std::int32_t(get<std::uint32_t>(block, end + 1));
    return readRecords(block, end + 1 + 4, frames);
}

int pasteFrames(AnmPatternSet& set, const OpenImageWindows& windows, std::string_view block, PasteMode mode,
                Reporter& reporter) {
    std::vector<AnmFrame> frames;
    if (!readFrameRecord(block, frames)) {
        reporter.message(anm::kClipboardReadFailed, anm::kCaption, MessageIcon::Warning);
        return -1;
    }
    AnmPattern& pattern = set.ensurePattern();
    const int insertAt = mode == PasteMode::Insert ? std::clamp(pattern.current, 0, pattern.frameCount()) : -1;
    const int first = insertAt < 0 ? pattern.frameCount() : insertAt;
    const int added = addValidFrames(pattern, windows, frames, insertAt, reporter);
    if (added > 0) {
        pattern.anchor = first;
        pattern.current = insertAt < 0 ? first + added - 1 : std::min(insertAt + added, pattern.frameCount() - 1);
    }
    return added;
}

bool pastePattern(AnmPatternSet& set, const OpenImageWindows& windows, std::string_view block, PasteMode mode,
                  Reporter& reporter) {
    std::string name;
    int current = 0;
    std::vector<AnmFrame> frames;
    if (!readPatternRecord(block, name, current, frames)) {
        reporter.message(anm::kClipboardReadFailed, anm::kCaption, MessageIcon::Warning);
        return false;
    }
    if (set.full()) {
        reporter.message(anm::kNoMorePatterns, anm::kCaption, MessageIcon::Warning);
        return false;
    }
    const int position = set.currentPattern() ? set.current : set.patternCount();
    const int index = set.appendPattern(&name);
    AnmPattern& pattern = set.patterns[std::size_t(index)];
    for (AnmFrame& f : frames) {  // each keeps its recorded selection
        if (!isFrameValid(f, windows)) continue;
        if (pattern.full()) {
            reporter.message(anm::kNoMoreFrames, anm::kCaption, MessageIcon::Warning);
            break;
        }
        pattern.insertFrame(pattern.frameCount(), std::move(f));
    }
    pattern.current = pattern.frames.empty() ? 0 : std::clamp(current, 0, pattern.frameCount() - 1);
    pattern.anchor = -1;
    if (mode == PasteMode::Insert) set.movePattern(index, position);
    return true;
}

} // namespace kelo
