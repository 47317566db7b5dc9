#include "zopt/DirectoryScan.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "zopt/ConfigStore.h"

namespace zopt {

std::string withTrailingSlash(std::string directory)
{
    if (directory.empty() || directory.back() != '/')
        directory += '/';
    return directory;
}

std::vector<std::string> imageFilesIn(const std::string& directory, std::string_view extension)
{
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(directory, error);
    if (error)
        return names;
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::string name = it->path().filename().string();
        if (name.size() < extension.size() ||
            !equalsIgnoreCase(std::string_view(name).substr(name.size() - extension.size()), extension))
            continue;
        std::error_code statError;
        if (!std::filesystem::is_regular_file(it->path(), statError))
            continue;
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string baseName(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return std::string(name.substr(0, name.find('.')));
}

std::string outputPathIn(const std::string& directory, std::string_view inputPath, std::string_view extension)
{
    return withTrailingSlash(directory) + baseName(inputPath) + std::string(extension);
}

}  // namespace zopt
