#pragma once

#include <array>
#include <string>

#include "zopt/Palette.h"

namespace zopt {

class ConfigStore;

constexpr int kMaxGroups = 16;
constexpr int kMaxCandidates = 16;

// The colour groups of section "priority" with their weights from "weight1"
// and "weight2". Weights are indexed [colour][group]; 0 where the colour is not
// a candidate of the group.
struct ColourRules {
    struct Group {
        std::string name;
        int count = 0;
        std::array<int, kMaxCandidates> candidates{};
    };

    int groupCount = 0;
    std::array<Group, kMaxGroups> groups{};
    std::array<std::array<int, kMaxGroups>, 16> weight1{};
    std::array<std::array<int, kMaxGroups>, 16> weight2{};
};

// At most 16 groups in the order of their keys, at most 16 candidates each.
// Weights beyond the candidates are ignored; a candidate without a weight takes
// the last weight read, or 1 when none was read.
ColourRules readColourRules(const ConfigStore& store);

// The square table: sq[d] = d * d for d from -255 to 255, kept in the arena.
class SquareTable {
public:
    explicit SquareTable(int* storage);  // storage of kEntries ints
    static constexpr int kEntries = 511;
    int operator[](int d) const { return centre_[d]; }

private:
    int* centre_;
};

// The colour decision shared by every arithmetic. Sum is the type of the
// accumulated sums (64-bit integers or doubles).
template <class Sum>
struct GroupSums {
    std::array<Sum, kMaxGroups> score{};
    std::array<Sum, kMaxGroups> n{};
    std::array<Sum, kMaxGroups> r{};
    std::array<Sum, kMaxGroups> g{};
    std::array<Sum, kMaxGroups> b{};

    // One piece of input of colour with its coverage.
    void add(const ColourRules& rules, const Palette& palette, int colour, Sum coverage)
    {
        for (int group = 0; group < rules.groupCount; ++group) {
            const int w = rules.weight1[colour][group];
            score[group] += w * coverage;
            if (w > 0) {
                n[group] += coverage;
                r[group] += palette.red[colour] * coverage;
                g[group] += palette.green[colour] * coverage;
                b[group] += palette.blue[colour] * coverage;
            }
        }
    }
};

// The same sums gathered per colour first: in integers the totals do not depend
// on the order of the pieces, so coverage[c] (the total coverage of colour c)
// gives exactly what adding every piece would.
GroupSums<long long> sumsFromCoverage(const ColourRules& rules, const Palette& palette,
                                      const std::array<long long, 16>& coverage);

// The winning group is the one with the largest score (the first among equals).
// A group with fewer than 2 candidates, no coverage, or a weight2 of 0 gives its
// first candidate; otherwise the candidate nearest the group's average colour,
// its squared distance divided by its weight2, the first among equals. Without
// groups (or candidates) the result is colour 0.
int decideColour(const ColourRules& rules, const Palette& palette, const SquareTable& sq,
                 const GroupSums<long long>& sums);
int decideColour(const ColourRules& rules, const Palette& palette, const SquareTable& sq,
                 const GroupSums<double>& sums);

}  // namespace zopt
