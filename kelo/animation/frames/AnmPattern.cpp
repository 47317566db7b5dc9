#include "kelo/animation/frames/AnmPattern.h"

#include "kelo/animation/frames/FrameMessages.h"
#include "kelo/base/Reporter.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kelo {
namespace {

std::int32_t clampToInt32(std::int64_t v) {
    return std::int32_t(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

std::int32_t reach(std::int32_t dest, std::int32_t size) {
    return clampToInt32(std::clamp<std::int64_t>(std::int64_t(dest) + size, 0, kMaxAnimationSide));
}

} // namespace

int AnmPattern::selectedCount() const {
    return int(std::count_if(frames.begin(), frames.end(), [](const AnmFrame& f) { return f.selected; }));
}

std::vector<int> AnmPattern::selectedIndices() const {
    std::vector<int> out;
    for (int i = 0; i < frameCount(); ++i)
        if (frames[std::size_t(i)].selected) out.push_back(i);
    return out;
}

AnmFrame* AnmPattern::currentFrame() {
    return current >= 0 && current < frameCount() ? &frames[std::size_t(current)] : nullptr;
}

const AnmFrame* AnmPattern::currentFrame() const {
    return current >= 0 && current < frameCount() ? &frames[std::size_t(current)] : nullptr;
}

void AnmPattern::selectOnly(int index) {
    if (index < 0 || index >= frameCount()) return;
    clearSelection();
    frames[std::size_t(index)].selected = true;
    current = index;
    anchor = index;
}

void AnmPattern::selectAll() {
    for (AnmFrame& f : frames) f.selected = true;
}

void AnmPattern::clearSelection() {
    for (AnmFrame& f : frames) f.selected = false;
}

void AnmPattern::click(int index, bool control, bool shift) {
    if (index < 0 || index >= frameCount()) return;
    if (shift) {
        const int from = anchor >= 0 && anchor < frameCount() ? anchor : std::clamp(current, 0, frameCount() - 1);
        if (!control) clearSelection();
        for (int i = std::min(from, index); i <= std::max(from, index); ++i) frames[std::size_t(i)].selected = true;
        anchor = from;
        current = index;
        return;
    }
    if (control) {
        frames[std::size_t(index)].selected = !frames[std::size_t(index)].selected;
        current = index;
        anchor = index;
        return;
    }
    selectOnly(index);
}

void AnmPattern::insertFrame(int index, AnmFrame frame) {
    index = std::clamp(index, 0, frameCount());
    growSize(frame);
    frames.insert(frames.begin() + index, std::move(frame));
}

int AnmPattern::deleteSelected() {
    const std::size_t before = frames.size();
    std::erase_if(frames, [](const AnmFrame& f) { return f.selected; });
    const int removed = int(before - frames.size());
    anchor = -1;
    current = frames.empty() ? 0 : std::clamp(current, 0, frameCount() - 1);
    if (!frames.empty()) selectOnly(current);
    return removed;
}

void AnmPattern::growSize(const AnmFrame& frame) {
    width = std::max(width, reach(frame.destX, frame.width));
    height = std::max(height, reach(frame.destY, frame.height));
}

void recomputeAnimationSize(AnmPattern& pattern, Reporter& reporter) {
    if (pattern.frames.empty()) {
        pattern.width = pattern.height = 0;
        return;
    }
    std::int32_t minX = std::numeric_limits<std::int32_t>::max(), minY = minX;
    for (const AnmFrame& f : pattern.frames) {
        minX = std::min(minX, f.destX);
        minY = std::min(minY, f.destY);
    }
    if (minX < 0 || minY < 0) {
        for (AnmFrame& f : pattern.frames) {
            if (minX < 0) f.destX = clampToInt32(std::int64_t(f.destX) - minX);
            if (minY < 0) f.destY = clampToInt32(std::int64_t(f.destY) - minY);
        }
        reporter.message(anm::kNegativeShifted, anm::kCaption, MessageIcon::Information);
    }
    bool moved = false;
    for (AnmFrame& f : pattern.frames) {
        if (std::int64_t(f.destX) + f.width > kMaxAnimationSide) {
            f.destX = clampToInt32(std::int64_t(kMaxAnimationSide) - f.width);
            moved = true;
        }
        if (std::int64_t(f.destY) + f.height > kMaxAnimationSide) {
            f.destY = clampToInt32(std::int64_t(kMaxAnimationSide) - f.height);
            moved = true;
        }
    }
    if (moved) reporter.message(anm::kOverMaximum, anm::kCaption, MessageIcon::Information);
    pattern.width = pattern.height = 0;
    for (const AnmFrame& f : pattern.frames) pattern.growSize(f);
}

bool closeUpMargins(AnmPattern& pattern, Reporter& reporter) {
    if (pattern.frames.empty()) return false;
    std::int32_t minX = std::numeric_limits<std::int32_t>::max(), minY = minX;
    for (const AnmFrame& f : pattern.frames) {
        minX = std::min(minX, f.destX);
        minY = std::min(minY, f.destY);
    }
    if (minX == 0 && minY == 0) return false;
    for (AnmFrame& f : pattern.frames) {
        f.destX = clampToInt32(std::int64_t(f.destX) - minX);
        f.destY = clampToInt32(std::int64_t(f.destY) - minY);
    }
    recomputeAnimationSize(pattern, reporter);
    return true;
}

} // namespace kelo
