#pragma once
// Batch mode run in-process, as `kelo ARGS…` would run it.
#include "kelo/shell/batch/Batch.h"

#include <sstream>
#include <string>
#include <vector>

namespace kelo::testing {

struct BatchRun {
    int status;
    std::string out, err;
};

inline BatchRun batch(std::vector<std::string> args) {
    args.insert(args.begin(), "kelo");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    std::ostringstream out, err;
    const int status = runBatch(int(argv.size()), argv.data(), out, err);
    return {status, out.str(), err.str()};
}

} // namespace kelo::testing
