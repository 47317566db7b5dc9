#include "kelo/animation/frames/AnmPatternSet.h"

#include <algorithm>
#include <cstdio>

namespace kelo {

AnmPattern* AnmPatternSet::currentPattern() {
    return current >= 0 && current < patternCount() ? &patterns[std::size_t(current)] : nullptr;
}

const AnmPattern* AnmPatternSet::currentPattern() const {
    return current >= 0 && current < patternCount() ? &patterns[std::size_t(current)] : nullptr;
}

std::string AnmPatternSet::newPatternName() const {
    char name[32];
    std::snprintf(name, sizeof name, "noname%03d", patternCount());
    return name;
}

int AnmPatternSet::appendPattern(const std::string* name) {
    if (full()) return -1;
    AnmPattern pattern;
    pattern.name = name ? *name : newPatternName();
    patterns.push_back(std::move(pattern));
    current = patternCount() - 1;
    return current;
}

AnmPattern& AnmPatternSet::ensurePattern() {
    if (patterns.empty()) appendPattern();
    if (!currentPattern()) current = 0;
    return *currentPattern();
}

void AnmPatternSet::removePattern(int index) {
    if (index < 0 || index >= patternCount()) return;
    patterns.erase(patterns.begin() + index);
    if (patterns.empty()) {
        current = -1;
        return;
    }
    if (current > index) --current;
    current = std::clamp(current, 0, patternCount() - 1);
}

void AnmPatternSet::movePattern(int from, int to) {
    if (from < 0 || from >= patternCount()) return;
    to = std::clamp(to, 0, patternCount() - 1);
    if (from == to) return;
    const bool wasCurrent = current == from;
    AnmPattern moving = std::move(patterns[std::size_t(from)]);
    patterns.erase(patterns.begin() + from);
    patterns.insert(patterns.begin() + to, std::move(moving));
    if (wasCurrent) {
        current = to;
    } else {
        if (current > from) --current;
        if (current >= to) ++current;
    }
}

void AnmPatternSet::clear() {
    patterns.clear();
    current = -1;
}

} // namespace kelo
