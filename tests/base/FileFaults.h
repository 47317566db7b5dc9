#pragma once
// Fault injection for the tests of writers: work run in a child process whose
// files may not grow beyond a limit (SIGXFSZ ignored, as the programs do), and
// the names a folder holds (a failed save must leave no temporary file).
#include "kelo/base/AtomicFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kelo::testing {

// Runs `work` in a child process under RLIMIT_FSIZE = `limit` bytes. Its
// result, or nullopt when the child did not end normally (killed by a signal).
inline std::optional<bool> withFileSizeLimit(std::uint64_t limit, const std::function<bool()>& work) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        kelo::ignoreFileSizeSignal();
        const rlimit r{rlim_t(limit), rlim_t(limit)};
        ::setrlimit(RLIMIT_FSIZE, &r);
        const bool ok = work();
        std::fflush(nullptr);
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

// Sorted names of the entries of `folder`.
inline std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace kelo::testing
