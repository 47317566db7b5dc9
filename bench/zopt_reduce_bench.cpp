// Reduction of a 256 x 256 sprite sheet in each arithmetic.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "zopt/Arena.h"
#include "zopt/ColourRules.h"
#include "zopt/ConfigStore.h"
#include "zopt/Reducer.h"
#include "zopt/SpriteSheet.h"

namespace {

using namespace zopt;

struct SheetFixture {
    std::vector<std::uint8_t> in = std::vector<std::uint8_t>(kImageBufferSize);
    std::vector<std::uint8_t> out = std::vector<std::uint8_t>(kImageBufferSize);
    std::vector<int> squares = std::vector<int>(SquareTable::kEntries);
    SquareTable sq{squares.data()};
    ColourRules rules;
    Palette palette;

    SheetFixture()
    {
        std::mt19937 gen(42);
        for (int y = 0; y < kSheetSide; ++y)
            for (int x = 0; x < kSheetSide; ++x)
                in[y * kSheetStride + x] = static_cast<std::uint8_t>(gen() % 16);
        for (int c = 0; c < 16; ++c) {
            palette.red[c] = (c * 53) % 256;
            palette.green[c] = (c * 97) % 256;
            palette.blue[c] = (c * 29) % 256;
        }
        Arena arena;
        ConfigStore store(arena);
        store.loadText(
            "[priority]\nline=1f\ndark=0234\nlight=56789\nrest=abcde\n"
            "[weight1]\nline=4\ndark=2,1\n[weight2]\nlight=1,2,3\n");
        rules = readColourRules(store);
    }
};

void reduceSheet(benchmark::State& state)
{
    SheetFixture f;
    const ReductionParams params{static_cast<int>(state.range(0)), state.range(1) / 100.0, state.range(1) / 100.0};
    const Image input{f.in.data(), kSheetSide, kSheetSide, kSheetStride};
    Image output{f.out.data(), kSheetSide, kSheetSide, kSheetStride};
    for (auto _ : state) {
        reduce(params, input, output, f.rules, f.palette, f.sq);
        benchmark::DoNotOptimize(f.out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSheetSide * kSheetSide);
}

// Arguments: arithmetic (0 fixed point, 1 integer boundaries, 2 double), factor in percent.
BENCHMARK(reduceSheet)
    ->ArgNames({"float", "scale%"})
    ->Args({0, 50})
    ->Args({1, 50})
    ->Args({2, 50})
    ->Args({0, 75})
    ->Args({1, 75})
    ->Args({2, 75})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
