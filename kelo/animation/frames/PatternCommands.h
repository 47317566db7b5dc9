#pragma once
// The frame window's commands that work on whole patterns, and the check of
// its settings dialog, with their questions and messages.
#include "kelo/animation/frames/AnmPatternSet.h"

namespace kelo {

class Reporter;
struct AnimationFrameWindowSettings;

// "新規作成" of the file menu: with two or more patterns asks
// kClearAllQuestion first; on Yes (or with at most one pattern) every
// pattern goes and one new empty pattern is made. False when the user said No.
bool newAnimation(AnmPatternSet& set, Reporter& reporter);
// "新規作成" of the pattern menu: appends a pattern and makes it current;
// kNoMorePatterns at 512. False when refused.
bool newPattern(AnmPatternSet& set, Reporter& reporter);
// "削除" of the pattern menu: removes the current pattern.
void deleteCurrentPattern(AnmPatternSet& set);

// The settings dialog's values: the preset capture size and the row height
// must each be at least 24 (messages kPresetTooSmall, kRowTooSmall). False
// when a value is refused.
bool checkFrameWindowSettings(const AnimationFrameWindowSettings& settings, Reporter& reporter);

} // namespace kelo
