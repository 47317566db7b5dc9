#include "kelo/animation/frames/PatternCommands.h"

#include "kelo/animation/frames/FrameMessages.h"
#include "kelo/base/AnimationWindowSettings.h"
#include "kelo/base/Reporter.h"

namespace kelo {

bool newAnimation(AnmPatternSet& set, Reporter& reporter) {
    if (set.patternCount() >= 2 &&
        reporter.question(anm::kClearAllQuestion, anm::kCaption, false, MessageIcon::Warning) != Answer::Yes)
        return false;
    set.clear();
    set.appendPattern();
    return true;
}

bool newPattern(AnmPatternSet& set, Reporter& reporter) {
    if (set.appendPattern() >= 0) return true;
    reporter.message(anm::kNoMorePatterns, anm::kCaption, MessageIcon::Warning);
    return false;
}

void deleteCurrentPattern(AnmPatternSet& set) { set.removePattern(set.current); }

bool checkFrameWindowSettings(const AnimationFrameWindowSettings& s, Reporter& reporter) {
    constexpr int kLeastPresetSide = 24;
    if (s.m_SAppWidth < kLeastPresetSide || s.m_SAppHeight < kLeastPresetSide) {
        reporter.message(anm::kPresetTooSmall, anm::kCaption, MessageIcon::Warning);
        return false;
    }
    if (s.m_Height < kFrameListMinRowHeight) {
        reporter.message(anm::kRowTooSmall, anm::kCaption, MessageIcon::Warning);
        return false;
    }
    return true;
}

} // namespace kelo
