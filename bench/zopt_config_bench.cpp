// Loading a configuration: the time per line must not grow with the lines
// before it (a 400 KB file of distinct keys once took seconds).
#include <benchmark/benchmark.h>

#include <string>

#include "zopt/Arena.h"
#include "zopt/ConfigStore.h"

namespace {

// `keys` distinct keys in one section, the same keys again in upper case,
// and `keys` / 4 sections opened twice.
std::string configuration(int keys)
{
    std::string text = "[priority]\n";
    for (int i = 0; i < keys; ++i)
        text += "group" + std::to_string(i) + " = 0123\n";
    for (int i = 0; i < keys; ++i)
        text += "GROUP" + std::to_string(i) + " = 4567\n";
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < keys / 4; ++i)
            text += "[section" + std::to_string(i) + "]\nkey" + std::to_string(round) + " = 1\n";
    return text;
}

void LoadConfiguration(benchmark::State& state)
{
    const std::string text = configuration(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        zopt::Arena arena(text.size() * 2);  // room for every string and record
        zopt::ConfigStore store(arena);
        if (store.loadText(text) != zopt::ConfigStore::LoadResult::Loaded)
            state.SkipWithError("the configuration did not load");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(LoadConfiguration)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
