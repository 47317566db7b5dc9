#include "zopt/ColourRules.h"

#include "zopt/ConfigStore.h"
#include "zopt/ValueReaders.h"

namespace zopt {

namespace {

void fillWeights(const std::vector<int>& read, const ColourRules::Group& group, int index,
                 std::array<std::array<int, kMaxGroups>, 16>& table)
{
    int last = 1;
    for (int k = 0; k < group.count; ++k) {
        if (static_cast<std::size_t>(k) < read.size())
            last = read[static_cast<std::size_t>(k)];
        table[group.candidates[k]][index] = last;
    }
}

template <class Sum>
int decide(const ColourRules& rules, const Palette& palette, const SquareTable& sq, const GroupSums<Sum>& sums)
{
    if (rules.groupCount == 0)
        return 0;
    int best = 0;
    for (int g = 1; g < rules.groupCount; ++g)
        if (sums.score[g] > sums.score[best])
            best = g;
    const ColourRules::Group& group = rules.groups[best];
    if (group.count == 0)
        return 0;
    const int first = group.candidates[0];
    if (group.count < 2 || !(sums.n[best] > 0))
        return first;
    for (int k = 0; k < group.count; ++k)
        if (rules.weight2[group.candidates[k]][best] == 0)
            return first;

    const int avgR = static_cast<int>(sums.r[best] / sums.n[best]);
    const int avgG = static_cast<int>(sums.g[best] / sums.n[best]);
    const int avgB = static_cast<int>(sums.b[best] / sums.n[best]);
    int chosen = first;
    int lowest = 0;
    for (int k = 0; k < group.count; ++k) {
        const int c = group.candidates[k];
        const int rating = (sq[avgB - palette.blue[c]] + sq[avgG - palette.green[c]] + sq[avgR - palette.red[c]]) /
                           rules.weight2[c][best];
        if (k == 0 || rating < lowest) {
            lowest = rating;
            chosen = c;
        }
    }
    return chosen;
}

}  // namespace

ColourRules readColourRules(const ConfigStore& store)
{
    ColourRules rules;
    for (const auto& [key, value] : store.pairs("priority")) {
        if (rules.groupCount == kMaxGroups)
            break;
        ColourRules::Group& group = rules.groups[rules.groupCount];
        group.name = key;
        const std::vector<int> colours = readCandidates(value, kMaxCandidates);
        group.count = static_cast<int>(colours.size());
        for (int k = 0; k < group.count; ++k)
            group.candidates[k] = colours[static_cast<std::size_t>(k)];
        fillWeights(readWeights(store.find("weight1", key)), group, rules.groupCount, rules.weight1);
        fillWeights(readWeights(store.find("weight2", key)), group, rules.groupCount, rules.weight2);
        ++rules.groupCount;
    }
    return rules;
}

SquareTable::SquareTable(int* storage) : centre_(storage + 255)
{
    for (int d = -255; d <= 255; ++d)
        centre_[d] = d * d;
}

GroupSums<long long> sumsFromCoverage(const ColourRules& rules, const Palette& palette,
                                      const std::array<long long, 16>& coverage)
{
    GroupSums<long long> sums;
    for (int colour = 0; colour < 16; ++colour)
        if (coverage[colour] != 0)
            sums.add(rules, palette, colour, coverage[colour]);
    return sums;
}

int decideColour(const ColourRules& rules, const Palette& palette, const SquareTable& sq,
                 const GroupSums<long long>& sums)
{
    return decide(rules, palette, sq, sums);
}

int decideColour(const ColourRules& rules, const Palette& palette, const SquareTable& sq,
                 const GroupSums<double>& sums)
{
    return decide(rules, palette, sq, sums);
}

}  // namespace zopt
