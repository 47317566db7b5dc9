#pragma once
// The pattern set the frame window holds: up to 512 patterns in order, the
// current pattern, the defaults newly captured frames get, and the delay the
// player uses while the delay dialog previews one.
#include "kelo/animation/frames/AnmPattern.h"

#include <optional>
#include <string>
#include <vector>

namespace kelo {

struct AnmPatternSet {
    std::vector<AnmPattern> patterns;  // at most kMaxPatterns
    int current = -1;                  // the current pattern; -1 only while there is none
    FrameDefaults defaults;
    // While the delay dialog's "ﾌﾟﾚﾋﾞｭｰ(&P)" is on: the delay the player uses
    // for every frame instead of the frames' own (until the dialog closes).
    std::optional<std::int32_t> previewDelay;

    int patternCount() const { return int(patterns.size()); }
    bool full() const { return patterns.size() >= std::size_t(kMaxPatterns); }
    AnmPattern* currentPattern();
    const AnmPattern* currentPattern() const;

    // "noname%03d" with the position a new pattern would take.
    std::string newPatternName() const;
    // Appends an empty pattern named `name` (or the new-pattern name when
    // null) and makes it current. Returns its index; -1 (nothing changed)
    // when 512 patterns exist.
    int appendPattern(const std::string* name = nullptr);
    // The current pattern; an empty set first gets one ("noname000").
    AnmPattern& ensurePattern();
    // Removes a pattern; the one after it (or the new last one) becomes current.
    void removePattern(int index);
    // Moves the pattern at `from` to position `to` (clamped); it stays current
    // when it was.
    void movePattern(int from, int to);
    void clear();
};

} // namespace kelo
